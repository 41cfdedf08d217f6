#pragma once
// What every printed block shares: the title frame and the head texts of a
// period-by-weekday table.
#include "model/document.h"
#include "printing/kb_data.h"
#include "sheet/worksheet.h"

namespace kb {

// Merges the title row from column A to lastColumn: bold, "黑体", 12 points.
void FrameTitle(sheet::Worksheet& ws, int row, int lastColumn);

// Row 0 of kbData: the school days' names from column 1; column 0 of the next
// rows: the period names.
void FillWeekTableHeads(const Document& d, KbData& kbData);

// The name of weekday `day` (0 Sunday), "" outside the week.
QString WeekdayName(const Document& d, int day);

}  // namespace kb
