#include "views/TeaKB.h"

#include "model/lookups.h"
#include "views/kb_grid_model.h"

namespace kb {

TeaKB::TeaKB(Document& d, QWidget* parent) : ViewControl(parent), d_(d), grid_(new KBGrid(d, this)) {
  connect(grid_, &KBGrid::KBmove, this, &ViewControl::SlotMove);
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
  grid_->setGeometry(rect());
}

}  // namespace kb
