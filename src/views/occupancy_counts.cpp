/*
 * Occupancy of one subject or classroom is counted by resolving its name and then scanning every
 * slot of every class, tallying matches and building each slot's tooltip. GetAllZouCount folds a
 * cell's per-week counts, and OccupancyShownSlot picks the week slot a week mode shows.
 */
#include "views/occupancy_counts.h"

#include <algorithm>

#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

QString OccupancyName(const Document& d, int Gpxz, int GpNo) {
  if (GpNo < 0) return QString();
  if (Gpxz == 0 && GpNo < static_cast<int>(d.Gp.size())) return d.Gp[static_cast<size_t>(GpNo)].Name;
  if (Gpxz == 1 && GpNo < static_cast<int>(d.Js.size())) return d.Js[static_cast<size_t>(GpNo)].Name;
  return QString();
}

bool OccupancyMatch(const BanSlot& c, int Gpxz, const QString& name) {
  if (name.isEmpty()) return false;
  if (Gpxz == 0) return c.Km == name;
  if (Gpxz == 1) return c.Js == name;
  return false;
}

OccupancyCounts CountOccupancy(const Document& d, int Gpxz, int GpNo) {
  OccupancyCounts out;
  const size_t nSlots = SlotCount(d);
  out.KeCount.assign(nSlots, QString());
  out.KeTip.assign(nSlots, QString());
  // Another kind returns all-empty counts with HasTitle false.
  if (Gpxz != 0 && Gpxz != 1) return out;
  const QString name = OccupancyName(d, Gpxz, GpNo);
  // A name that is no longer there gets no title rather than the last one's.
  out.HasTitle = true;
  if (name.isEmpty()) return out;
  out.Title = name + QStringLiteral("的课表");

  std::vector<int> counts(nSlots, 0);
  for (const BanRec& b : d.Ban) {
    const QString key = BanKey(b);
    // A class with a shorter table is only scanned over its own slots.
    const size_t n = std::min(nSlots, b.Kb.size());
    for (size_t s = 0; s < n; ++s) {
      const BanSlot& c = b.Kb[s];
      if (!OccupancyMatch(c, Gpxz, name)) continue;
      ++counts[s];
      out.KeTip[s] += key + u' ' + c.Km + u'/';
    }
  }
  for (size_t s = 0; s < nSlots; ++s)
    if (counts[s] > 0) out.KeCount[s] = QString::number(counts[s]);
  return out;
}

QString GetAllZouCount(const Document& d, const std::vector<QString>& KeCount, int s0) {
  const int n = static_cast<int>(KeCount.size());
  if (s0 < 0 || s0 >= n) return QString();
  // Neighbouring weeks are compared until WeekNum or the list ends. With WeekNum 3 and counts
  // "2","2","" the check at w 1 returns "...".
  for (int w = 0; w + 1 < d.WeekNum && s0 + w + 1 < n; ++w)
    if (KeCount[static_cast<size_t>(s0 + w)] != KeCount[static_cast<size_t>(s0 + w + 1)]) return QStringLiteral("...");
  return KeCount[static_cast<size_t>(s0)];
}

int OccupancyShownSlot(const Document& d, int s0, int DispZou) {
  // Mode 0 or a negative mode shows s0. Mode 3 in a cycle of 2 weeks shows s0 + 1.
  const int k = std::min(DispZou, d.WeekNum);
  return s0 + (k >= 1 ? k - 1 : 0);
}

}  // namespace kb
