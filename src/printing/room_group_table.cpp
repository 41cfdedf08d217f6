/*
 * Builds classroom and group tables by appending each class's GetGpJsStr share to every
 * period-and-weekday cell. The block is then formatted, with the title row included in its
 * alignment and borders.
 */
#include "printing/room_group_table.h"

#include "printing/block_frame.h"
#include "printing/cell_texts.h"

namespace kb {

using namespace sheet;

int MakeGpJsKb(const Document& d, KbData& kbData, const QString& name, int kblr, int mode) {
  kbData = EmptyKbData(d.DayKs + 1, d.WeekDays + 1);
  FillWeekTableHeads(d, kbData);
  for (int p = 0; p < d.DayKs; ++p) {
    for (int i = 0; i < d.WeekDays; ++i) {
      QString& cell = kbData[static_cast<size_t>(p) + 1][static_cast<size_t>(i) + 1];
      for (int b = 0; b < static_cast<int>(d.Ban.size()); ++b) cell += GetGpJsStr(d, b, p * 7 + d.StartWeekDay + i, kblr, name, mode);
    }
  }
  // Each share ends in CRLF, so the last share's break is cut here; cells with no share stay
  // empty.
  for (auto& row : kbData) {
    for (QString& cell : row) {
      while (cell.endsWith(kCrLf)) cell.chop(2);
    }
  }
  return d.DayKs + 1;
}

int GpJsLastColumn(const Document& d) { return d.WeekDays + 1; }

void FormatGpJsTable(const Document& d, Worksheet& ws, int H, int L) {
  const int c1 = GpJsLastColumn(d);
  Range all = ws.Area(H - 1, 1, L, c1);
  all.SetHorizontalAlignment(kAlignCenter);
  all.SetVerticalAlignment(kAlignCenter);
  ws.RowRange(H - 1, H - 1).SetRowHeight(21.75);
  FrameTitle(ws, H - 1, c1);
  ws.Area(H, 1, H, c1).SetBold(true);
  if (L > H) {
    ws.Area(H + 1, 1, L, 1).SetFontSize(10);
    if (c1 >= 2) ws.Area(H + 1, 2, L, c1).SetFontSize(10);
  }
  // Only the day columns get the 9.7 width; column A keeps its width.
  if (c1 >= 2) ws.ColumnRange(2, c1).SetColumnWidth(9.7);
  all.SetBorders(kLineContinuous);
}

}  // namespace kb
