#pragma once
// One print request: which timetable (kind and index) and what its cells show.
// The main window and the grids hand these to the printing subsystem.
#include <QtGlobal>

namespace kb {

// Timetable kinds of a print request.
enum PrintKind : int {
  kPrintBan = 0,  // class, BJ indexes Ban
  kPrintTea = 1,  // teacher, BJ indexes Tea
  kPrintLj = 2,   // grade, BJ indexes Lj; past the last grade the whole school
  kPrintJs = 3,   // classroom, BJ indexes Js
  kPrintGp = 4,   // group, BJ indexes Gp
};

// The index callers pass for the whole-school table.
constexpr qint16 kWholeSchool = 9999;

struct PrintKbRec {
  int xz = 0;       // PrintKind
  qint16 BJ = -1;   // negative: an empty request, skipped
  int kblr = 0;     // cell content: 0 subject, 1 teacher, 2 room, 3 class, 4 preset
};

}  // namespace kb
