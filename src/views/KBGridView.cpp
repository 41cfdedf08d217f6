/*
 * Stacks the grid over the slot detail panel in Resizer1 at their designed twip heights, forwards
 * the grid's hover as SlotMove and sends a clicked cell to the panel.
 */
#include "views/KBGridView.h"

#include "mainwin/Resizer.h"

namespace kb {

KBGridView::KBGridView(Document& d, int gridTwips, int panelTwips, QWidget* parent) : GridPanelView(parent), d_(d) {
  grid_ = new KBGrid(d, Resizer1());
  panel_ = new KBTS(d, Resizer1());
  Stack(grid_, panel_, gridTwips, panelTwips, [this] { return grid_->WholeHeight(); });
  connect(grid_, &KBGrid::KBmove, this, &ViewControl::SlotMove);
  connect(grid_, &KBGrid::KBClick, this, [this](int ban, int njs, bool, int) { panel_->ShowCell(ban, njs); });
}

}  // namespace kb
