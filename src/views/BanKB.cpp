#include "views/BanKB.h"

#include "mainwin/Resizer.h"
#include "model/lookups.h"
#include "platform/twips.h"

namespace kb {

BanKB::BanKB(Document& d, QWidget* parent) : ViewControl(parent), d_(d) {
  // The grid above the detail panel, the bar between them for the user to drag.
  resizer_ = new Resizer(this);
  resizer_->setObjectName(QStringLiteral("Resizer1"));
  grid_ = new KBGrid(d, resizer_);
  panel_ = new KBTS(d, resizer_);
  resizer_->SetControls(grid_, panel_);
  resizer_->SetOrientation(0);
  resizer_->setSizes({TwipsToPx(1215), TwipsToPx(3435)});
  connect(grid_, &KBGrid::KBmove, this, &ViewControl::SlotMove);
  connect(grid_, &KBGrid::KBClick, this, [this](int ban, int njs, bool, int) {
    panel_->SetBan(ban);
    panel_->SetNjs(njs);
    panel_->ReWrite();
  });
}

void BanKB::ReWrite() {
  KbGridState& st = grid_->State();
  st.tea = -1;
  st.ban = FindBan(d_, czStr.mid(3));
  grid_->ReWrite();
  // The panel goes back to class 0, the first of the list (not the class
  // shown), at the slot it showed.
  panel_->SetBan(0);
  panel_->ReWrite();
}

void BanKB::resizeEvent(QResizeEvent* e) {
  ViewControl::resizeEvent(e);
  resizer_->setGeometry(rect());
}

}  // namespace kb
