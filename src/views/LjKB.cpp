#include "views/LjKB.h"

#include "mainwin/Resizer.h"
#include "model/lookups.h"
#include "platform/twips.h"

namespace kb {

LjKB::LjKB(Document& d, QWidget* parent) : ViewControl(parent), d_(d) {
  resizer_ = new Resizer(this);
  resizer_->setObjectName(QStringLiteral("Resizer1"));
  grid_ = new LjKBGrid(d, resizer_);
  panel_ = new KBTS(d, resizer_);
  resizer_->SetControls(grid_, panel_);
  resizer_->SetOrientation(0);
  resizer_->setSizes({TwipsToPx(1455), TwipsToPx(3195)});
  connect(grid_, &LjKBGrid::LjMove, this, &ViewControl::SlotMove);
  connect(grid_, &LjKBGrid::LjClick, this, [this](int ban, int njs, bool, int) {
    panel_->SetBan(ban);
    panel_->SetNjs(njs);
    panel_->ReWrite();
  });
}

void LjKB::ReWrite() {
  GradeGridState& st = grid_->State();
  st.lj = czStr.isEmpty() ? -1 : FindLj(d_, czStr.mid(3));
  st.StartL = 0;
  grid_->ReWrite();
}

void LjKB::resizeEvent(QResizeEvent* e) {
  ViewControl::resizeEvent(e);
  resizer_->setGeometry(rect());
}

}  // namespace kb
