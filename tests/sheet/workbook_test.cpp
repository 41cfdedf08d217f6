// The in-memory workbook: addresses, sheets, and the range rules the printouts
// lean on (merged areas, whole-column formats, refused overlaps, row heights,
// pages).
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <random>

#include "sheet/address.h"
#include "sheet/page_layout.h"
#include "sheet/workbook.h"

namespace kb::sheet {
namespace {

TEST(Address, ColNameAndBack) {
  const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {60, "BH"},
                                                  {702, "ZZ"}, {703, "AAA"}, {728, "AAZ"}, {729, "ABA"}, {kMaxColumns, "XFD"}};
  for (const auto& [n, letters] : cases) {
    EXPECT_EQ(ColName(n), QString::fromLatin1(letters)) << n;
    EXPECT_EQ(ColumnOf(QString::fromLatin1(letters)), n) << letters;
  }
  EXPECT_EQ(ColName(0), QString());
  EXPECT_EQ(ColName(kMaxColumns + 1), QString());
  EXPECT_EQ(ColumnOf(QStringLiteral("XFD")), kMaxColumns);
  EXPECT_EQ(ColumnOf(QStringLiteral("XFE")), 0);
  int r = 0, c = 0;
  EXPECT_TRUE(ParseCellAddress(QStringLiteral("bh12"), &r, &c));
  EXPECT_EQ(r, 12);
  EXPECT_EQ(c, 60);
  for (const char* bad : {"", "A", "12", "A0", "A1B", "A-1", "A1048577"}) EXPECT_FALSE(ParseCellAddress(QString::fromLatin1(bad), &r, &c)) << bad;
}

TEST(Workbook, NewSheetGoesBeforeTheActiveOneAndIsFoundByName) {
  Workbook wb;
  EXPECT_EQ(wb.Count(), 0);
  EXPECT_EQ(wb.ActiveSheet(), nullptr);
  Worksheet& a = wb.AddWorksheet();
  a.Name = QStringLiteral("系统设置");
  Worksheet& b = wb.AddWorksheet();
  b.Name = QStringLiteral("作息时间");
  Worksheet& c = wb.AddWorksheet();
  c.Name = QStringLiteral("课程任务");
  ASSERT_EQ(wb.Count(), 3);
  EXPECT_EQ(wb.At(0).Name, QStringLiteral("课程任务"));
  EXPECT_EQ(wb.At(2).Name, QStringLiteral("系统设置"));
  EXPECT_EQ(wb.ActiveSheet(), &c);
  EXPECT_EQ(wb.Sheet(QStringLiteral("作息时间")), &b);
  EXPECT_EQ(wb.Sheet(QStringLiteral("没有")), nullptr);
}

TEST(Worksheet, RangesInEitherOrderAndTextsStayTexts) {
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  Range r = ws.Rng(QStringLiteral("C4"), QStringLiteral("A2"));
  ASSERT_TRUE(r.IsValid());
  EXPECT_EQ(r.Row1(), 2);
  EXPECT_EQ(r.Col1(), 1);
  EXPECT_EQ(r.Row2(), 4);
  EXPECT_EQ(r.Col2(), 3);
  r.SetValues({{QStringLiteral("=1+1"), QStringLiteral("12")}, {QStringLiteral("a\r\nb")}});
  EXPECT_EQ(ws.Find(2, 1)->value, CellValue::Text(QStringLiteral("=1+1")));
  EXPECT_EQ(ws.Find(2, 2)->value.type, CellValue::Type::Text);
  EXPECT_TRUE(ws.Find(3, 1)->format.wrap);
  EXPECT_TRUE(ws.Find(4, 3)->value.IsEmpty());  // inside the range, outside the array
  EXPECT_FALSE(ws.Rng(QStringLiteral("nonsense")).IsValid());
  ws.Rng(QStringLiteral("nonsense")).SetValue(QStringLiteral("x"));  // does nothing
  EXPECT_EQ(ws.UsedRows(), 4);
}

TEST(Worksheet, MergedAreaShowsItsTopLeftAndRefusesOverlaps) {
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  ws.Cells(1, 1).SetValue(QStringLiteral("标题"));
  ws.Cells(1, 2).SetValue(QStringLiteral("dropped"));
  ASSERT_TRUE(ws.Rng(QStringLiteral("A1:D1")).Merge());
  EXPECT_EQ(ws.Shown(1, 3).text, QStringLiteral("标题"));
  EXPECT_TRUE(ws.Find(1, 2)->value.IsEmpty());
  EXPECT_TRUE(ws.Rng(QStringLiteral("A1:D1")).Merge());  // the same area again
  EXPECT_FALSE(ws.Rng(QStringLiteral("C1:E2")).Merge());
  EXPECT_TRUE(ws.Rng(QStringLiteral("E1:E2")).Merge());
  EXPECT_EQ(ws.Merges().size(), 2u);
}

TEST(Worksheet, WholeColumnFormatReachesCellsWrittenLater) {
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  ws.Cells(1, 5).SetValue(QStringLiteral("before"));
  ws.Columns(QStringLiteral("E:F")).SetFontColorIndex(5);
  ws.Columns(QStringLiteral("E:BH")).SetColumnWidth(2.5);
  ws.Cells(9, 6).SetValue(QStringLiteral("after"));
  ws.Cells(9, 7).SetValue(QStringLiteral("other"));
  EXPECT_EQ(ws.Find(1, 5)->format.colorIndex, 5);
  EXPECT_EQ(ws.Find(9, 6)->format.colorIndex, 5);
  EXPECT_EQ(ws.Find(9, 7)->format.colorIndex, 0);
  EXPECT_EQ(ws.ColumnWidth(60), 2.5);
  EXPECT_EQ(ws.ColumnWidth(61), kDefaultColumnWidth);
}

TEST(Worksheet, RowHeightsFitTheLines) {
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  ws.Cells(1, 1).SetValue(QStringLiteral("one"));
  ws.Cells(2, 1).SetValue(QStringLiteral("1.语文\r\n2.数学"));
  ws.Cells(2, 1).SetFontSize(10);
  ws.Cells(3, 1).SetValue(QStringLiteral("上午"));
  ws.Cells(3, 1).SetOrientation(kOrientVertical);
  ws.Cells(4, 1).SetValue(QStringLiteral("标题"));
  ws.Rows(QStringLiteral("4:4")).SetRowHeight(21.75);
  ws.Cells(5, 1).SetValue(QStringLiteral("跨行"));
  ws.Cells(5, 1).SetOrientation(kOrientVertical);
  ws.Rng(QStringLiteral("A5:A6")).Merge();
  EXPECT_EQ(ws.RowHeight(1), 15);
  EXPECT_EQ(ws.RowHeight(2), 2 * Worksheet::LineHeight(10));
  EXPECT_EQ(ws.RowHeight(3), 2 * Worksheet::LineHeight(11));
  EXPECT_EQ(ws.RowHeight(4), 21.75);
  EXPECT_EQ(ws.RowHeight(5), 15);  // a merge over rows does not stretch them
  EXPECT_EQ(Worksheet::LineHeight(11), 15);
}

// Cells written in no particular order, far more than fit one stretch of the
// store, read back in reading order; the heights of all rows at once agree
// with those of one row at a time, merged areas over rows and columns mixed in.
TEST(Worksheet, CellsWrittenOutOfOrderReadInOrderAndRowHeightsAgree) {
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  constexpr int kRows = 40, kCols = 25;
  std::vector<std::pair<int, int>> order;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) order.emplace_back(r, c);
  }
  std::shuffle(order.begin(), order.end(), std::mt19937(29));
  for (const auto& [r, c] : order) {
    const QString text = QString::number(r * 100 + c) + ((r + c) % 7 == 0 ? QStringLiteral("\n二\r\n三") : QString());
    ws.Cells(r, c).SetValue(text);
    if (c % 5 == 0) ws.Cells(r, c).SetFontSize(14);
  }
  ws.Cells(3, 3).SetValue(QStringLiteral("again"));  // an existing cell is not added twice
  ASSERT_TRUE(ws.Area(5, 7, 9, 7).Merge());           // over rows: leaves their heights alone
  ASSERT_TRUE(ws.Area(12, 2, 12, 6).Merge());         // over columns only: counts
  ASSERT_TRUE(ws.Area(20, 1, 22, 3).Merge());
  ws.Cells(21, 2).SetValue(QStringLiteral("1\n2\n3\n4"));  // inside a merge over rows
  ws.Rows(QStringLiteral("30:30")).SetRowHeight(40);
  for (int r = 300; r > kRows; --r) ws.SetRowHeight(r, r);  // set heights, last row first
  EXPECT_EQ(ws.CellCount(), kRows * kCols);
  int expected = 0, misplaced = 0;
  ws.ForEachCell([&](int r, int c, const Cell& cell) {
    if ((r - 1) * kCols + c - 1 != expected++) ++misplaced;
    if (&cell != ws.Find(r, c)) ++misplaced;
  });
  EXPECT_EQ(expected, kRows * kCols);
  EXPECT_EQ(misplaced, 0);
  EXPECT_EQ(ws.Find(3, 3)->value.text, QStringLiteral("again"));
  EXPECT_EQ(ws.Find(2, kCols + 1), nullptr);
  EXPECT_EQ(ws.Shown(8, 7).text, QStringLiteral("507"));
  const std::vector<double> heights = ws.RowHeights();
  ASSERT_EQ(heights.size(), static_cast<size_t>(kRows) + 1);
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(heights[static_cast<size_t>(r)], ws.RowHeight(r)) << r;
  EXPECT_EQ(ws.RowHeight(5), 3 * Worksheet::LineHeight(11));   // B5's three lines
  EXPECT_EQ(ws.RowHeight(21), 3 * Worksheet::LineHeight(11));  // not B21's four, in a merge over rows
  EXPECT_EQ(ws.RowHeight(30), 40);
  for (int r : {kRows + 1, 64, 65, 128, 299, 300}) EXPECT_EQ(ws.RowHeight(r), r);
  EXPECT_FALSE(ws.RowHeightSet(301));
}

