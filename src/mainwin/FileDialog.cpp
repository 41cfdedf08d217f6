/*
 * Runs Qt file dialogs that start in the home folder and reduce each outcome to one path, empty
 * when cancelled.
 */
#include "mainwin/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kb {

std::unique_ptr<QFileDialog> QtFileDialog::MakeDialog(QWidget* owner, const QString& caption, const QString& filters,
                                                      bool save) {
  auto dialog = std::make_unique<QFileDialog>(owner, caption, QDir::homePath(), filters);
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving accepts a name not yet on disk, while opening accepts only an existing file.
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  return dialog;
}

namespace {

QString Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return QString();
  // value(0) gives an empty string if nothing was selected.
  return dialog.selectedFiles().value(0);
}

}  // namespace

QString QtFileDialog::OpenPath(const QString& caption, const QString& filters) {
  // The temporary unique_ptr lives to the end of the statement, so the dialog is deleted just
  // after Run returns.
  return Run(*MakeDialog(owner_, caption, filters, false));
}

QString QtFileDialog::SavePath(const QString& caption, const QString& filters, const QString& suffix) {
  QString path = Run(*MakeDialog(owner_, caption, filters, true));
  // With suffix "xls", "plan" becomes "plan.xls" and "plan.xlsx" is kept as is.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
  return path;
}

}  // namespace kb
