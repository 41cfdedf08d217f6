/*
 * Shows a label drawn by its LabelFace and turns Qt mouse events into the label's signals. Each
 * redraw renders the whole face into image_ at the widget's current size, counts the redraw and
 * schedules a repaint; paintEvent only copies that image. The mouse handlers pass the position on
 * in twips, and the button and modifier state as small bit codes.
 */
#include "label/KBLable.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/twips.h"

namespace kb {

KBLable::KBLable(QWidget* parent) : QWidget(parent) {
  // The image covers the whole widget, so Qt need not clear the background before painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // An image exists before the first paint; resizeEvent renders it again at the real size.
  RedrawLable();
}

KBLable::KBLable(const LabelSettings& s, QWidget* parent) : QWidget(parent), face_(s) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  RedrawLable();
}

void KBLable::RedrawLable() {
  image_ = face_.Render(width(), height());
  ++redraws_;
  update();
}

int KBLable::ButtonCode(Qt::MouseButtons b) {
  // Flags add up: left and middle held together give 1 | 4 = 5.
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int KBLable::ShiftCode(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

void KBLable::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void KBLable::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  RedrawLable();
}

void KBLable::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  emit MouseDown(ButtonCode(e->button()), ShiftCode(e->modifiers()), static_cast<float>(PxToTwips(at.x())),
                 static_cast<float>(PxToTwips(at.y())));
}

void KBLable::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  // A move has no single changing button, so it reports every held button (buttons()); press and
  // release report only the button that changed (button()).
  emit MouseMove(ButtonCode(e->buttons()), ShiftCode(e->modifiers()), static_cast<float>(PxToTwips(at.x())),
                 static_cast<float>(PxToTwips(at.y())));
}

void KBLable::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  emit MouseUp(ButtonCode(e->button()), ShiftCode(e->modifiers()), static_cast<float>(PxToTwips(at.x())),
               static_cast<float>(PxToTwips(at.y())));
}

}  // namespace kb
