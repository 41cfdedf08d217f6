#pragma once
// Cell primitives: the only way single lessons enter and leave class timetables.
// They keep the class cell, the double-lesson marks and the teacher's per-slot
// map consistent; they test nothing (callers check first).
#include "model/document.h"

namespace kb {

// Places subject km (a KmCode) in slot njs of class ban, or empties the cell
// when km is negative; records in the history unless noRec. The teacher's lesson
// in another class at that slot gives way, recorded as a change of its own
// before the placement's, so that undo puts it back once the placement is taken
// back. Does nothing for a cell or subject outside the class, for a
// merged-lesson cell, or when the subject's teacher is held by a merged lesson
// then (a merged lesson is never displaced). Always 0.
int SetKe(Document& d, int ban, int njs, int km, bool keepYs, bool noRec);
// SetKe without recording or presets, the cell holding teacher tea and room js
// rather than the subject's: undo and redo put back what a cell held, though
// the class subject's teacher or room changed since. tea's lesson in another
// class at that slot gives way, unrecorded. Always 0.
int PutKe(Document& d, int ban, int njs, int km, QString tea, QString js);
// Whether teacher tea is held by a merged lesson at slot njs, so that no class
// lesson of theirs can be placed there (SetKe and PutKe then do nothing).
bool HeldByMerged(const Document& d, const QString& tea, int njs);
// SetKe on every week of the weekly cell of week-0 slot njs. Always 0.
int SetKeAllZou(Document& d, int ban, int njs, int km, bool keepYs, bool noRec);
// Empties one cell (its double-lesson partner becomes single, its teacher free
// unless that slot is a merged lesson's); with toAuto its own preset becomes
// "自动". Always 0.
int ClearKe(Document& d, int ban, int njs, bool toAuto);
// Marks the lesson in cell njs as single (lt 0) or as half lt (1 above, 2
// below) of a double lesson with its vertical partner, unmarking the partner it
// had. The cell stays single unless the partner holds the same subject, is
// single itself and lies in the same double-lesson block. Records nothing.
void SetLtMark(Document& d, int ban, int njs, int lt);
// After the periods' double-lesson flags changed: every double lesson whose two
// periods no longer form one block becomes two single lessons, both kept.
// Records nothing; returns the pairs split.
int SplitLtAcrossBlocks(Document& d);
// Clears a class timetable: mode 0 the lessons left to scheduling, -1 every
// lesson but merged ones (and every own preset that is not empty becomes
// "自动"). A double-lesson half that stays loses its mark. Records nothing.
void ClearBanKb(Document& d, int ban, int mode);

}  // namespace kb
