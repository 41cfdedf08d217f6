#include "views/BanKB.h"

#include "model/lookups.h"

namespace kb {

void BanKB::ReWrite() {
  KbGridState& st = KBGrid1()->State();
  st.tea = -1;
  st.ban = FindBan(d_, czStr.mid(3));
  KBGrid1()->ReWrite();
  // The panel goes back to class 0, the first of the list (not the class
  // shown), at the slot it showed.
  KBTS1()->SetBan(0);
  KBTS1()->ReWrite();
  FitGridPane();
}

}  // namespace kb
