/*
 * Rebuilds a grid's slot-to-class map and title. The map is sized to the document's slots and
 * starts at -1. A class view fills the slots the class record covers with that class. A teacher
 * view copies the teacher's per-slot entries, turning a merged slot's merged-lesson index into its
 * first class.
 */
#include "views/grid_state.h"

#include <algorithm>

#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

void ReSetAllKbThis(const Document& d, KbGridState& st) {
  const size_t slotCount = SlotCount(d);
  st.KbBan.assign(slotCount, -1);
  st.Title.clear();
  const int classes = static_cast<int>(d.Ban.size());
  if (st.tea < 0) {
    st.Valid = st.ban >= 0 && st.ban < classes;
    if (!st.Valid) return;
    const BanRec& b = d.Ban[static_cast<size_t>(st.ban)];
    st.Title = b.LjName + b.Name + QStringLiteral("的课表");
    std::fill_n(st.KbBan.begin(), std::min(slotCount, b.Kb.size()), st.ban);
    return;
  }
  // A negative tea went to the class view above, so only the upper bound is checked here.
  st.Valid = st.tea < static_cast<int>(d.Tea.size());
  if (!st.Valid) return;
  const TeaRec& t = d.Tea[static_cast<size_t>(st.tea)];
  st.Title = t.Name + QStringLiteral("的课表");
  const size_t n = std::min(slotCount, t.Kb.size());
  for (size_t s = 0; s < n; ++s) {
    int c = t.Kb[s];
    // In a merged slot the entry indexes Hb, not Ban.
    if (MergedSlot(t, static_cast<int>(s))) {
      const bool merged = c >= 0 && c < static_cast<int>(d.Hb.size()) && !d.Hb[static_cast<size_t>(c)].Bans.isEmpty();
      c = merged ? FindBan(d, d.Hb[static_cast<size_t>(c)].Bans.front()) : -1;
    }
    // A class index the list no longer holds shows an empty slot.
    st.KbBan[s] = c >= 0 && c < classes ? c : -1;
  }
}

}  // namespace kb
