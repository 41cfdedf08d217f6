#pragma once
// What the views' screenshot tests share: where the PNGs go.
#include <QApplication>
#include <QDir>
#include <QPixmap>

namespace kb::test {

// build/<file>, or <file> in KB_SCREENSHOT_DIR when set.
inline QString OutPath(const QString& file) {
  const QByteArray dir = qgetenv("KB_SCREENSHOT_DIR");
  if (!dir.isEmpty()) return QDir(QString::fromLocal8Bit(dir)).filePath(file);
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(file);
}

}  // namespace kb::test
