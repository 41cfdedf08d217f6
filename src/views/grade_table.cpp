/*
 * Lays out and fills the grade timetable, or the whole school's when st.lj names no grade. Columns
 * are weekday × class and rows are periods. ReWrite sets the frame lines, heads and as many label
 * columns as fit the width, then calls WriteCells. WriteCells fills the columns from st.StartL and
 * records each label's class and slot in CellMap. ShowChange and CellAt read back those labels and
 * that map after a click.
 */
#include "views/grade_table.h"

#include <algorithm>

#include "engine/exchange.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "views/grid_colors.h"
#include "views/grid_texts.h"

namespace kb {

namespace {

constexpr int kLeftX = 240;       // the left border
constexpr int kNamesX = 600;      // the period-name column's left line
constexpr int kCellW = 615, kCellH = 225;
constexpr int kHeadW = 720, kHeadH = 255;


// Weeks a and b of a cell agree in the mode's field.
bool WeeksAgree(const Document& d, int DispLR, int ban, int a, int b) {
  // Compares the same class at two slots in the field the content mode shows.
  return CellFieldsAgree(d, DispLR, ban, a, ban, b);
}

template <typename T>
T& Item(std::vector<T>& v, int i) {
  // Grows `v` so that index i exists before returning it.
  EnsureItems(v, static_cast<size_t>(i) + 1);
  return v[static_cast<size_t>(i)];
}

void SetLine(std::vector<GridLine>& v, int i, int x1, int y1, int x2, int y2, int width) {
  GridLine& l = Item(v, i);
  l.Line = QLine(x1, y1, x2, y2);
  l.Width = width;
  l.Visible = true;
}

GridText Text(const QRect& r, const QString& caption) {
  GridText t;
  t.Rect = r;
  t.Caption = caption;
  t.Visible = false;
  return t;
}

template <typename T>
void HideAll(std::vector<T>& v) {
  for (T& x : v) x.Visible = false;
}

}  // namespace

// Lists classes grouped by grade, in the grade list's order. An out-of-range lj means every grade,
// and a class whose LjName matches no grade is left out.
std::vector<int> GradeBanList(const Document& d, int lj) {
  std::vector<int> list;
  auto addGrade = [&](const QString& name) {
    for (size_t b = 0; b < d.Ban.size(); ++b)
      if (d.Ban[b].LjName == name) list.push_back(static_cast<int>(b));
  };
  if (lj >= 0 && lj < static_cast<int>(d.Lj.size())) {
    addGrade(d.Lj[static_cast<size_t>(lj)].Name);
  } else {
    for (const LjRec& g : d.Lj) addGrade(g.Name);
  }
  return list;
}

QString GradeWeekText(const Document& d, int DispLR, int ban, int njs) {
  // Preset mode shows GetBanYs whether or not the slot has a lesson.
  if (DispLR == 4) return GetBanYs(d, ban, njs);
  const BanSlot* x = CellOf(d, ban, njs);
  switch (DispLR) {
    case 0:
      return x ? x->Km : QString();
    case 1:
      return x ? x->Tea : QString();
    case 2:
      return x ? x->Js : QString();
    case 3:
      // An empty cell still shows the blank between the two initials.
      return x ? FirstChar(x->Km) + QLatin1Char(' ') + FirstChar(x->Tea) : QStringLiteral(" ");
    default:
      return QString();
  }
}

QString GradeAllZouText(const Document& d, int DispLR, int ban, int njs) {
  // Compares each week with the next; for example, with WeekNum 3 and njs 6, slots 6–7 and 7–8 are
  // compared. Any difference gives "...". With one week or fewer there is no comparison, and the
  // first week's text is shown.
  for (int w = 0; w + 1 < d.WeekNum; ++w)
    if (!WeeksAgree(d, DispLR, ban, njs + w, njs + w + 1)) return QStringLiteral("...");
  return GradeWeekText(d, DispLR, ban, njs);
}

GradeTable::GradeTable() {
  // Only the height stays fixed; ReWrite replaces the width.
  Surface.Size = QSize(5415, 3135);
  Surface.LineT = {GridLine{}};
  Surface.LineL = {GridLine{}};
  Surface.Line1 = {GridLine{}, GridLine{}};
  Surface.Label2 = {Text(QRect(1080, 0, 495, kHeadH), QStringLiteral("班级")),
                    Text(QRect(360, 0, 495, kHeadH), QStringLiteral("时间")),
                    Text(QRect(480, 0, 495, kHeadH), QStringLiteral("科目"))};
  GridText am = Text(QRect(300, 0, 255, 615), QStringLiteral("上  午"));
  am.WordWrap = true;
  GridText pm = Text(QRect(300, 0, 255, 615), QStringLiteral("下   午"));
  pm.WordWrap = true;
  Surface.Label3 = {am, pm};
  GridText name = Text(QRect(kNamesX, 0, kGradeFirstColX - kNamesX, kHeadH), QString());
  name.Alignment = GridText::Centre;
  Surface.LabJS = {name};
  Surface.LabXQ = {Text(QRect(0, 0, kHeadW, kHeadH), QString())};
  Surface.LabLJ = {Text(QRect(0, 0, kHeadW, kHeadH), QString())};
  Surface.LabBan = {Text(QRect(0, 0, kHeadW, kHeadH), QString())};
  GridText cell = Text(QRect(0, 0, kCellW, kCellH), QString());
  cell.Alignment = GridText::Centre;
  Surface.PlainCells = {cell};
  GridText ghost = Text(QRect(0, 0, kCellW, kCellH), QString());
  ghost.Alignment = GridText::Centre;
  ghost.BackColor = 0xC00000;
  ghost.ForeColor = 0xC0FFFF;
  Surface.LabMove = {ghost};
}

// For example, with 4 classes, column 9 falls 9 / 4 = 2 days after StartWeekDay.
int GradeTable::ColumnDay(const Document& d, int c) const {
  const int n = static_cast<int>(BanList.size());
  return n > 0 ? d.StartWeekDay + c / n : d.StartWeekDay;
}

bool GradeTable::HasColumn(const Document& d, int c) const {
  const int n = static_cast<int>(BanList.size());
  // There are no columns when there are no classes, past WeekDays days, or past the seventh
  // weekday.
  if (n == 0 || c < 0 || c / n >= d.WeekDays) return false;
  const int day = ColumnDay(d, c);
  return day >= 0 && day <= 6;
}

int GradeTable::CellNjs(const Document& d, int p, int day) const {
  // DispZou 0 or below reads week 0; week k reads k − 1, capped by WeekDiv. For example, DispZou 3
  // with WeekDiv 2 gives min(3, 2) − 1 = 1.
  const int week = st.DispZou <= 0 ? 0 : std::max(std::min(st.DispZou, WeekDiv(d)) - 1, 0);
  return MakeNjs(d, p, day, week);
}

int GradeTable::Bottom(const Document& d) const {
  const bool school = st.lj < 0 || st.lj >= static_cast<int>(d.Lj.size());
  // The school view has an extra grade head row, so three head rows instead of two.
  const int headY = kGradeTopY + kGradeRowH * (school ? 3 : 2);
  return headY + kGradeRowH * std::max(d.DayKs, 0);
}

void GradeTable::ReWrite(const Document& d, int width) {
  Width = width;
  dayKs_ = std::max(d.DayKs, 0);
  RowY.assign(static_cast<size_t>(dayKs_), 0);
  school_ = st.lj < 0 || st.lj >= static_cast<int>(d.Lj.size());
  BanList = GradeBanList(d, school_ ? -1 : st.lj);
  Title = school_ ? d.SchoolName + QStringLiteral("的总课表")
                  : d.Lj[static_cast<size_t>(st.lj)].Name + QStringLiteral("的课表");
  // ColNum counts every logical column, not just those that fit the width; StartL scrolls through
  // them.
  ColNum = std::max(d.WeekDays, 0) * static_cast<int>(BanList.size());

  GridSurface& s = Surface;
  // Everything is hidden first, so lines and labels left over from a larger earlier layout are not
  // shown.
  for (auto* v : {&s.LineT, &s.LineL, &s.Line1}) HideAll(*v);
  for (auto* v : {&s.Label2, &s.Label3, &s.LabJS, &s.LabXQ, &s.LabLJ, &s.LabBan, &s.PlainCells, &s.LabMove})
    HideAll(*v);
  const int W = width;
  s.Size = QSize(std::max(W, 0), s.Size.height());

  // The heads: weekday, grade (school only) and class rows above the periods.
  SetLine(s.LineT, 0, kLeftX, kGradeTopY, W, kGradeTopY, 2);
  SetLine(s.LineT, 1, kLeftX, GradeY(), W, GradeY(), 2);
  SetLine(s.LineT, 2, kGradeFirstColX, ClassY(), W, ClassY(), 1);
  SetLine(s.LineT, 3, kLeftX, HeadY(), W, HeadY(), 2);
  // These two lines are the diagonals of the head corner above the period names.
  SetLine(s.Line1, 0, kLeftX, ClassY() - 100, kGradeFirstColX, HeadY(), 1);
  SetLine(s.Line1, 1, 720, GradeY(), kGradeFirstColX, HeadY(), 1);
  s.Label2[0].Rect.moveTop(GradeY() + 150);
  s.Label2[1].Rect.moveTop(ClassY() + 150);
  s.Label2[2].Rect.moveTop(GradeY() + 150);
  for (GridText& t : s.Label2) t.Visible = true;

  // The period rows; a change of half of the day thickens the line above it.
  int pmRow = -1;
  for (int p = 0; p < dayKs_; ++p) {
    const int top = HeadY() + kGradeRowH * p;
    RowY[static_cast<size_t>(p)] = top + kGradeRowH;
    GridText& name = Item(s.LabJS, p);
    name.Rect.moveTop(top + 120);
    name.Caption = p < static_cast<int>(d.Ks.size()) ? d.Ks[static_cast<size_t>(p)].Name : QString();
    name.Visible = true;
    SetLine(s.LineT, 4 + p, kNamesX, top + kGradeRowH, W, top + kGradeRowH, 1);
    // When the period type changes, the thin line that closed the previous row is redrawn thick
    // from the left border. pmRow keeps the last such change, which is where "下午" goes.
    if (p >= 1 && p < static_cast<int>(d.Ks.size()) && d.Ks[static_cast<size_t>(p)].Type != d.Ks[static_cast<size_t>(p - 1)].Type) {
      SetLine(s.LineT, 4 + p - 1, kLeftX, top, W, top, 2);
      pmRow = p;
    }
  }
  const int bottom = dayKs_ > 0 ? RowY.back() : HeadY();
  if (dayKs_ > 0) {
    // Thickens the closing line of the last period, replacing its thin line.
    SetLine(s.LineT, 4 + dayKs_ - 1, kLeftX, bottom, W, bottom, 2);
    s.Label3[0].Rect.moveTop(HeadY() + 120);
    s.Label3[0].Visible = true;
  }
  if (pmRow >= 0) {
    s.Label3[1].Rect.moveTop(HeadY() + kGradeRowH * pmRow + 120);
    s.Label3[1].Visible = true;
  }
  SetLine(s.LineL, 0, kLeftX, kGradeTopY, kLeftX, bottom, 2);
  SetLine(s.LineL, 1, kNamesX, HeadY(), kNamesX, bottom, 1);
  SetLine(s.LineL, 2, kGradeFirstColX, kGradeTopY, kGradeFirstColX, bottom, 2);

  // As many columns as fit in the width.
  ColX.clear();
  // Column i's right line is at kGradeFirstColX + (i + 1) × kGradeColW; only whole columns that
  // fit within W are made.
  for (int i = 0; kGradeFirstColX + kGradeColW * (i + 1) <= W; ++i) {
    const int x = kGradeFirstColX + kGradeColW * (i + 1);
    const int left = x - kGradeColW + 120;
    ColX.push_back(x);
    SetLine(s.LineL, 3 + i, x, ClassY(), x, bottom, 1);
    Item(s.LabXQ, i).Rect.moveTo(left, kGradeTopY + 120);
    Item(s.LabLJ, i).Rect.moveTo(left, GradeY() + 120);
    Item(s.LabBan, i).Rect.moveTo(left, ClassY() + 120);
    // Labels are stored column by column: period p of column i is label p + i × dayKs_.
    for (int p = 0; p < dayKs_; ++p) Item(s.PlainCells, p + i * dayKs_).Rect.moveTo(left, HeadY() + kGradeRowH * p + 80);
  }
  // (-1, -1) marks a label with no class or slot.
  CellMap.assign(s.PlainCells.size(), {-1, -1});
  st.StartL = std::clamp(st.StartL, 0, ColNum);
  WriteCells(d);
}

void GradeTable::WriteCells(const Document& d) {
  GridSurface& s = Surface;
  HideAll(s.PlainCells);
  HideAll(s.LabXQ);
  HideAll(s.LabLJ);
  HideAll(s.LabBan);
  // Reset on every write, so scrolling leaves no stale labels or map entries; resize also fills
  // any new entries with (-1, -1).
  std::fill(CellMap.begin(), CellMap.end(), std::pair<int, int>(-1, -1));
  CellMap.resize(s.PlainCells.size(), {-1, -1});
  for (int i = 0; i < Columns(); ++i) {
    // Every separator starts at the class row; day and grade changes raise some of them below.
    GridLine& l = s.LineL[static_cast<size_t>(3 + i)];
    l.Line.setP1(QPoint(l.Line.x1(), ClassY()));
    l.Width = 1;
  }
  const int n = static_cast<int>(BanList.size());
  QString prevDay, prevGrade;
  // The column before the window supplies the previous day and grade. For example, with 4 classes
  // and StartL 5, column 4 has the same day, so the first visible column hides its weekday head.
  if (st.StartL > 0 && HasColumn(d, st.StartL - 1)) {
    prevDay = d.XqName.value(ColumnDay(d, st.StartL - 1));
    prevGrade = d.Ban[static_cast<size_t>(BanList[static_cast<size_t>((st.StartL - 1) % n)])].LjName;
  }
  int last = -1;
  for (int i = 0; i < Columns(); ++i) {
    const int c = st.StartL + i;
    if (!HasColumn(d, c)) break;
    const int day = ColumnDay(d, c);
    const int k = BanList[static_cast<size_t>(c % n)];
    const BanRec& b = d.Ban[static_cast<size_t>(k)];
    GridText& xq = s.LabXQ[static_cast<size_t>(i)];
    GridText& lj = s.LabLJ[static_cast<size_t>(i)];
    GridText& ban = s.LabBan[static_cast<size_t>(i)];
    xq.Caption = d.XqName.value(day);
    lj.Caption = b.LjName;
    ban.Caption = b.Name;
    ban.Visible = true;
    // A weekday head shows only where the day changes, and a grade head, in the school view only,
    // where the day or grade changes.
    const bool newDay = xq.Caption != prevDay, newGrade = lj.Caption != prevGrade;
    xq.Visible = newDay;
    lj.Visible = school_ && (newDay || newGrade);
    if (i >= 1 && (newDay || newGrade)) {
      GridLine& left = s.LineL[static_cast<size_t>(3 + i - 1)];
      // Raises the separator on this column's left: to the top for a new day, or to the grade row
      // for a new grade.
      left.Line.setP1(QPoint(left.Line.x1(), newDay ? kGradeTopY : GradeY()));
    }
    for (int p = 0; p < dayKs_; ++p) {
      const int index = p + i * dayKs_;
      GridText& cell = s.PlainCells[static_cast<size_t>(index)];
      const int njs = CellNjs(d, p, day);
      cell.BackColor = kSurfaceWhite;
      cell.ForeColor = 0;
      cell.Visible = true;
      cell.Caption = st.DispZou == 0 ? GradeAllZouText(d, st.DispLR, k, njs) : GradeWeekText(d, st.DispLR, k, njs);
      CellMap[static_cast<size_t>(index)] = {k, njs};
    }
    prevDay = xq.Caption;
    prevGrade = lj.Caption;
    last = i;
  }
  // The right line of the last filled column reaches the top when no further column exists.
  if (last >= 0 && !HasColumn(d, st.StartL + last + 1)) {
    GridLine& right = s.LineL[static_cast<size_t>(3 + last)];
    right.Line.setP1(QPoint(right.Line.x1(), kGradeTopY));
  }
}

// The clicked cell gets the selected colour and cells with the same non-empty caption get
// kSameTextCell. For cells of the clicked class, CheckSwapKe then overrides that: 0 gives
// kAllowedCell and 30 gives kDisplacingCell, while other codes leave the colour as it is.
void GradeTable::ShowChange(Document& d, int i) {
  if (i < 0 || i >= CellCount()) return;
  const auto [b, s] = CellMap[static_cast<size_t>(i)];
  const QString caption = Cell(i).Caption;
  for (int j = 0; j < CellCount(); ++j) {
    GridText& cell = Cell(j);
    // Hidden cells are whitened too, before being skipped.
    cell.BackColor = kSurfaceWhite;
    if (!cell.Visible) continue;
    if (j == i) {
      cell.BackColor = kSelectedCell;
      continue;
    }
    if (!cell.Caption.isEmpty() && cell.Caption == caption) cell.BackColor = kSameTextCell;
    const auto [bj, sj] = CellMap[static_cast<size_t>(j)];
    if (b < 0 || bj != b) continue;
    const int code = CheckSwapKe(d, b, sj, s, -1, -1);
    if (code == 0) cell.BackColor = kAllowedCell;
    if (code == 30) cell.BackColor = kDisplacingCell;
  }
}

// Returns the first visible label whose rectangle contains the point, or -1.
int GradeTable::CellAt(QPoint at) const {
  for (int i = 0; i < CellCount(); ++i)
    if (Cell(i).Visible && Cell(i).Rect.contains(at)) return i;
  return -1;
}

}  // namespace kb
