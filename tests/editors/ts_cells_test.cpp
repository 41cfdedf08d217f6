// The time-cell grids: the widget-free cell model and the dialog over it.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>

#include "editors/selectTs.h"
#include "editors/ts_cells.h"
#include "editors_support.h"
#include "model/ts_string.h"

namespace kb {
namespace {

using Target = TsCells::Target;

// Gives n separators, the text of n + 1 empty fields. Bars(13) is the 14 cells of two periods
// times seven weekdays.
QString Bars(int n) { return QString(n, u'|'); }

// --- loading and 确定 on the model ---

struct LoadCase {
  const char* name;
  QString in;
  // Loading pads a short text and cuts a long one to 14 fields. The result is empty only when
  // every field is empty, so a field holding a name keeps the text.
  QString out;  // Result() without any click
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class TsCellsLoad : public ::testing::TestWithParam<LoadCase> {};

// With two periods, "1|" loads as field 0 marked plus 13 empty fields. The input "1" + Bars(20) +
// "1" has 22 fields; it is cut to 14, so the trailing 1 is lost and the result is "1" + Bars(13).
TEST_P(TsCellsLoad, ResizesToTheGridAndGivesEmptyForNothingMarked) {
  TsCells c;
  c.Load(GetParam().in, 2);
  EXPECT_EQ(c.Count(), 14);
  EXPECT_EQ(c.Result(), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TsCellsLoad,
    ::testing::Values(LoadCase{"Empty", QString(), QString()},
                      LoadCase{"AllBarsNoMark", Bars(13), QString()},
                      LoadCase{"ShortIsPadded", QStringLiteral("1|"), QStringLiteral("1") + Bars(13)},
                      LoadCase{"LongIsCut", QStringLiteral("1") + Bars(20) + QStringLiteral("1"),
                               QStringLiteral("1") + Bars(13)},
                      LoadCase{"NameKept", QStringLiteral("||Aldren"), QStringLiteral("||Aldren") + Bars(11)}),
    test::CaseName());

// --- clicks ---

struct ClickCase {
  const char* name;
  // The text loaded with two periods, so index = period * 7 + weekday. For example, index 8 is
  // period 1, Monday.
  QString in;                // 2 periods
  Target target;
  int index;
  Qt::MouseButton button;
  // Click returns true when it changed the cells. It returns false when it only opened the menu,
  // and then Result must equal the text before the click.
  bool toggles;
  QString out;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class TsCellsClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(TsCellsClick, TogglesByTheFirstCellOrOpensTheMenu) {
  const ClickCase& k = GetParam();
  TsCells c;
  c.Load(k.in, 2);
  const QString before = c.Result();
  EXPECT_EQ(c.Click(k.target, k.index, k.button), k.toggles);
  EXPECT_EQ(c.Result(), k.toggles ? k.out : before);
}

// kRow0Sunday marks only period 0, Sunday (field 0). kRow0All marks all seven weekdays of period 0
// (fields 0 to 6).
const QString kRow0Sunday = QStringLiteral("1") + Bars(13);
const QString kRow0All = QStringLiteral("1|1|1|1|1|1|1") + Bars(7);

// A left click on a cell flips it, and a cell holding a name is emptied rather than marked. A
// period header follows its Sunday cell: "|1" has Sunday empty, so all seven are marked. A weekday
// header follows its first-period cell, so column 6 covers fields 6 and 13. The right button opens
// the menu everywhere; the middle button opens it on cells and weekdays but toggles a period.
INSTANTIATE_TEST_SUITE_P(
    Cases, TsCellsClick,
    ::testing::Values(
        ClickCase{"EmptyCellMarks", QString(), Target::Cell, 8, Qt::LeftButton, true, Bars(8) + "1" + Bars(5)},
        ClickCase{"MarkedCellEmpties", kRow0Sunday, Target::Cell, 0, Qt::LeftButton, true, QString()},
        ClickCase{"NameEmptiesNotMarks", QStringLiteral("Aldren"), Target::Cell, 0, Qt::LeftButton, true, QString()},
        ClickCase{"CellRightOpensMenu", QString(), Target::Cell, 0, Qt::RightButton, false, {}},
        ClickCase{"CellMiddleOpensMenu", QString(), Target::Cell, 0, Qt::MiddleButton, false, {}},
        ClickCase{"RowBySundayCellClears", kRow0Sunday, Target::Period, 0, Qt::LeftButton, true, QString()},
        ClickCase{"RowEmptySundayMarksAll", QStringLiteral("|1"), Target::Period, 0, Qt::LeftButton, true, kRow0All},
        ClickCase{"RowMiddleToggles", QString(), Target::Period, 0, Qt::MiddleButton, true, kRow0All},
        ClickCase{"RowRightOpensMenu", QString(), Target::Period, 0, Qt::RightButton, false, {}},
        ClickCase{"ColumnMarks", QString(), Target::Weekday, 6, Qt::LeftButton, true,
                  Bars(6) + "1" + Bars(7) + "1"},
        ClickCase{"ColumnByFirstPeriodClears", Bars(6) + "1", Target::Weekday, 6, Qt::LeftButton, true, QString()},
        ClickCase{"ColumnMiddleOpensMenu", QString(), Target::Weekday, 2, Qt::MiddleButton, false, {}}),
    test::CaseName());

// With three periods, a right click on weekday 1 selects fields 1, 8 and 15, and Forbid marks them
// and reports each one. The later right click on cell 8 narrows the selection to that cell alone,
// so Allow clears 8 and leaves 15 marked.
TEST(TsCellsMenu, ActsOnTheCellsOfTheLastClick) {
  TsCells c;
  c.Load(QString(), 3);
  EXPECT_FALSE(c.Click(Target::Weekday, 1, Qt::RightButton));
  EXPECT_EQ(c.SelKsDay(), (std::vector<int>{1, 8, 15}));
  std::vector<int> changed;
  c.Forbid(&changed);
  EXPECT_EQ(changed, (std::vector<int>{1, 8, 15}));
  EXPECT_TRUE(c.Marked(8));
  EXPECT_FALSE(c.Click(Target::Cell, 8, Qt::RightButton));
  c.Allow();
  EXPECT_FALSE(c.Marked(8));
  EXPECT_TRUE(c.Marked(15));
}

// --- the dialog ---

struct SelectTsFixture : ::testing::Test {
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
  }
  // DayKs periods times seven weekdays. This is the field count that the dialog's text is cut or
  // padded to.
  int Cells() const { return d.DayKs * 7; }
  Document d;
  test::ScriptedPrompt prompt;
};

// Fields 0 and 3 of "1|Aldren||1" hold 1 and draw as × in row 0. Field 1 holds a name and draws
// empty.
TEST_F(SelectTsFixture, LoadsDrawsOnlyOnesAndAllSevenWeekdays) {
  selectTs dlg(d);
  dlg.TsString = QStringLiteral("1|Aldren||1");
  dlg.Load();
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("不能上课的特殊安排"));
  CellGrid& g = *dlg.Grid();
  EXPECT_EQ(g.Rows(), d.DayKs);
  EXPECT_EQ(g.ColumnHeader(0), QStringLiteral("星期日"));
  EXPECT_EQ(g.ColumnHeader(6), QStringLiteral("星期六"));
  EXPECT_EQ(g.RowHeader(0), d.Ks[0].Name);
  EXPECT_EQ(g.CellAt(0, 0).text, QStringLiteral("×"));
  EXPECT_TRUE(g.CellAt(0, 1).text.isEmpty()) << "a name shows as an empty cell";
  EXPECT_EQ(g.CellAt(0, 3).text, QStringLiteral("×"));
}

// Trace of the clicks. Cell (1, 2) marks field 9. Column 6 marks p * 7 + 6 for every period. The
// middle click on row 0 marks fields 0 to 6, since its Sunday is empty. Clicking (0, 6) unmarks
// field 6 again. So 确定 gives fields 0 to 5, field 9, and weekday 6 of each period from 1 up.
TEST_F(SelectTsFixture, ClicksThroughTheGridThenOkReturnsTheText) {
  selectTs dlg(d);
  dlg.TsString = QString();
  dlg.Load();
  CellGrid& g = *dlg.Grid();
  test::ClickCell(g, 1, 2);
  EXPECT_EQ(g.CellAt(1, 2).text, QStringLiteral("×"));
  test::ClickColumnHeader(g, 6);
  test::ClickRowHeader(g, 0, Qt::MiddleButton);  // its Sunday cell is empty: all seven marked
  test::ClickCell(g, 0, 6);  // marked: now emptied
  dlg.Command1_Click();
  // Starts from the split of an empty text into Cells() fields and sets the marked ones to 1.
  // Joining with '|' must then equal the dialog's text.
  QStringList want = SplitTs(QString(), Cells());
  for (int k = 0; k < 6; ++k) want[k] = QStringLiteral("1");
  want[9] = QStringLiteral("1");
  for (int p = 1; p < d.DayKs; ++p) want[p * 7 + 6] = QStringLiteral("1");
  EXPECT_EQ(dlg.TsString, want.join(u'|'));
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// Loading cuts the trailing 1, so field 0 is the only mark and one click on (0, 0) empties the
// grid. Cancel (Command2) leaves the input as it was. 确定 (Command1) on the emptied grid gives the
// empty text.
TEST_F(SelectTsFixture, ClearingEveryCellGivesEmptyAndCancelKeepsALongInput) {
  selectTs dlg(d);
  const QString long1 = QStringLiteral("1") + Bars(Cells() + 5) + QStringLiteral("1");
  dlg.TsString = long1;
  dlg.Load();
  test::ClickCell(*dlg.Grid(), 0, 0);
  dlg.Command2_Click();
  EXPECT_EQ(dlg.TsString, long1);
  dlg.Load();
  test::ClickCell(*dlg.Grid(), 0, 0);
  dlg.Command1_Click();
  EXPECT_EQ(dlg.TsString, QString());
}

// goORca set before Load draws marks with √ instead of ×. The right click on weekday 3 selects
// that column, so Menu_R_No_Click marks (2, 3). Closing the window empties goORca, so the next
// Load draws × again.
TEST_F(SelectTsFixture, MenuOnRightClickAndTheMarkResetsOnEveryClose) {
  selectTs dlg(d);
  dlg.TsString = QString();
  dlg.goORca = QStringLiteral("√");
  dlg.Load();
  dlg.setWindowTitle(QStringLiteral("请选择大课的上课时间"));
  dlg.show();
  test::ClickColumnHeader(*dlg.Grid(), 3, Qt::RightButton);
  dlg.Menu_R_No_Click();
  EXPECT_EQ(dlg.Grid()->CellAt(2, 3).text, QStringLiteral("√"));
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("请选择大课的上课时间"));
  dlg.close();  // the window's close button
  EXPECT_TRUE(dlg.goORca.isEmpty());
  EXPECT_TRUE(dlg.TsString.isEmpty()) << "closing keeps the input";
  dlg.TsString = QStringLiteral("1");
  dlg.Load();
  EXPECT_EQ(dlg.Grid()->CellAt(0, 0).text, QStringLiteral("×"));
}

}  // namespace
}  // namespace kb
