#pragma once
// The grade and whole-school table without its widgets: which classes stand in
// which columns, the layout of lines, heads and cells for a given width, and
// what each cell shows. The table runs day by day, each day holding every class
// of the table; only the columns that fit are laid out, the scroll position
// choosing the first. Widget-free; the grade grid paints its surface.
#include <QPoint>
#include <utility>
#include <vector>

#include "model/document.h"
#include "views/grid_surface.h"

namespace kb {

struct GradeGridState {
  int lj = -1;      // the grade shown (index into Lj); -1 or no grade: the whole school
  int StartL = 0;   // first table column shown, the scroll position
  int DispZou = 0;  // 0 every week folded into one cell, k >= 1 week k of the cycle
  int DispLR = 0;   // 0 subject, 1 teacher, 2 classroom, 3 initials, 4 preset
};

// The classes of the table in column order: for the school every grade in Lj
// order with its classes in Ban order (a class of no grade has no column); for
// grade lj its classes in Ban order.
std::vector<int> GradeBanList(const Document& d, int lj);

// The caption of class ban at slot njs in a week mode.
QString GradeWeekText(const Document& d, int DispLR, int ban, int njs);
// The caption of class ban at week-0 slot njs with every week folded: "..."
// when two neighbouring weeks disagree in the mode's field (in mode 3 the
// owning class, not the text), else week 0's text.
QString GradeAllZouText(const Document& d, int DispLR, int ban, int njs);

// Layout geometry, twips.
constexpr int kGradeTopY = 480;
constexpr int kGradeRowH = 360;
constexpr int kGradeColW = 840;
constexpr int kGradeFirstColX = 1560;  // left line of the first data column

class GradeTable {
 public:
  GradeGridState st;
  QString Title;
  std::vector<int> BanList;
  int ColNum = 0;                              // WeekDays x classes: the scroll range
  std::vector<int> RowY;                       // y of the line under each period row
  std::vector<int> ColX;                       // x of the line right of each laid-out column
  std::vector<std::pair<int, int>> CellMap;    // per cell label (ban, njs); (-1, -1) unfilled
  int Width = 0;                               // Picture1's width the layout was made for
  // Lines: LineT 0 top, 1 grade, 2 class, 3 head, 4 + p under period p;
  // LineL 0 left border, 1 period names' left, 2 first data column's left,
  // 3 + i right of column i; Line1 the corner's two diagonals. Label2 the corner
  // captions "班级", "时间", "科目"; Label3 the half-day captions; LabJS the
  // period names; LabXQ, LabLJ, LabBan the weekday, grade and class heads;
  // PlainCells the cell labels (label p + i x DayKs: period p, column i);
  // LabMove the drag ghost.
  GridSurface Surface;

  GradeTable();

  // The grade line's y: under the top line for the school, on it for a grade.
  int GradeY() const { return IsSchool() ? kGradeTopY + kGradeRowH : kGradeTopY; }
  int ClassY() const { return GradeY() + kGradeRowH; }
  int HeadY() const { return ClassY() + kGradeRowH; }
  bool IsSchool() const { return school_; }
  // The y of the table's bottom line for the document and st.lj, without a
  // layout.
  int Bottom(const Document& d) const;
  int Columns() const { return static_cast<int>(ColX.size()); }

  // Lays the table out for the document, st.lj and width (twips), lowers a
  // StartL past ColNum, then fills it (WriteCells).
  void ReWrite(const Document& d, int width);
  // Every head and cell from st.StartL on, texts and white backgrounds.
  void WriteCells(const Document& d);

  // Weekday of table column c (may pass Saturday when days stop there).
  int ColumnDay(const Document& d, int c) const;
  // Table column c exists: a school day no later than Saturday.
  bool HasColumn(const Document& d, int c) const;
  // The slot of period p, weekday day in the mode's week.
  int CellNjs(const Document& d, int p, int day) const;

  // A click on cell label i: every cell white, i the selected green, cells of
  // the same non-empty text light green, then the cells of i's class by
  // whether their lesson could exchange with i's in the week shown (week 0 with
  // every week folded). Changes nothing but the colours and ReasonStr.
  void ShowChange(Document& d, int i);

  // The visible cell label at a point (twips), -1 for none.
  int CellAt(QPoint twips) const;
  GridText& Cell(int i) { return Surface.PlainCells[static_cast<size_t>(i)]; }
  const GridText& Cell(int i) const { return Surface.PlainCells[static_cast<size_t>(i)]; }
  int CellCount() const { return static_cast<int>(Surface.PlainCells.size()); }
  GridText& Ghost() { return Surface.LabMove[0]; }
  const GridText& Ghost() const { return Surface.LabMove[0]; }

 private:
  bool school_ = true;
  int dayKs_ = 0;
};

}  // namespace kb
