#pragma once
// The view area: the logo panel and the timetable views lie on top of each other
// and each fills the area (back to front in the order they were added).
#include <QWidget>

namespace kb {

class ViewArea final : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

}  // namespace kb
