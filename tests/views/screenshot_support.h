#pragma once
// What the views' screenshot tests share: where the PNGs go and the splitter
// dragged so a grid shows whole.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <algorithm>

#include "mainwin/Resizer.h"
#include "views/GridControl.h"

namespace kb::test {

// build/<file>, or <file> in KB_SCREENSHOT_DIR when set.
inline QString OutPath(const QString& file) {
  const QByteArray dir = qgetenv("KB_SCREENSHOT_DIR");
  if (!dir.isEmpty()) return QDir(QString::fromLocal8Bit(dir)).filePath(file);
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(file);
}

// The bar dragged down until the grid's whole surface and its bottom bar show.
inline void ShowWholeGrid(Resizer* r, GridControl* g) {
  const int grid = g->Picture1()->height() + g->Picture2()->height() + 4;
  r->setSizes({grid, std::max(r->height() - grid - r->handleWidth(), 60)});
}

}  // namespace kb::test
