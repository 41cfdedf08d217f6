#include "model/history_counts.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "model/history_restore.h"
#include "model/lesson_counts.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {

// A class subject's lessons of one kind.
struct Key {
  int ban;
  QString km;
  int kind;
  bool operator<(const Key& o) const { return std::tie(ban, km, kind) < std::tie(o.ban, o.km, o.kind); }
};

// What the recorded step left of a class subject's lessons of one kind on the
// side being put back: the count asked for then and the lessons then in the
// class, -1 when unknown.
struct Then {
  int asked = -1;
  int placed = -1;
};

// Read from the last item of the step, in the order they are put back, whose
// cell of the key's kind held the key's subject on either side: the items
// after it leave those lessons as it left them. When the side put back lacks
// the subject, the class held one lesson of it fewer than on the other side.
Then RecordedThen(const Document& d, const std::vector<const RecItem*>& items, const Key& key, bool redo) {
  for (auto i = items.rbegin(); i != items.rend(); ++i) {
    const RecItem& it = **i;
    if (it.ban != key.ban || SlotKind(d, it.njs) != key.kind) continue;
    const QString& put = redo ? it.KmC : it.OldKmC;
    const QString& other = redo ? it.OldKmC : it.KmC;
    if (put == key.km) return {redo ? it.KsC : it.OldKs, redo ? it.PlacedC : it.OldPlaced};
    if (other != key.km) continue;
    const int placed = redo ? it.OldPlaced : it.PlacedC;
    return {redo ? it.OldKs : it.KsC, placed < 0 ? -1 : placed - 1};
  }
  return {};
}

}  // namespace

std::vector<bool> BarredByCount(const Document& d, const std::vector<const RecItem*>& items, bool redo) {
  std::vector<bool> barred(items.size(), false);
  // The last item to write a cell decides what it holds after the step.
  std::map<std::pair<int, int>, size_t> last;
  for (size_t i = 0; i < items.size(); ++i) last[{items[i]->ban, items[i]->njs}] = i;

  std::map<Key, int> change;
  std::map<Key, std::vector<size_t>> raising;
  for (const auto& [cell, i] : last) {
    const auto [ban, njs] = cell;
    if (!ValidCell(d, ban, njs)) continue;
    const BanSlot& c = d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)];
    if (c.Ts == 1) continue;  // a merged lesson's cell is not written
    // A name the class no longer takes, and a lesson whose teacher a merged
    // lesson holds there, empty the cell.
    const RestoredLesson lesson = LessonToRestore(d, *items[i], redo);
    const QString want = lesson.km >= 0 ? d.Ban[static_cast<size_t>(ban)].Kms[static_cast<size_t>(lesson.km)].Name
                                        : QString();
    if (c.Km == want) continue;
    const int kind = SlotKind(d, njs);
    if (!c.Km.isEmpty()) --change[{ban, c.Km, kind}];
    if (want.isEmpty()) continue;
    ++change[{ban, want, kind}];
    raising[{ban, want, kind}].push_back(i);
  }

  for (auto& [key, raised] : raising) {
    const int up = change[key];
    if (up <= 0) continue;
    const int km = FindBanKm(d, key.ban, key.km);
    const int asked = KindCount(d.Ban[static_cast<size_t>(key.ban)].Kms[static_cast<size_t>(km)], key.kind);
    // Lessons the step left past a count that has not been lowered since were
    // the user's own choice, made again as far as they went; a step within
    // the count stays within it, whatever left the class in between.
    const Then then = RecordedThen(d, items, key, redo);
    const bool known = then.asked >= 0 && then.placed >= 0 && then.asked <= asked;
    const int most = known ? std::max(asked, then.placed) : asked;
    const int room = std::max(0, most - GetKmCount(d, key.ban, km, key.kind));
    int excess = up - room;
    std::sort(raised.begin(), raised.end());
    for (auto i = raised.rbegin(); i != raised.rend() && excess > 0; ++i, --excess) barred[*i] = true;
  }
  return barred;
}

}  // namespace kb
