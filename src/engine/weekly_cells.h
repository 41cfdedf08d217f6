#pragma once
// Small reads of class cells shared by the exchanges and the automatic runs.
// A weekly cell is named by its week-0 slot; its weeks are c .. c + WeekNum - 1.
#include "model/document.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

// True when ban names a class whose timetable covers every slot. The empty
// list's placeholder class has no timetable and is skipped by the runs, and so
// is a class of no grade: lessons there would keep teachers busy where no
// grade shows them.
inline bool HasTimetable(const Document& d, int ban) {
  return ban >= 0 && ban < static_cast<int>(d.Ban.size()) &&
         static_cast<int>(d.Ban[ban].Kb.size()) > MaxNjs(d) && !ClassOfNoGrade(d, ban);
}

// The class subject of the lesson in slot njs; -1 for an empty cell or a
// subject the class does not take (never the placeholder subject with no name).
inline int CellKm(const Document& d, int ban, int njs) {
  const QString& km = d.Ban[ban].Kb[njs].Km;
  return km.isEmpty() ? -1 : FindBanKm(d, ban, km);
}

// The weekly cell of period p and weekday day; a weekday past Saturday wraps,
// so a school week of seven days from Monday ends on Sunday of the same period.
inline int WeeklyCell(const Document& d, int p, int day) { return (p * 7 + day % 7) * WeekDiv(d); }

// Every week of weekly cell c holds no lesson.
inline bool CellEmptyAllWeeks(const Document& d, int ban, int c) {
  const auto& kb = d.Ban[ban].Kb;
  for (int w = 0; w < d.WeekNum; ++w)
    if (!kb[c + w].Km.isEmpty()) return false;
  return true;
}

// Subject km has lessons left for every week of the given weekly cells, so
// that placing it in all their weeks never takes it past its count. Counted
// per lesson kind, as the weeks of a cell may differ in kind.
bool LeftForCells(const Document& d, int ban, int km, const int* cells, int count);
inline bool LeftForAllWeeks(const Document& d, int ban, int c, int km) { return LeftForCells(d, ban, km, &c, 1); }

}  // namespace kb
