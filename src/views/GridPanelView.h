#pragma once
// A view that stacks its timetable grid over a detail pane, with the bar
// between them for the user to drag. Until the user moves the bar, the grid
// pane takes the height that shows every period of its grid (never less than
// its designed height, never so much that the lower pane falls below its
// minimum) whenever the view is shown, resized or re-read; a bar the user has
// moved stays where it was put.
#include <functional>

#include "mainwin/ViewControl.h"

namespace kb {

class Resizer;

class GridPanelView : public ViewControl {
  Q_OBJECT
 public:
  Resizer* Resizer1() const { return resizer_; }
  // The user has dragged the bar in this view.
  bool BarPlaced() const { return barPlaced_; }

 protected:
  explicit GridPanelView(QWidget* parent = nullptr);

  // The grid above the lower pane, both children of Resizer1, at their designed
  // heights (twips). wholeHeight gives the grid's height in pixels that shows
  // it whole.
  void Stack(QWidget* grid, QWidget* lower, int gridTwips, int lowerTwips, std::function<int()> wholeHeight);
  // The grid pane to its whole height, unless the user has placed the bar.
  void FitGridPane();

  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  Resizer* resizer_;
  std::function<int()> wholeHeight_;
  int designedPx_ = 0;
  bool barPlaced_ = false;
};

}  // namespace kb
