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
// True when njs addresses a cell of the per-slot arrays.
inline bool ValidNjs(const Document& d, int njs) { return njs >= 0 && njs <= MaxNjs(d); }

}  // namespace kb
