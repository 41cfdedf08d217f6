#pragma once
// Shared by the editors' tests: the application, the template school with a
// scripted prompt, mouse releases on a painted grid and the screenshot folder.
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <string>

#include "editors/CellGrid.h"
#include "mainwin/mainwin_support.h"

namespace kb::test {

// Names table cases by their `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& i) const {
    return i.param.name;
  }
};

// Sends a press and release of `button` at the centre of `r` in the grid's viewport.
inline void ClickAt(CellGrid& g, const QRect& r, Qt::MouseButton button,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const QPointF p = QRectF(r).center();
  QMouseEvent press(QEvent::MouseButtonPress, p, g.viewport()->mapToGlobal(p), button, button, mods);
  QCoreApplication::sendEvent(g.viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, g.viewport()->mapToGlobal(p), button, Qt::NoButton, mods);
  QCoreApplication::sendEvent(g.viewport(), &release);
}

inline void ClickCell(CellGrid& g, int row, int column, Qt::MouseButton b = Qt::LeftButton) {
  ClickAt(g, g.CellRect(row, column), b);
}
inline void ClickRowHeader(CellGrid& g, int row, Qt::MouseButton b = Qt::LeftButton) {
  ClickAt(g, g.RowHeaderRect(row), b);
}
inline void ClickColumnHeader(CellGrid& g, int column, Qt::MouseButton b = Qt::LeftButton) {
  ClickAt(g, g.ColumnHeaderRect(column), b);
}

// Where the screenshot tests write their pictures: KB_SCREENSHOT_DIR, else build/.
inline QString ShotPath(const QString& file) {
  const QByteArray dir = qgetenv("KB_SCREENSHOT_DIR");
  if (!dir.isEmpty()) return QDir(QString::fromLocal8Bit(dir)).filePath(file);
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(file);
}

}  // namespace kb::test
