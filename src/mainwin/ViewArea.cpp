/*
 * Stretches every child widget that is not its own window over the whole area.
 */
#include "mainwin/ViewArea.h"

namespace kb {

void ViewArea::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  for (QObject* o : children()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) w->setGeometry(rect());
  }
}

}  // namespace kb
