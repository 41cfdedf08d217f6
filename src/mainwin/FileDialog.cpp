#include "mainwin/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kb {

QString QtFileDialog::OpenPath(const QString& caption, const QString& filters) {
  return QFileDialog::getOpenFileName(owner_, caption, QDir::homePath(), filters);
}

QString QtFileDialog::SavePath(const QString& caption, const QString& filters, const QString& suffix) {
  QString path = QFileDialog::getSaveFileName(owner_, caption, QDir::homePath(), filters);
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
  return path;
}

}  // namespace kb
