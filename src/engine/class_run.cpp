#include "engine/class_run.h"

#include "engine/chain_exchange.h"
#include "engine/day_order.h"
#include "engine/placement_check.h"
#include "engine/weekly_cells.h"
#include "model/cell_primitives.h"
#include "model/lesson_counts.h"

namespace kb {

namespace {

constexpr int kFillPasses = 6;

// The subject already stands directly above or below weekly cell c in the
// same double-lesson block, so placing it would make an unplanned double lesson.
bool NeighbourHolds(const Document& d, int ban, int c, const QString& name) {
  const int step = 7 * d.WeekNum;
  const int p = GetNjsKs(d, c);
  const auto& kb = d.Ban[ban].Kb;
  if (c >= step && SameBlock(d, p, p - 1) && kb[c - step].Km == name) return true;
  return c <= MaxNjs(d) - step && SameBlock(d, p, p + 1) && kb[c + step].Km == name;
}

// A fixed preset is placed like any other lesson: only while the subject has
// lessons of the cell's kind left and the placement check allows it, so the
// class never gets more lessons than its count and no teacher is taken from
// another class. A cell it cannot place stays as it is; left empty, the fill
// steps keep it empty too.
void PlaceFixedPresets(Document& d, int ban) {
  auto& kb = d.Ban[ban].Kb;
  for (int i = 0; i <= MaxNjs(d); ++i) {
    const QString& p = GetBanYs(d, ban, i);
    if (p.isEmpty() || p == AutoYs()) continue;
    // A merged lesson is never overwritten by one class; a cell already holding
    // its fixed subject is left as it is, since placing it again would first
    // clear it and turn the class's own fixed preset into "自动".
    if (kb[i].Ts == 1 || kb[i].Km == p) continue;
    const int km = FindBanKm(d, ban, p);
    // A preset naming no subject of the class empties the cell; that touches
    // this class alone.
    if (km >= 0 && (GetKmLeft(d, ban, km, 0, i) <= 0 || CheckKe(d, ban, i, km, -99, -1, -1) != kCheckOk)) continue;
    SetKe(d, ban, i, km, false, false);
  }
}

// Some week of weekly cell c is fixed for a subject of the class. Such a cell
// that PlaceFixedPresets could not fill stays empty: no other subject takes it.
bool FixedForASubject(const Document& d, int ban, int c) {
  for (int w = 0; w < d.WeekNum; ++w) {
    const QString& p = GetBanYs(d, ban, c + w);
    if (!p.isEmpty() && p != AutoYs() && FindBanKm(d, ban, p) >= 0) return true;
  }
  return false;
}

void FillFirstFit(Document& d, int ban) {
  const int last = MaxNjs(d);
  const int kms = static_cast<int>(d.Ban[ban].Kms.size());
  for (int pass = 0; pass < kFillPasses; ++pass) {
    for (int c = 0; c <= last; c += d.WeekNum) {
      // A lesson in any week (a fixed one of a later week) keeps the cell out.
      if (GetBanYs(d, ban, c).isEmpty() || !CellEmptyAllWeeks(d, ban, c) || FixedForASubject(d, ban, c)) continue;
      for (int j = 0; j < kms; ++j) {
        if (NeighbourHolds(d, ban, c, d.Ban[ban].Kms[j].Name)) continue;
        if (CheckKeAllZou(d, ban, c, j, -99, -1, -1) != 0 || !LeftForAllWeeks(d, ban, c, j)) continue;
        SetKeAllZou(d, ban, c, j, false, false);
        break;
      }
    }
  }
}

void FillByChain(Document& d, int ban) {
  const int last = MaxNjs(d);
  const int kms = static_cast<int>(d.Ban[ban].Kms.size());
  for (int i = 0; i < kms; ++i) {
    for (int c = 0; c <= last; c += d.WeekNum) {
      if (GetBanYs(d, ban, c).isEmpty() || FixedForASubject(d, ban, c) || !LeftForAllWeeks(d, ban, c, i) ||
          CheckKeAllZou(d, ban, c, i, -99, -1, -1) != 0)
        continue;
      for (int f = 0; f <= last; f += d.WeekNum) {
        if (f == c || GetBanYs(d, ban, f).isEmpty() || !d.Ban[ban].Kb[f].Km.isEmpty()) continue;
        SetSwapVisit(d, ban, f, c);
        if (SwapKeChain(d, ban, f, c, false, -1) != 0) continue;
        // The chain may have moved c's lesson in week 0 only; placing over the
        // other weeks would drop their lessons. The check above took c's lesson
        // as leaving the day, but it went to f, maybe in the same day, and the
        // chain moved other lessons too: the placement is checked again.
        if (CellEmptyAllWeeks(d, ban, c) && CheckKeAllZou(d, ban, c, i, -99, -1, -1) == 0)
          SetKeAllZou(d, ban, c, i, false, false);
        break;
      }
    }
  }
}

}  // namespace

int AutoBanKb(Document& d, int ban) {
  if (!HasTimetable(d, ban)) return 0;
  PlaceFixedPresets(d, ban);
  FillFirstFit(d, ban);
  FillByChain(d, ban);
  SortBanKb(d, ban);
  return 0;
}

}  // namespace kb
