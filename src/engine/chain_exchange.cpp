#include "engine/chain_exchange.h"

#include "engine/exchange.h"
#include "engine/weekly_cells.h"

namespace kb {

namespace {

// Counts one visit of a cell; false when it has used up its visits.
bool Visit(Document& d, int ban, int njs) {
  for (SwapVisitRec& v : d.SwapVisit) {
    if (v.Ban != ban || v.Njs != njs) continue;
    if (v.Num >= kMaxSwapVisits) return false;
    ++v.Num;
    return true;
  }
  d.SwapVisit.push_back(SwapVisitRec{ban, njs, 1});
  return true;
}

// The class teacher t teaches at slot s, or -1; -2 when a merged lesson holds
// him there, which no exchange of a single class can free.
int TeacherBusyIn(const Document& d, int t, int s) {
  if (t < 0) return -1;
  const TeaRec& tr = d.Tea[t];
  if (s >= static_cast<int>(tr.Kb.size()) || tr.Kb[s] < 0) return -1;
  if (s < static_cast<int>(tr.Dk.size()) && tr.Dk[s] == 1) return -2;
  return tr.Kb[s];
}

// Frees teacher t at slot s of class f by moving f's lesson at s to another
// slot of the same week: a clean exchange first, else a one-week chain step.
// A slot holding another lesson of t is no partner: the exchange would pass
// the check (his lesson at s leaves it) but bring t straight back to s.
bool FreeAt(Document& d, int t, int f, int s, int level) {
  if (!HasTimetable(d, f)) return false;
  const int last = MaxNjs(d);
  const auto& kb = d.Ban[f].Kb;
  const auto partner = [&](int j) { return FindTea(d, kb[j].Tea) != t; };
  for (int j = GetNjsZou(d, s); j <= last; j += d.WeekNum) {
    if (partner(j) && CheckSwapKe(d, f, j, s, -1, level) == 0) {
      SwapKe(d, f, j, s);
      return true;
    }
  }
  for (int n = GetNjsZou(d, s); n <= last; n += d.WeekNum)
    if (partner(n) && SwapKeChain(d, f, n, s, false, level) == 0) return true;
  return false;
}

// One side of a week: the teacher of the lesson that is to go to slot dest.
bool FreeTeacherAt(Document& d, int t, int dest, int level) {
  const int f = TeacherBusyIn(d, t, dest);
  if (f == -1) return true;
  if (f == -2) return false;
  return FreeAt(d, t, f, dest, level);
}

}  // namespace

void SetSwapVisit(Document& d, int ban, int njs1, int njs2) {
  d.SwapVisit = {SwapVisitRec{ban, njs1, 0}, SwapVisitRec{ban, njs2, 0}};
}

int SwapKeChain(Document& d, int ban, int njs1, int njs2, bool allWeeks, int level) {
  const int lastWeek = allWeeks ? d.WeekNum - 1 : 0;
  if (!HasTimetable(d, ban) || !ValidNjs(d, njs1) || !ValidNjs(d, njs2) || !ValidNjs(d, njs1 + lastWeek) ||
      !ValidNjs(d, njs2 + lastWeek))
    return 1;
  if (!Visit(d, ban, njs1) || !Visit(d, ban, njs2)) return 1;

  if (d.KbXZ[njs1] != d.KbXZ[njs2] || GetNjsZou(d, njs1) != GetNjsZou(d, njs2) ||
      GetBanYs(d, ban, njs1) != AutoYs() || GetBanYs(d, ban, njs2) != AutoYs())
    return 1;

  // A step for one later week of the cycle stays in that week; from week 0 the
  // direct exchange moves the two whole weekly cells.
  const bool oneWeek = !allWeeks && GetNjsZou(d, njs1) != 0;
  if (oneWeek) {
    if (CheckSwapKe(d, ban, njs1, njs2, -1, level) == 0) {
      SwapKe(d, ban, njs1, njs2);
      return 0;
    }
  } else if (njs1 + d.WeekNum - 1 <= MaxNjs(d) && njs2 + d.WeekNum - 1 <= MaxNjs(d) &&
             CheckSwapAllZou(d, ban, njs1, njs2, -1, level) == 0) {
    SwapKeAllZou(d, ban, njs1, njs2);
    return 0;
  }

  bool failed = false;
  for (int k = 0; k <= lastWeek; ++k) {
    const int a = njs1 + k, b = njs2 + k;
    if (GetBanYs(d, ban, b).isEmpty() || GetBanYs(d, ban, a).isEmpty()) return 1;
    const int t1 = FindTea(d, d.Ban[ban].Kb[a].Tea);
    const int t2 = FindTea(d, d.Ban[ban].Kb[b].Tea);
    if (t1 == t2) continue;
    // b's teacher must be free at a, and a's teacher at b.
    if (!FreeTeacherAt(d, t2, a, level) || !FreeTeacherAt(d, t1, b, level)) failed = true;
  }
  if (failed) return 1;

  int result = 0;
  for (int k = 0; k <= lastWeek; ++k) {
    if (CheckSwapKe(d, ban, njs1 + k, njs2 + k, -1, -1) != 0)
      result = 1;
    else
      SwapKe(d, ban, njs1 + k, njs2 + k);
  }
  return result;
}

}  // namespace kb
