/*
 * Derives one class's lesson counts from its cells and the slot kind table KbXZ. The three subject
 * functions resolve the subject through Subject, which gives null for any index outside the lists,
 * and count cells through Placed, so they share one matching of cell text to subject name.
 */
#include "model/lesson_counts.h"

#include <algorithm>

#include "model/lookups.h"
#include "model/same_name.h"
#include "model/slots.h"

namespace kb {

namespace {
const BanKm* Subject(const Document& d, int ban, int km) {
  if (ban < 0 || ban >= static_cast<int>(d.Ban.size())) return nullptr;
  const BanRec& b = d.Ban[static_cast<size_t>(ban)];
  if (km < 0 || km >= static_cast<int>(b.Kms.size())) return nullptr;
  return &b.Kms[static_cast<size_t>(km)];
}

// Cells of class b holding `name` in a slot of kind xz.
int Placed(const Document& d, const BanRec& b, const QString& name, int xz) {
  int n = 0;
  // Only slots present both in the class and in KbXZ are counted, so a shorter kind table is never
  // read past its end.
  const int last = std::min(static_cast<int>(b.Kb.size()), static_cast<int>(d.KbXZ.size()));
  for (int i = 0; i < last; ++i)
    if (d.KbXZ[static_cast<size_t>(i)] == xz && SameName(b.Kb[static_cast<size_t>(i)].Km, name)) ++n;
  return n;
}
}  // namespace

int KindCount(const BanKm& k, int xz) {
  return xz >= 0 && xz < static_cast<int>(k.XZ.size()) ? k.XZ[static_cast<size_t>(xz)].Ks : 0;
}

int SlotKind(const Document& d, int njs) {
  return njs >= 0 && njs < static_cast<int>(d.KbXZ.size()) ? d.KbXZ[static_cast<size_t>(njs)] : -1;
}

int GetKmDayMax(const Document& d, int ban, int km, int xz) {
  const BanKm* k = Subject(d, ban, km);
  if (!k) return d.DayKs;
  int n = 0;
  if (d.Opt(kOptAllKindsRegular)) {
    for (int x = 0; x < d.KeXZ.size(); ++x) n += KindCount(*k, x);
  } else {
    n = KindCount(*k, xz);
  }
  const int weeks = WeekDiv(d);
  // Weeks round up: 5 lessons over a two-week cycle give w = 3, the MaxDay entry read.
  int w = n > 0 ? (n + weeks - 1) / weeks : 0;
  if (w >= kFixedTable) w = kFixedTable - 1;
  const int v = d.MaxDay[static_cast<size_t>(w)];
  return v == 0 ? d.DayKs : v;
}

int GetKmCount(const Document& d, int ban, int km, int xz) {
  const BanKm* k = Subject(d, ban, km);
  if (!k) return 30000;
  return Placed(d, d.Ban[static_cast<size_t>(ban)], k->Name, xz);
}

int GetKmLeft(const Document& d, int ban, int km, int xz, int njs) {
  const BanKm* k = Subject(d, ban, km);
  if (!k) return 0;
  // The slot's own kind wins over xz whenever njs names a slot.
  const int kind = njs >= 0 && SlotKind(d, njs) >= 0 ? SlotKind(d, njs) : xz;
  return KindCount(*k, kind) - Placed(d, d.Ban[static_cast<size_t>(ban)], k->Name, kind);
}

int GetKeDays(const Document& d, int ban, int xz) {
  // Starting with first above last makes a class with no matching slot give 0 - 6 + 1 = -5,
  // clamped to 0; slots on days 1 and 3 give 3.
  int first = 6, last = 0;
  const int top = std::min(MaxNjs(d), static_cast<int>(d.KbXZ.size()) - 1);
  for (int i = 0; i <= top; ++i) {
    if (d.KbXZ[static_cast<size_t>(i)] != xz || GetBanYs(d, ban, i).isEmpty()) continue;
    const int day = GetNjsDay(d, i);
    if (day < first) first = day;
    if (day > last) last = day;
  }
  const int n = last - first + 1;
  return n > 0 ? n : 0;
}

}  // namespace kb
