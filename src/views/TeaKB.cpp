/*
 * Points the teacher grid at FindTea on czStr minus its three-character prefix, then rewrites and
 * refits the pane.
 */
#include "views/TeaKB.h"

#include "model/lookups.h"
#include "views/kb_grid_model.h"

namespace kb {

void TeaKB::ReWrite() {
  KbGridState& st = KBGrid1()->State();
  const int tea = FindTea(d_, czStr.mid(3));
  st.tea = tea >= 0 ? tea : kNoTeacher;
  st.ban = -1;
  KBGrid1()->ReWrite();
  FitGridPane();
}

}  // namespace kb
