#pragma once
// Counts of one class's lessons: the daily maximum of a subject, lessons placed
// and still to place, and the spread of a lesson kind over the week. Read only.
#include "model/document.h"

namespace kb {

// Lessons of kind xz that class subject k asks for per cycle; 0 for a kind
// outside its table.
int KindCount(const BanKm& k, int xz);

// The lesson kind of slot njs; -1 outside the slots.
int SlotKind(const Document& d, int njs);

// The most lessons of subject km (a class-subject index) one day may hold in a
// cell of kind xz: MaxDay by the subject's lessons per week (every kind under
// option 4), DayKs for an entry of 0. A negative entry means no daily limit and
// is returned as it is; weekly counts past the table read its last entry.
// DayKs for a class or subject that does not exist.
int GetKmDayMax(const Document& d, int ban, int km, int xz);

// Lessons of subject km and kind xz placed in class ban, every week counted;
// 30000 when km is negative or names no subject of the class.
int GetKmCount(const Document& d, int ban, int km, int xz);

// Lessons of subject km still to place for the kind of slot njs (xz when njs is
// negative or outside the slots); negative when too many stand. 0 for a class or
// subject that does not exist.
int GetKmLeft(const Document& d, int ban, int km, int xz, int njs);

// Weekdays from the first to the last on which class ban has a preset lesson
// slot of kind xz; 0 when it has none.
int GetKeDays(const Document& d, int ban, int xz);

}  // namespace kb
