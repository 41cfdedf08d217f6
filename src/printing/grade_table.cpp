/*
 * Builds grade and whole-school tables. MakeLjKb collects the classes of one grade, or of every
 * grade in Lj order, then fills two head rows (day names, then period names) and one row per
 * class. FormatLjTable styles the written block, choosing column width and orientation from
 * WideGradeLayout and from which cells hold several lines.
 */
#include "printing/grade_table.h"

#include "platform/numbers.h"
#include "printing/block_frame.h"
#include "printing/cell_texts.h"

namespace kb {

using namespace sheet;

namespace {
int Periods(const Document& d) { return d.WeekDays * d.DayKs; }

// The classes of grade g in list order.
std::vector<int> ClassesOf(const Document& d, int g) {
  std::vector<int> out;
  const QString& name = d.Lj[static_cast<size_t>(g)].Name;
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    if (d.Ban[b].LjName == name) out.push_back(static_cast<int>(b));
  }
  return out;
}
}  // namespace

bool IsWholeSchool(const Document& d, int lj) { return lj >= static_cast<int>(d.Lj.size()); }

bool WideGradeLayout(const Document& d) {
  // Missing characters read as 0, as does a text that is no number.
  return Val(d.PrintOptStr.mid(4, 2)) != 0;
}

// The whole school starts one column later, which leaves column A for the grade names
// FormatLjTable merges there.
int LjFirstColumn(const Document& d, int lj) { return IsWholeSchool(d, lj) ? 2 : 1; }
int LjLastColumn(const Document& d) { return Periods(d) + 2; }

int MakeLjKb(const Document& d, KbData& kbData, int lj, int kblr) {
  std::vector<int> classes;
  for (int g = 0; g < static_cast<int>(d.Lj.size()); ++g) {
    // Classes go in grade order, the order FormatLjTable relies on when it merges each grade's
    // name over its rows.
    if (IsWholeSchool(d, lj) || g == lj) {
      const std::vector<int> some = ClassesOf(d, g);
      classes.insert(classes.end(), some.begin(), some.end());
    }
  }
  kbData = EmptyKbData(static_cast<int>(classes.size()) + 2, Periods(d) + 2);
  for (int i = 0; i < d.WeekDays; ++i) {
    // Each day's name sits over its first period column: with DayKs 7, day 1 is at column 8 and
    // its periods fill columns 8 to 14.
    kbData[0][static_cast<size_t>(i * d.DayKs) + 1] = WeekdayName(d, d.StartWeekDay + i);
    for (int p = 0; p < d.DayKs; ++p)
      kbData[1][static_cast<size_t>(i * d.DayKs + p) + 1] = p < static_cast<int>(d.Ks.size()) ? d.Ks[static_cast<size_t>(p)].Name : QString();
  }
  for (size_t r = 0; r < classes.size(); ++r) {
    const int b = classes[r];
    auto& row = kbData[r + 2];
    row[0] = d.Ban[static_cast<size_t>(b)].Name;
    for (int i = 0; i < d.WeekDays; ++i) {
      for (int p = 0; p < d.DayKs; ++p)
        row[static_cast<size_t>(i * d.DayKs + p) + 1] = GetBanKbStr(d, b, p * 7 + d.StartWeekDay + i, kblr, BanTable::Lj);
    }
  }
  return static_cast<int>(classes.size()) + 2;
}

void FormatLjTable(const Document& d, Worksheet& ws, int lj, int H, int L, PrintProgress& progress) {
  const int F = LjFirstColumn(d, lj);
  const int c1 = LjLastColumn(d);
  const bool wide = WideGradeLayout(d);
  FrameTitle(ws, H - 1, c1);
  if (L >= H + 2) ws.Area(H + 2, F + 1, L, c1).SetFontSize(10);
  if (wide) {
    if (L >= H + 1) ws.Area(H + 1, 1, L, c1).SetOrientation(kOrientHorizontal);
    ws.ColumnRange(1, c1).SetColumnWidth(5.63);
  } else {
    ws.ColumnRange(1, c1).SetColumnWidth(2.75);
  }
  // Merges each day's name cell over its DayKs period columns, which start one column right of F,
  // where the class names sit.
  for (int i = 0; i < d.WeekDays && d.DayKs > 0; ++i) ws.Area(H, F + i * d.DayKs + 1, H, F + (i + 1) * d.DayKs).Merge();
  Range all = ws.Area(H, 1, L, c1);
  all.SetHorizontalAlignment(kAlignCenter);
  all.SetVerticalAlignment(kAlignCenter);
  all.SetBorders(kLineContinuous);
  if (IsWholeSchool(d, lj)) {
    // Class rows begin two rows below the header; a grade without classes adds no rows and gets no
    // label.
    int r = H + 2;
    for (int g = 0; g < static_cast<int>(d.Lj.size()); ++g) {
      const int first = r;
      r += static_cast<int>(ClassesOf(d, g).size());
      if (r > first) {
        ws.Cells(first, 1).SetValue(d.Lj[static_cast<size_t>(g)].Name);
        ws.Area(first, 1, r - 1, 1).Merge();
      }
    }
  }
  progress.Show(QStringLiteral("正在对课表进行格式设置..."));
  if (!wide) {
    // Cells of several lines read horizontally in a wider column.
    for (int r = H; r <= L; ++r) {
      for (int c = F; c <= c1; ++c) {
        const Cell* cell = ws.Find(r, c);
        // Only text cells are checked; a cell holding a line break gets horizontal text, and its
        // column widens to the wide layout's 5.63.
        if (cell && cell->value.type == CellValue::Type::Text && cell->value.text.contains(kCrLf)) {
          ws.Cells(r, c).SetOrientation(kOrientHorizontal);
          ws.ColumnRange(c, c).SetColumnWidth(5.63);
        }
      }
    }
  }
}

}  // namespace kb
