// The grade and whole-school table without a window: columns, heads, lines,
// paging and the cell texts, on the small school with a third class and a
// second grade.
#include <gtest/gtest.h>

#include "fixtures/case_names.h"
#include "fixtures/small_school.h"
#include "model/slots.h"
#include "views/grade_table.h"

namespace kb {
namespace {

using namespace kb::small;

constexpr int kC = 2;  // 一年级三班
constexpr int kD = 3;  // 二年级一班

// Width (twips) that lays out exactly `columns` columns.
constexpr int WidthFor(int columns) { return 1560 + 840 * columns; }

// The small school with 一年级 holding three classes and 二年级 one; an empty
// grade 三年级.
void MakeGradeSchool(Document& d) {
  MakeSmallSchool(d);
  BanRec third = d.Ban[kB];
  third.Name = QStringLiteral("三班");
  BanRec other = d.Ban[kB];
  other.LjName = QStringLiteral("二年级");
  other.Name = QStringLiteral("一班");
  for (BanSlot& c : third.Kb) c.Ban = kC;
  for (BanSlot& c : other.Kb) c.Ban = kD;
  d.Ban.push_back(third);
  d.Ban.push_back(other);
  d.Lj.push_back(LjRec{QStringLiteral("二年级"), QStringLiteral("二.")});
  d.Lj.push_back(LjRec{QStringLiteral("三年级"), QStringLiteral("三.")});
  d.SchoolName = QStringLiteral("实验中学");
}

QStringList Shown(const std::vector<GridText>& v) {
  QStringList out;
  for (const GridText& t : v)
    if (t.Visible) out << t.Caption;
  return out;
}

struct LayoutCase {
  const char* name;
  int lj, start, days, columns, StartL;
  int colNum, startAfter, laidOut;
  QStringList weekdays, classes;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class GradeLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GradeLayout, ColumnsHeadsAndPaging) {
  const LayoutCase& c = GetParam();
  Document d;
  MakeGradeSchool(d);
  d.StartWeekDay = c.start;
  d.WeekDays = c.days;
  GradeTable t;
  t.st.lj = c.lj;
  t.st.StartL = c.StartL;
  t.ReWrite(d, c.columns < 0 ? 2399 : WidthFor(c.columns));
  EXPECT_EQ(t.ColNum, c.colNum);
  EXPECT_EQ(t.st.StartL, c.startAfter);
  EXPECT_EQ(t.Columns(), c.laidOut);
  EXPECT_EQ(Shown(t.Surface.LabXQ), c.weekdays);
  EXPECT_EQ(Shown(t.Surface.LabBan), c.classes);
  // Every filled column has one cell per period, mapped to its class and slot.
  int cells = 0;
  for (int i = 0; i < t.CellCount(); ++i) cells += t.Cell(i).Visible;
  EXPECT_EQ(cells, c.classes.size() * d.DayKs);
}

const QString k1 = QStringLiteral("一班"), k2 = QStringLiteral("二班"), k3 = QStringLiteral("三班");
const QString mon = QStringLiteral("星期一"), tue = QStringLiteral("星期二"), wed = QStringLiteral("星期三"),
              thu = QStringLiteral("星期四"), fri = QStringLiteral("星期五"), sat = QStringLiteral("星期六");

INSTANTIATE_TEST_SUITE_P(
    Table, GradeLayout,
    ::testing::Values(
        LayoutCase{"grade of three classes Monday to Friday", 0, 1, 5, 7, 0, 15, 0, 7, {mon, tue, wed},
                   {k1, k2, k3, k1, k2, k3, k1}},
        // Days 3 to 8 are asked for; the table stops at Saturday.
        LayoutCase{"from Wednesday six days stops at Saturday", 0, 3, 6, 20, 0, 18, 0, 20, {wed, thu, fri, sat},
                   {k1, k2, k3, k1, k2, k3, k1, k2, k3, k1, k2, k3}},
        LayoutCase{"scrolled into the middle of a day", 0, 1, 5, 4, 4, 15, 4, 4, {wed}, {k2, k3, k1, k2}},
        LayoutCase{"whole school in grade order", -1, 1, 2, 10, 0, 8, 0, 10, {mon, tue},
                   {k1, k2, k3, k1, k1, k2, k3, k1}},
        LayoutCase{"unknown grade shows the whole school", 9, 1, 1, 10, 0, 4, 0, 10, {mon}, {k1, k2, k3, k1}},
        LayoutCase{"grade without classes", 2, 1, 5, 5, 0, 0, 0, 5, {}, {}},
        LayoutCase{"too narrow for one column", 0, 1, 5, -1, 0, 15, 0, 0, {}, {}},
        LayoutCase{"scroll position past a smaller table", 1, 1, 5, 3, 12, 5, 5, 3, {}, {}}),
    test::NameFrom<&LayoutCase::name>{});

TEST(GradeLayout, SchoolHasThreeHeadRowsAndGradeNamesPerGradeAndDay) {
  Document d;
  MakeGradeSchool(d);
  d.WeekDays = 2;
  GradeTable t;
  t.ReWrite(d, WidthFor(10));
  EXPECT_EQ(t.Title, QStringLiteral("实验中学的总课表"));
  EXPECT_EQ(t.HeadY(), 480 + 3 * 360);
  EXPECT_EQ(t.BanList, (std::vector<int>{kA, kB, kC, kD}));
  EXPECT_EQ(Shown(t.Surface.LabLJ),
            (QStringList{QStringLiteral("一年级"), QStringLiteral("二年级"), QStringLiteral("一年级"), QStringLiteral("二年级")}));
  // A new grade's left line reaches the grade line, a new day's the top line,
  // and the table's last column closes at the top line.
  EXPECT_EQ(t.Surface.LineL[3 + 2].Line.y1(), t.GradeY());  // left of column 3, 二年级
  EXPECT_EQ(t.Surface.LineL[3 + 3].Line.y1(), 480);         // left of column 4, Tuesday
  EXPECT_EQ(t.Surface.LineL[3 + 0].Line.y1(), t.ClassY());
  EXPECT_EQ(t.Surface.LineL[3 + 7].Line.y1(), 480);         // right of the last column
  EXPECT_EQ(t.Surface.LineL[3 + 8].Line.y1(), t.ClassY());  // laid out, empty
  // The cell of period 2, column 5 (Tuesday, 一年级二班).
  EXPECT_EQ(t.CellMap[static_cast<size_t>(2 + 5 * d.DayKs)], std::make_pair(kB, Slot(2, 2)));
}

TEST(GradeLayout, GradeHasTwoHeadRowsAndScrollingKeepsDayLines) {
  Document d;
  MakeGradeSchool(d);
  GradeTable t;
  t.st.lj = 0;
  t.st.StartL = 4;
  t.ReWrite(d, WidthFor(4));
  EXPECT_EQ(t.Title, QStringLiteral("一年级的课表"));
  EXPECT_EQ(t.HeadY(), 480 + 2 * 360);
  EXPECT_TRUE(Shown(t.Surface.LabLJ).isEmpty());
  // Columns 4..7: Tuesday 二班 三班, Wednesday 一班 二班: no name over the
  // first, the Wednesday line up to the top.
  EXPECT_FALSE(t.Surface.LabXQ[0].Visible);
  EXPECT_TRUE(t.Surface.LabXQ[2].Visible);
  EXPECT_EQ(t.Surface.LineL[3 + 1].Line.y1(), 480);
  EXPECT_EQ(t.Surface.LineL[3 + 0].Line.y1(), t.ClassY());
}

TEST(GradeLayout, HalfDayChangeThickensTheLineAboveIt) {
  Document d;
  MakeGradeSchool(d);
  for (int p = 0; p < d.DayKs; ++p) d.Ks[static_cast<size_t>(p)].Type = p >= 2 ? 1 : 0;
  GradeTable t;
  t.st.lj = 0;
  t.ReWrite(d, WidthFor(3));
  const GridLine& above = t.Surface.LineT[4 + 1];  // under period 1, above period 2
  EXPECT_EQ(above.Width, 2);
  EXPECT_EQ(above.Line.x1(), 240);
  EXPECT_EQ(t.Surface.LineT[4 + 0].Width, 1);
  EXPECT_EQ(t.Surface.LineT[4 + 0].Line.x1(), 600);
  ASSERT_TRUE(t.Surface.Label3[1].Visible);
  EXPECT_EQ(t.Surface.Label3[1].Caption, QStringLiteral("下   午"));
  EXPECT_EQ(t.Surface.Label3[1].Rect.top(), t.RowY[1] + 120);

  for (KsRec& k : d.Ks) k.Type = 0;
  t.ReWrite(d, WidthFor(3));
  EXPECT_FALSE(t.Surface.Label3[1].Visible);
  EXPECT_TRUE(t.Surface.Label3[0].Visible);
  EXPECT_EQ(t.Surface.LineT[4 + 1].Width, 1);
}

TEST(GradeLayout, ShrinkingHidesWhatALargerLayoutLeft) {
  Document d;
  MakeGradeSchool(d);
  GradeTable t;
  t.st.lj = 0;
  t.ReWrite(d, WidthFor(9));
  t.ReWrite(d, WidthFor(2));
  int lines = 0;
  for (size_t i = 3; i < t.Surface.LineL.size(); ++i) lines += t.Surface.LineL[i].Visible;
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(Shown(t.Surface.LabBan), (QStringList{k1, k2}));
}

// --- texts ---

struct TextCase {
  const char* name;
  int zou, lr;
  QString text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class GradeTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(GradeTexts, CellCaption) {
  Document d;
  MakeGradeSchool(d);
  // Monday period 0 of 一班: 语文 in week 1, 数学 in week 2; period 1 empty.
  Put(d, kA, Slot(0, 1, 0), QStringLiteral("语文"));
  Put(d, kA, Slot(0, 1, 1), QStringLiteral("数学"));
  GradeTable t;
  t.st.lj = 0;
  t.st.DispZou = GetParam().zou;
  t.st.DispLR = GetParam().lr;
  t.ReWrite(d, WidthFor(1));
  EXPECT_EQ(t.Cell(0).Caption, GetParam().text);
  EXPECT_EQ(t.CellMap[0], std::make_pair(kA, Slot(0, 1, std::max(std::min(GetParam().zou, 2) - 1, 0))));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GradeTexts,
    ::testing::Values(TextCase{"all weeks subject", 0, 0, QStringLiteral("...")},
                      TextCase{"all weeks teacher", 0, 1, QStringLiteral("...")},
                      TextCase{"all weeks room", 0, 2, QString()},
                      TextCase{"all weeks initials of week 0", 0, 3, QStringLiteral("语 张")},
                      TextCase{"all weeks preset", 0, 4, QStringLiteral("自动")},
                      TextCase{"week 1 subject", 1, 0, QStringLiteral("语文")},
                      TextCase{"week 2 teacher", 2, 1, QStringLiteral("李老师")},
                      TextCase{"week 2 initials", 2, 3, QStringLiteral("数 李")},
                      TextCase{"week past the cycle shows the last", 5, 0, QStringLiteral("数学")},
                      TextCase{"week 1 preset", 1, 4, QStringLiteral("自动")}),
    test::NameFrom<&TextCase::name>{});

TEST(GradeTexts, EmptyCellInitialsAreOneBlankAndOneWeekNeverFolds) {
  Document d;
  MakeGradeSchool(d);
  EXPECT_EQ(GradeWeekText(d, 3, kA, Slot(1, 1)), QStringLiteral(" "));
  EXPECT_EQ(GradeAllZouText(d, 3, kA, Slot(1, 1)), QStringLiteral(" "));
  EXPECT_EQ(GradeWeekText(d, 0, kA, Slot(1, 1)), QString());
  Put(d, kA, Slot(0, 1, 0), QStringLiteral("语文"));
  Put(d, kA, Slot(0, 1, 1), QStringLiteral("数学"));
  d.WeekNum = 1;
  EXPECT_EQ(GradeAllZouText(d, 0, kA, Slot(0, 1, 0)), QStringLiteral("语文"));
}

}  // namespace
}  // namespace kb
