#include "views/TeaKB.h"

#include "mainwin/Resizer.h"
#include "model/lookups.h"
#include "platform/twips.h"
#include "views/kb_grid_model.h"

namespace kb {

TeaKB::TeaKB(Document& d, QWidget* parent) : ViewControl(parent), d_(d) {
  // The grid above the detail panel, the bar between them for the user to drag.
  resizer_ = new Resizer(this);
  resizer_->setObjectName(QStringLiteral("Resizer1"));
  grid_ = new KBGrid(d, resizer_);
  panel_ = new KBTS(d, resizer_);
  resizer_->SetControls(grid_, panel_);
  resizer_->SetOrientation(0);
  resizer_->setSizes({TwipsToPx(975), TwipsToPx(2955)});
  connect(grid_, &KBGrid::KBmove, this, &ViewControl::SlotMove);
  connect(grid_, &KBGrid::KBClick, this, [this](int ban, int njs, bool, int) {
    panel_->SetBan(ban);
    panel_->SetNjs(njs);
    panel_->ReWrite();
  });
}

void TeaKB::ReWrite() {
  KbGridState& st = grid_->State();
  const int tea = FindTea(d_, czStr.mid(3));
  st.tea = tea >= 0 ? tea : kNoTeacher;
  st.ban = -1;
  grid_->ReWrite();
}

void TeaKB::resizeEvent(QResizeEvent* e) {
  ViewControl::resizeEvent(e);
  resizer_->setGeometry(rect());
}

}  // namespace kb
