#pragma once
// Slot arithmetic: njs = (period * 7 + weekday) * WeekNum + week.
#include "model/document.h"

namespace kb {

// Division truncates toward zero, so a negative slot gives a non-positive period
// and weekday. A WeekNum of 0 (before the first InitData) is taken as 1.
inline int WeekDiv(const Document& d) { return d.WeekNum > 0 ? d.WeekNum : 1; }

// Period of a slot.
inline int GetNjsKs(const Document& d, int njs) { return (njs / WeekDiv(d)) / 7; }
// Weekday of a slot, 0 = Sunday.
inline int GetNjsDay(const Document& d, int njs) { return (njs / WeekDiv(d)) % 7; }
// Week of the cycle of a slot.
inline int GetNjsZou(const Document& d, int njs) { return njs % WeekDiv(d); }
// Weekly cell (period * 7 + weekday) of a slot.
inline int GetKsDay(const Document& d, int njs) { return njs / WeekDiv(d); }
// Last slot index: DayKs * 7 * WeekNum - 1; -1 while DayKs is 0.
inline int MaxNjs(const Document& d) { return d.DayKs * 7 * d.WeekNum - 1; }
// Number of slots of every per-slot array: MaxNjs + 1, 0 while DayKs is 0.
inline size_t SlotCount(const Document& d) { return MaxNjs(d) >= 0 ? static_cast<size_t>(MaxNjs(d) + 1) : 0; }
// The slot of (period, weekday, week).
inline int MakeNjs(const Document& d, int period, int weekday, int week) {
  return (period * 7 + weekday) * WeekDiv(d) + week;
}
// Periods p and q (adjacent) form one double-lesson block: both exist and
// their double-lesson flags are equal.
inline bool SameBlock(const Document& d, int p, int q) {
  const int n = static_cast<int>(d.Ks.size());
  return p >= 0 && q >= 0 && p < n && q < n && d.Ks[static_cast<size_t>(p)].Lt == d.Ks[static_cast<size_t>(q)].Lt;
}
// Slot njs of teacher t is taken by a merged lesson: its Kb entry then holds an
// index into Hb, not a class.
inline bool MergedSlot(const TeaRec& t, int njs) {
  return njs >= 0 && njs < static_cast<int>(t.Dk.size()) && t.Dk[static_cast<size_t>(njs)] == 1;
}
// True when ban is a class and njs a cell of its timetable.
inline bool ValidCell(const Document& d, int ban, int njs) {
  return ban >= 0 && ban < static_cast<int>(d.Ban.size()) && njs >= 0 &&
         njs < static_cast<int>(d.Ban[static_cast<size_t>(ban)].Kb.size());
}
// True when njs addresses a cell of the per-slot arrays.
inline bool ValidNjs(const Document& d, int njs) { return njs >= 0 && njs <= MaxNjs(d); }

}  // namespace kb
