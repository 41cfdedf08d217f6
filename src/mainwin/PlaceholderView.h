#pragma once
// Stands in the view area for a timetable view that is not built yet: it keeps
// the key it was given and names what it would show.
#include <QLabel>

#include "mainwin/ViewControl.h"

namespace kb {

class PlaceholderView final : public ViewControl {
  Q_OBJECT
 public:
  // `kind` names the timetable, e.g. "班课表".
  PlaceholderView(const QString& kind, QWidget* parent = nullptr);
  void ReWrite() override;

  // How often ReWrite ran (a view is re-read on every switch, undo and redo).
  int ReWrites() const { return rewrites_; }
  QString Text() const { return label_->text(); }

 private:
  QString kind_;
  QLabel* label_;
  int rewrites_ = 0;
};

}  // namespace kb
