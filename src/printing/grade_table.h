#pragma once
// Grade and whole-school tables: one row per class, one column per period of
// every school day, day names over period names. Compact (narrow columns) or
// wide when grade tables show teachers or rooms.
#include "model/document.h"
#include "printing/kb_data.h"
#include "printing/print_progress.h"
#include "sheet/worksheet.h"

namespace kb {

// lj indexes Lj; any value past the last grade means the whole school.
bool IsWholeSchool(const Document& d, int lj);

// Positions 5 and 6 of PrintOptStr read as a number are not 0.
bool WideGradeLayout(const Document& d);

// Fills kbData; returns 2 plus the class rows written.
int MakeLjKb(const Document& d, KbData& kbData, int lj, int kblr);

// First sheet column of the texts: A for a grade, B for the whole school. The
// last is D + 2 for both, D = WeekDays * DayKs.
int LjFirstColumn(const Document& d, int lj);
int LjLastColumn(const Document& d);

// Formats the table with header row H and last row L.
void FormatLjTable(const Document& d, sheet::Worksheet& ws, int lj, int H, int L, PrintProgress& progress);

}  // namespace kb
