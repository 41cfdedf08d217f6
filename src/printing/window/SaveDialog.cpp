#include "printing/window/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kb {

QString QtSaveDialog::SavePath(QWidget* owner) {
  QString path = QFileDialog::getSaveFileName(owner, QStringLiteral("另存为"), QDir::homePath(),
                                              QStringLiteral("电子表格文件 (*.xlsx)"));
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
  return path;
}

}  // namespace kb
