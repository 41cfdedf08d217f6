/*
 * Lays out class and teacher timetable blocks. MakeBanKb and MakeTeaKb fill a (DayKs + 1) x
 * (WeekDays + 1) table through MakeWeekTable, and FillWeekTableHeads writes the table's heads.
 * FormatBanTeaBlock styles the sheet block after the texts are written, using SwKsEnd to split the
 * label column into morning and afternoon.
 */
#include "printing/class_teacher_block.h"

#include "printing/cell_texts.h"
#include "printing/block_frame.h"

namespace kb {

using namespace sheet;

int SwKsEnd(const Document& d) {
  if (d.DayKs <= 0) return -1;
  auto half = [&d](int p) { return p < static_cast<int>(d.Ks.size()) ? d.Ks[static_cast<size_t>(p)].Type : -1; };
  int p = 0;
  while (p + 1 < d.DayKs && half(p + 1) == half(0)) ++p;
  return p;
}

namespace {
template <class CellText>
int MakeWeekTable(const Document& d, KbData& kbData, CellText text) {
  kbData = EmptyKbData(d.DayKs + 1, d.WeekDays + 1);
  FillWeekTableHeads(d, kbData);
  for (int p = 0; p < d.DayKs; ++p) {
    // The weekly cell is period * 7 + weekday, with days counted from StartWeekDay; row p + 1 and
    // column i + 1 leave row 0 and column 0 for the heads.
    for (int i = 0; i < d.WeekDays; ++i) kbData[static_cast<size_t>(p) + 1][static_cast<size_t>(i) + 1] = text(p * 7 + d.StartWeekDay + i);
  }
  return d.DayKs + 1;
}
}  // namespace

int MakeBanKb(const Document& d, KbData& kbData, int ban, int kblr) {
  return MakeWeekTable(d, kbData, [&](int ksDay) { return GetBanKbStr(d, ban, ksDay, kblr, BanTable::Ban); });
}

int MakeTeaKb(const Document& d, KbData& kbData, int tea, int kblr) {
  return MakeWeekTable(d, kbData, [&](int ksDay) { return GetTeaKbStr(d, tea, ksDay, kblr); });
}

int BanTeaLastColumn(const Document& d) { return d.WeekDays + 2; }

void FormatBanTeaBlock(const Document& d, Worksheet& ws, int H, int L, int swKsEnd) {
  const int c1 = BanTeaLastColumn(d);
  Range r = ws.Area(H - 1, 2, L, c1);
  r.SetHorizontalAlignment(kAlignCenter);
  r.SetVerticalAlignment(kAlignCenter);
  ws.RowRange(H - 1, H - 1).SetRowHeight(21.75);
  FrameTitle(ws, H - 1, c1);
  ws.Area(H, 1, H, c1).SetBold(true);
  auto label = [&ws](int r1, int r2, const QString& text) {
    Range a = ws.Area(r1, 1, r2, 1);
    a.Merge();
    a.SetOrientation(kOrientVertical);
    a.SetValue(text);
    a.SetFontSize(10);
    a.SetBold(true);
  };
  if (swKsEnd >= 0) label(H + 1, H + 1 + swKsEnd, QStringLiteral("上午"));
  // Example: DayKs 7 and swKsEnd 3 put the morning label over rows H+1 to H+4 and the afternoon
  // label over H+5 to L = H+7.
  if (H + swKsEnd + 2 <= L) label(H + swKsEnd + 2, L, QStringLiteral("下午"));
  ws.ColumnRange(1, 1).SetColumnWidth(3.63);
  if (L > H) {
    Range names = ws.Area(H + 1, 2, L, 2);
    names.SetBold(true);
    names.SetFontSize(10);
    if (c1 >= 3) ws.Area(H + 1, 3, L, c1).SetFontSize(10);
  }
  ws.Area(H, 1, L, c1).SetBorders(kLineContinuous);
}

}  // namespace kb
