#pragma once
// The advanced school overview: per grade, subject by subject, every teacher of
// the subject with the classes, the lesson count and, for each weekday and
// period, the class in which the lesson is given (week 0 of the cycle).
#include <QString>
#include <vector>

#include "model/document.h"
#include "printing/print_progress.h"
#include "sheet/workbook.h"

namespace kb {

// Empties rowBuffer to DayKs * 7 texts and appends, for every class of grade g
// and week-0 slot whose teacher is teacher t and subject s, the class's short
// name at DayKs * weekday + period. Returns the number of such cells.
int FillTeaKmRow(const Document& d, std::vector<QString>& rowBuffer, int t, const QString& s, int g, int firstSlot = 0);

// The sheet column of period p of weekday day: 5 + day * DayKs + p.
inline int OverviewColumn(const Document& d, int day, int p) { return 5 + day * d.DayKs + p; }

// Adds the overview's worksheet to wb.
void MakeOverview(const Document& d, sheet::Workbook& wb, PrintProgress& progress);

}  // namespace kb
