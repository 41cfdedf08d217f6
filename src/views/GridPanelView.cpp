/*
 * Stacks a grid above a lower pane in a Resizer splitter and grows the grid pane to the height the
 * wholeHeight callback reports. Fitting runs on show and on resize, and stops for good once the
 * user drags the bar. Stack must run before fitting can do anything.
 */
#include "views/GridPanelView.h"

#include <algorithm>

#include "mainwin/Resizer.h"
#include "platform/twips.h"

namespace kb {

GridPanelView::GridPanelView(QWidget* parent) : ViewControl(parent) {
  resizer_ = new Resizer(this);
  resizer_->setObjectName(QStringLiteral("Resizer1"));
  // Only the user's drag moves the bar with this signal; the fitting below
  // sets the sizes without it.
  connect(resizer_, &QSplitter::splitterMoved, this, [this] { barPlaced_ = true; });
}

// Orientation 0 and the two sizes set the designed split. designedPx_ is kept as the least height
// the fitted grid pane takes.
void GridPanelView::Stack(QWidget* grid, QWidget* lower, int gridTwips, int lowerTwips,
                          std::function<int()> wholeHeight) {
  resizer_->SetControls(grid, lower);
  resizer_->SetOrientation(0);
  designedPx_ = TwipsToPx(gridTwips);
  resizer_->setSizes({designedPx_, TwipsToPx(lowerTwips)});
  wholeHeight_ = std::move(wholeHeight);
}

void GridPanelView::FitGridPane() {
  if (barPlaced_ || !wholeHeight_ || !isVisible()) return;
  // room is the splitter height left after the handle and the lower pane's minimum (in twips,
  // converted).
  const int room = resizer_->height() - resizer_->handleWidth() - TwipsToPx(resizer_->MinControlSize2());
  if (room <= 0) return;
  // With a whole height of 300 px, a designed height of 250 px and 280 px of room, the grid pane
  // gets 280.
  const int grid = std::min(std::max(wholeHeight_(), designedPx_), room);
  // These sizes are set without splitterMoved, so barPlaced_ stays false.
  resizer_->setSizes({grid, resizer_->height() - resizer_->handleWidth() - grid});
}

void GridPanelView::resizeEvent(QResizeEvent* e) {
  ViewControl::resizeEvent(e);
  resizer_->setGeometry(rect());
  FitGridPane();
}

void GridPanelView::showEvent(QShowEvent* e) {
  ViewControl::showEvent(e);
  FitGridPane();
}

}  // namespace kb
