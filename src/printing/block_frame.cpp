/*
 * Formats a printed block's title row and fills the weekday and period heads of a week table.
 */
#include "printing/block_frame.h"

namespace kb {

using namespace sheet;

void FrameTitle(Worksheet& ws, int row, int lastColumn) {
  // Merges at least column A even when lastColumn is below 1.
  Range t = ws.Area(row, 1, row, std::max(lastColumn, 1));
  t.Merge();
  t.SetBold(true);
  t.SetFontName(QStringLiteral("黑体"));
  t.SetFontSize(12);
}

QString WeekdayName(const Document& d, int day) {
  return day >= 0 && day < d.XqName.size() ? d.XqName[day] : QString();
}

void FillWeekTableHeads(const Document& d, KbData& kbData) {
  if (kbData.empty()) return;
  // Stops at whichever is shorter, the school days or row 0's columns after column 0.
  for (int i = 0; i < d.WeekDays && static_cast<size_t>(i) + 1 < kbData[0].size(); ++i)
    kbData[0][static_cast<size_t>(i) + 1] = WeekdayName(d, d.StartWeekDay + i);
  for (int p = 0; p < d.DayKs && static_cast<size_t>(p) + 1 < kbData.size(); ++p)
    kbData[static_cast<size_t>(p) + 1][0] = p < static_cast<int>(d.Ks.size()) ? d.Ks[static_cast<size_t>(p)].Name : QString();
}

}  // namespace kb
