#pragma once
// Class and teacher timetable blocks: one row per period, one column per
// school day, "上午" and "下午" stacked in the label column.
#include "model/document.h"
#include "printing/kb_data.h"
#include "sheet/worksheet.h"

namespace kb {

// The last period of the leading run of periods in the same half of the day as
// period 0; the last period when all share one half; -1 without periods.
int SwKsEnd(const Document& d);

// Fills kbData with class ban's timetable; returns the rows (DayKs + 1).
int MakeBanKb(const Document& d, KbData& kbData, int ban, int kblr);
// The same for teacher tea.
int MakeTeaKb(const Document& d, KbData& kbData, int tea, int kblr);

// Formats the block whose header row is H and last row L, after its texts
// went into column B onward. Without afternoon periods no "下午" label is
// written (its range would reach past the block).
void FormatBanTeaBlock(const Document& d, sheet::Worksheet& ws, int H, int L, int swKsEnd);

// The first and last sheet columns of the block's texts.
inline int BanTeaFirstColumn() { return 2; }
int BanTeaLastColumn(const Document& d);

}  // namespace kb
