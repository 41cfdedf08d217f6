#pragma once
// The placement check: may subject km of class ban stand in slot njs? The one
// rule set that the grids, the pickers, the exchanges and the runs share. The
// result is a CheckCode (0 allowed, otherwise the code of the first refusing
// test); d.ReasonStr then holds its reason text. Nothing else is written.
#include "model/document.h"

namespace kb {

// CheckCode values with a meaning outside the refusal list.
constexpr int kCheckOk = 0;
constexpr int kCheckDisplaces = 30;    // allowed, but displaces the teacher's other lesson
constexpr int kCheckCountFull = 46;    // the subject's lessons of the kind are all placed
constexpr int kCheckWeeksDiffer = 200;  // CheckKeAllZou: the weeks disagree

// Checks one slot. km is a KmCode (a negative one only asks whether the cell may
// be left to scheduling or emptied); oldNjs the slot the lesson comes from, or
// negative for a new placement; skipCode 18 skips test 18; a soft test of code c
// runs only when level < c (-1 runs every test). A lesson leaving a slot whose
// preset is not "自动" is refused with 51 unless the target cell holds that
// preset, so a fixed lesson never moves. A teacher held by a merged lesson is
// busy (30, 14), the text naming the merged lesson's first class and subject;
// a teacher's lesson in cell njs of this class leaves with the placement, so it
// does not make him busy there and counts among his lessons of the day only
// where it goes: in slot oldNjs when that is in the same day. A
// slot that does not exist in the class is refused with 52, as a cell without a
// preset lesson.
int CheckKe(Document& d, int ban, int njs, int km, int oldNjs, int skipCode, int level);

// CheckKe on every week of the weekly cell of week-0 slot njs (oldNjs shifted
// by the same week): the common code, or 200 when the weeks differ; ReasonStr
// holds the last week's text. 0 without any test when WeekNum < 1. When every
// week gets past the tests before 46, the weeks that gain a lesson are counted
// together: more than the subject has left of their kind refuses with 46 and
// a text that says how many the weeks would need.
int CheckKeAllZou(Document& d, int ban, int njs, int km, int oldNjs, int skipCode, int level);

}  // namespace kb
