#include "views/BanKB.h"

#include "model/lookups.h"

namespace kb {

BanKB::BanKB(Document& d, QWidget* parent) : ViewControl(parent), d_(d), grid_(new KBGrid(d, this)) {
  connect(grid_, &KBGrid::KBmove, this, &ViewControl::SlotMove);
}

void BanKB::ReWrite() {
  KbGridState& st = grid_->State();
  st.tea = -1;
  st.ban = FindBan(d_, czStr.mid(3));
  grid_->ReWrite();
}

void BanKB::resizeEvent(QResizeEvent* e) {
  ViewControl::resizeEvent(e);
  grid_->setGeometry(rect());
}

}  // namespace kb