TEST(PageLayout, PagesCutAtWholeColumnsDownThenOver) {
  EXPECT_EQ(ColumnPixels(8.43), 64);
  EXPECT_EQ(ColumnPixels(2.75), 24);
  EXPECT_EQ(ColumnPixels(9.7), 72);
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  EXPECT_EQ(Pages(ws, GridOf(ws)).size(), 1u);  // an empty sheet is one empty page
  // 12 columns of 64 px (768 > 659 printable) and 100 rows of 20 px (2000 > 978).
  ws.Cells(100, 12).SetValue(QStringLiteral("x"));
  const auto pages = Pages(ws, GridOf(ws));
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[0].c1, 1);
  EXPECT_EQ(pages[0].c2, 10);
  EXPECT_EQ(pages[0].r1, 1);
  EXPECT_EQ(pages[1].r1, pages[0].r2 + 1);
  EXPECT_EQ(pages[1].c1, 1);
  EXPECT_EQ(pages[3].c1, 11);
  EXPECT_EQ(pages[5].r2, 100);
}

// A row of 100 lines (2000 px) between two short ones: it begins on the first
// page after the title, runs on over the next, cut only between its lines,
// and the row after it follows on the last.
TEST(PageLayout, ARowTallerThanAPageRunsOnCutBetweenLines) {
  Workbook wb;
  Worksheet& ws = wb.AddWorksheet();
  ws.Cells(1, 1).SetValue(QStringLiteral("title"));
  QStringList lines;
  for (int i = 0; i < 100; ++i) lines << QString::number(i);
  ws.Cells(2, 1).SetValue(lines.join(QLatin1Char('\n')));
  ws.Cells(3, 1).SetValue(QStringLiteral("after"));
  const SheetGrid grid = GridOf(ws);
  const double line = RowPixels(Worksheet::LineHeight(11));
  ASSERT_EQ(ws.RowLineHeight(2), Worksheet::LineHeight(11));
  ASSERT_EQ(grid.y[3] - grid.y[2], 100 * line);
  const PaperGeometry paper;
  const auto pages = Pages(ws, grid, paper);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].r1, 1);
  EXPECT_EQ(pages[0].top, 0);
  EXPECT_EQ(pages[2].r2, 3);
  EXPECT_EQ(pages[2].bottom, grid.y[4]);
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_LE(pages[i].bottom - pages[i].top, paper.PrintableHeight()) << i;
    EXPECT_EQ(pages[i].scale, 1);
    if (i == 0) {
      EXPECT_GT(pages[0].bottom - pages[0].top, paper.PrintableHeight() - line);  // the row begins after the title
      continue;
    }
    EXPECT_EQ(pages[i].top, pages[i - 1].bottom) << i;
    EXPECT_EQ(pages[i].r1, 2) << i;
    const double intoRow = (pages[i].top - grid.y[2]) / line;
    EXPECT_EQ(intoRow, std::floor(intoRow)) << i;  // between two lines
    if (i + 1 < pages.size()) {
      EXPECT_GT(pages[i].bottom - pages[i].top, paper.PrintableHeight() - line) << i;  // filled
    }
  }
  // A column wider than the page is drawn smaller on pages of its own.
  ws.SetColumnWidth(2, 200);
  ws.Cells(1, 2).SetValue(QStringLiteral("wide"));
  const auto wide = Pages(ws, GridOf(ws), paper);
  ASSERT_EQ(wide.size(), 6u);
  EXPECT_EQ(wide[0].scale, 1);
  EXPECT_EQ(wide[3].c1, 2);
  EXPECT_DOUBLE_EQ(wide[3].scale, paper.PrintableWidth() / ColumnPixels(200));
}

}  // namespace
}  // namespace kb::sheet
