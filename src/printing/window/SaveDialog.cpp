#include "printing/window/SaveDialog.h"

#include <QDir>
#include <QFileDialog>

namespace kb {

std::unique_ptr<QFileDialog> QtSaveDialog::MakeDialog(QWidget* owner) {
  auto dialog = std::make_unique<QFileDialog>(owner, QStringLiteral("另存为"), QDir::homePath(),
                                              QStringLiteral("电子表格文件 (*.xlsx)"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  // The dialog adds ".xlsx" itself, before it looks for the file: "book" where
  // book.xlsx exists asks whether to replace it. The platform's own dialog
  // would ask about "book" and have the suffix added after.
  dialog->setDefaultSuffix(QStringLiteral("xlsx"));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  return dialog;
}

QString QtSaveDialog::SavePath(QWidget* owner) {
  const auto dialog = MakeDialog(owner);
  if (dialog->exec() != QDialog::Accepted) return QString();
  return dialog->selectedFiles().value(0);
}

}  // namespace kb
