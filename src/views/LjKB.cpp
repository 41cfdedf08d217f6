/*
 * Builds the grade view: the grade grid over a slot detail panel, stacked at 1455 and 3195 twips,
 * with hover and clicks forwarded.
 */
#include "views/LjKB.h"

#include "mainwin/Resizer.h"
#include "model/lookups.h"

namespace kb {

LjKB::LjKB(Document& d, QWidget* parent) : GridPanelView(parent), d_(d) {
  grid_ = new LjKBGrid(d, Resizer1());
  panel_ = new KBTS(d, Resizer1());
  Stack(grid_, panel_, 1455, 3195, [this] { return grid_->WholeHeight(); });
  connect(grid_, &LjKBGrid::LjMove, this, &ViewControl::SlotMove);
  connect(grid_, &LjKBGrid::LjClick, this, [this](int ban, int njs, bool, int) { panel_->ShowCell(ban, njs); });
}

void LjKB::ReWrite() {
  GradeGridState& st = grid_->State();
  // The grade name starts after the three-letter prefix; an empty czStr means the whole school,
  // with no lookup.
  st.lj = czStr.isEmpty() ? -1 : FindLj(d_, czStr.mid(3));
  st.StartL = 0;
  grid_->ReWrite();
  FitGridPane();
}

}  // namespace kb
