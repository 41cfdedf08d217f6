#include "progress/paint_now.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace kb {

namespace {

bool Exposed(const QWidget& w) {
  const QWindow* h = w.windowHandle();
  return h && h->isExposed();
}

}  // namespace

void ShowPaintedNow(QWidget& w, const QWidget* owner, int waitMs) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = owner ? owner->frameGeometry() : (screen ? screen->availableGeometry() : QRect());
  if (area.isValid()) w.move(area.center() - w.rect().center());
  w.show();
  // The expose comes back from the window system (and its window manager,
  // which may frame the window first) a while later; one pass of the event
  // loop right after show() often comes too early, and the window then stays
  // blank for the whole work. Input stays queued until the work is done.
  QElapsedTimer waited;
  waited.start();
  while (!Exposed(w) && w.isVisible() && waited.elapsed() < waitMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!Exposed(w)) QThread::msleep(2);
  }
  PaintNow(w);
}

void PaintNow(QWidget& w) {
  // repaint() paints and hands the picture to the window system before it
  // returns; it does nothing on a window not yet exposed.
  if (w.isVisible()) w.repaint();
}

}  // namespace kb
