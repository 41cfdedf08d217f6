#include "engine/alternate_weeks.h"

#include <vector>

#include "engine/placement_check.h"
#include "engine/weekly_cells.h"
#include "model/cell_primitives.h"

namespace kb {

namespace {

struct Remainder {
  int km;    // class subject
  int left;  // lessons still to place on alternate weeks
};

// Every week of weekly cell c has a lesson preset and no lesson yet.
bool OpenInEveryWeek(const Document& d, int ban, int c) {
  for (int w = 0; w < d.WeekNum; ++w)
    if (GetBanYs(d, ban, c + w).isEmpty() || !d.Ban[ban].Kb[c + w].Km.isEmpty()) return false;
  return true;
}

// Fills weekly cell c one week at a time from the list; a cell that cannot be
// filled in every week is emptied again and its lessons go back to the list.
bool FillCell(Document& d, RunSink& sink, int ban, int c, std::vector<Remainder>& list) {
  bool hole = false;
  for (int w = 0; w < d.WeekNum; ++w) {
    bool placed = false;
    for (Remainder& r : list) {
      if (r.left > 0 && CheckKe(d, ban, c + w, r.km, -99, -1, -1) == 0) {
        SetKe(d, ban, c + w, r.km, false, false);
        --r.left;
        placed = true;
        break;
      }
      if (sink.Yield()) return false;
    }
    if (!placed) hole = true;
  }
  if (!hole) return true;
  for (int w = 0; w < d.WeekNum; ++w) {
    const QString& km = d.Ban[ban].Kb[c + w].Km;
    if (!km.isEmpty()) {
      for (Remainder& r : list) {
        if (d.Ban[ban].Kms[r.km].Name == km) {
          ++r.left;
          break;
        }
      }
    }
    ClearKe(d, ban, c + w, true);
  }
  return true;
}

}  // namespace

bool PlaceAlternateWeeks(Document& d, RunSink& sink) {
  const int last = MaxNjs(d);
  for (int ban = 0; ban < static_cast<int>(d.Ban.size()); ++ban) {
    if (!HasTimetable(d, ban)) continue;
    for (int x = 0; x < d.KeXZ.size(); ++x) {
      std::vector<Remainder> list;
      const auto& kms = d.Ban[ban].Kms;
      for (int k = 0; k < static_cast<int>(kms.size()); ++k) {
        const int n = x < static_cast<int>(kms[k].XZ.size()) ? kms[k].XZ[x].Ks : 0;
        if (n % d.WeekNum != 0) list.push_back({k, n % d.WeekNum});
        if (sink.Yield()) return false;
      }
      if (list.empty()) continue;
      for (int c = 0; c <= last; c += d.WeekNum) {
        if (d.KbXZ[c] == x && OpenInEveryWeek(d, ban, c) && !FillCell(d, sink, ban, c, list)) return false;
        if (sink.Yield()) return false;
      }
    }
  }
  return true;
}

}  // namespace kb
