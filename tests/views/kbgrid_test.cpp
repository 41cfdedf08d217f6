// The grid control and the class and teacher views: week and content buttons,
// the program's hooks, scrolling on a redraw, and grids on names that are no
// longer (or never were) in the lists.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include "fixtures/small_school.h"
#include "mainwin/ViewArea.h"
#include "mainwin/mainwin_support.h"
#include "model/cycle_shape.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "views/BanKB.h"
#include "views/TeaKB.h"

namespace kb {
namespace {

using namespace kb::small;

// isVisibleTo(Picture2) checks only up to the button bar, so the result does not depend on whether
// the top window is on screen.
QStringList ShownWeekButtons(const KBGrid& g) {
  QStringList out;
  for (int i = 0; i < g.ComZouCount(); ++i)
    if (g.ComZou(i)->isVisibleTo(g.Picture2())) out << g.ComZou(i)->text();
  return out;
}

// Returns the index of the single yellow button, -1 when there is none and -2 when there are two
// or more, so matching an expected index also proves the button is the only yellow one.
int YellowWeekButton(const KBGrid& g) {
  int found = -1;
  for (int i = 0; i < g.ComZouCount(); ++i)
    if (GridControl::IsYellow(g.ComZou(i))) found = found == -1 ? i : -2;
  return found;
}

int ShownCells(const KBGrid& g) {
  int n = 0;
  // A bool adds as 0 or 1.
  for (const GridCell& c : g.Surface().LabKB) n += c.Visible;
  return n;
}

struct GridFixture {
  // Members are built in the order they are declared, so app runs before ban and tea construct
  // their widgets.
  bool app = (test::App(), true);  // before the first widget
  Document d;
  test::ScriptedPrompt prompt;
  BanKB ban{d};
  TeaKB tea{d};
  GridFixture() {
    MakeSmallSchool(d);
    // Questions that the document asks, such as the one from SetWeekNum, take their answers from
    // prompt.answers.
    d.Asker = &prompt;
    ban.resize(700, 400);
    tea.resize(700, 400);
    // The view key is a prefix followed by a name: "Sba" keys a class and "Ste" a teacher, the
    // same form the tree sends in the Views test.
    ban.czStr = QStringLiteral("Sba一年级一班");
    ban.ReWrite();
    tea.czStr = QStringLiteral("Ste张老师");
    tea.ReWrite();
    ban.show();  // a hidden widget gets its resize events only when shown
    tea.show();
  }
  KBGrid& B() { return *ban.KBGrid1(); }
  KBGrid& T() { return *tea.KBGrid1(); }
};

TEST(KBGrid, WeekAndContentButtons) {
  GridFixture f;
  KBGrid& g = f.B();
  EXPECT_EQ(g.Label1()->text(), QStringLiteral("一年级一班的课表"));
  // Week button i sets DispZou to i-1: 展开 gives -1, 全部 0, 1周 1 and 2周 2, as the clicks below
  // check.
  EXPECT_EQ(ShownWeekButtons(g), (QStringList{"展开", "全部", "1周", "2周"}));
  EXPECT_EQ(YellowWeekButton(g), 1);  // 全部 to begin with
  EXPECT_TRUE(GridControl::IsYellow(g.Command2(0)));
  // Buttons 1 and 3 have swapped labels between the class grid and the teacher grid.
  EXPECT_EQ(g.Command2(1)->text(), QStringLiteral("教师"));
  EXPECT_EQ(g.Command2(3)->text(), QStringLiteral("全部"));
  EXPECT_EQ(f.T().Command2(1)->text(), QStringLiteral("全部"));
  EXPECT_EQ(f.T().Command2(3)->text(), QStringLiteral("班级"));

  g.ComZouClick(3);
  EXPECT_EQ(g.State().DispZou, 2);
  EXPECT_EQ(YellowWeekButton(g), 3);
  g.ComZouClick(0);
  EXPECT_EQ(g.State().DispZou, -1);
  EXPECT_EQ(YellowWeekButton(g), 0);
  g.Command2Click(2);
  EXPECT_EQ(g.State().DispLR, 2);
  // Only the clicked content button stays yellow among the six.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GridControl::IsYellow(g.Command2(i)), i == 2) << i;

  // Four weeks: the bar grows; one week: 展开, 全部, 1周.
  f.prompt.answers = {Answer::Yes};
  SetWeekNum(f.d, 4);
  g.ReWrite();
  EXPECT_EQ(ShownWeekButtons(g), (QStringList{"展开", "全部", "1周", "2周", "3周", "4周"}));
  // Week 4 stays selected while the cycle shrinks to one week; the checks below show how a
  // selection that no longer exists is handled.
  g.ComZouClick(5);  // 4周
  f.prompt.answers = {Answer::Yes};
  SetWeekNum(f.d, 1);
  g.Command2Click(0);
  Put(f.d, kA, MakeNjs(f.d, 1, 1, 0), QStringLiteral("语文"));
  g.ReWrite();
  EXPECT_EQ(ShownWeekButtons(g), (QStringList{"展开", "全部", "1周"}));
  // Week 4 of a one-week cycle shows the last week; its yellow button is hidden.
  EXPECT_EQ(YellowWeekButton(g), 5);
  EXPECT_FALSE(g.ComZou(5)->isVisibleTo(g.Picture2()));
  EXPECT_EQ(g.LabKB(MakeNjs(f.d, 1, 1, 0)).Caption(), QStringLiteral("语文"));
  EXPECT_TRUE(g.LabKB(MakeNjs(f.d, 1, 1, 0)).Visible);
}

TEST(KBGrid, HooksPrintTheSubjectsAndReadTheSheetsChanges) {
  GridFixture f;
  EXPECT_FALSE(f.B().Command1()->isEnabled());  // unset hooks: present, disabled
  EXPECT_FALSE(f.B().Command2(5)->isEnabled());
  std::vector<std::array<int, 3>> printed;
  std::vector<std::pair<int, int>> sheets;
  std::vector<std::tuple<QWidget*, int, int>> titles;
  GridHooks hooks;
  // The hooks record their arguments, and the Settings hook also renames a subject, so the redraw
  // after the sheet can be seen.
  hooks.Print = [&](int xz, int bj, int kblr) { printed.push_back({xz, bj, kblr}); };
  hooks.Settings = [&](int xz, int index) {
    sheets.emplace_back(xz, index);
    f.d.Ban[kA].Kms[0].Name = QStringLiteral("国文");  // the sheet renames a subject
  };
  hooks.TitleClick = [&](QWidget* grid, int tea, int ban) { titles.emplace_back(grid, tea, ban); };
  f.B().SetHooks(hooks);
  f.T().SetHooks(hooks);
  EXPECT_TRUE(f.B().Command1()->isEnabled());
  for (int mode = 0; mode < 5; ++mode) {
    f.B().Command2Click(mode);
    f.T().Command2Click(mode);
    f.B().Command1Click();
    f.T().Command1Click();
  }
  // Five content modes times two grids gives 10 prints, and the arguments never change with the
  // mode: {0, kA, 0} for the class grid and {1, 0, 0} for the teacher grid.
  ASSERT_EQ(printed.size(), 10u);
  for (size_t i = 0; i < printed.size(); i += 2) {
    EXPECT_EQ(printed[i], (std::array<int, 3>{0, kA, 0}));
    EXPECT_EQ(printed[i + 1], (std::array<int, 3>{1, 0, 0}));
  }
  f.B().Command2Click(5);
  EXPECT_EQ(sheets, (std::vector<std::pair<int, int>>{{0, kA}}));
  EXPECT_EQ(f.B().Labkc(0).Caption(), QStringLiteral("国文"));  // redrawn after the sheet
  // Button 5 opens the sheet and leaves DispLR at the mode set by the last loop pass.
  EXPECT_EQ(f.B().State().DispLR, 4);                           // the settings button keeps the mode
  f.T().Command2Click(5);
  EXPECT_EQ(sheets.back(), (std::pair<int, int>{1, 0}));
  f.B().Label1Click();
  f.T().Label1Click();
  // Each title click passes its grid, the teacher index and the class index, with -1 for the one
  // the grid does not show.
  EXPECT_EQ(titles, (std::vector<std::tuple<QWidget*, int, int>>{{&f.B(), -1, kA}, {&f.T(), 0, -1}}));
}

TEST(KBGrid, IndexOutsideTheListGivesAnEmptyGrid) {
  GridFixture f;
  // Every hook counts into calls, so the final check proves that no hook ran for an invalid grid.
  int calls = 0;
  GridHooks hooks;
  hooks.Print = [&](int, int, int) { ++calls; };
  hooks.Settings = [&](int, int) { ++calls; };
  hooks.TitleClick = [&](QWidget*, int, int) { ++calls; };
  f.B().SetHooks(hooks);
  f.T().SetHooks(hooks);

  // The class under the view is deleted: its key names nothing.
  ASSERT_GT(ShownCells(f.B()), 0);
  DelBan(f.d, kA);
  f.ban.ReWrite();
  KBGrid& g = f.B();
  EXPECT_FALSE(g.State().Valid);
  EXPECT_EQ(g.Label1()->text(), QString());
  EXPECT_EQ(ShownCells(g), 0);
  for (const GridCell& c : g.Surface().Labkc) EXPECT_FALSE(c.Visible);
  // An index past the list must also draw no cells and must not fail.
  g.State().ban = 7;  // past the list
  g.ReWrite();
  EXPECT_EQ(ShownCells(g), 0);
  g.Command1Click();
  g.Command2Click(5);
  g.Label1Click();

  // The tree's Enter hands the teacher view any key.
  f.tea.czStr = QStringLiteral("Sba一年级二班");
  f.tea.ReWrite();
  KBGrid& t = f.T();
  EXPECT_FALSE(t.State().IsClassView());  // still a teacher grid, without a card panel
  EXPECT_FALSE(t.Surface().Picture4Visible);
  EXPECT_EQ(t.Label1()->text(), QString());
  EXPECT_EQ(ShownCells(t), 0);
  t.Command1Click();
  t.Command2Click(5);
  EXPECT_EQ(calls, 0);
}

TEST(KBGrid, RedrawPutsTheSurfaceBackLeftAndKeepsItsTop) {
  GridFixture f;
  KBGrid& g = f.B();
  // A size much smaller than the surface, so both bars get a range.
  g.resize(200, 150);
  ASSERT_TRUE(g.HScroll1()->maximum() > 0 && g.VScroll1()->maximum() > 0);
  g.HScroll1()->setValue(900);
  g.VScroll1()->setValue(600);
  // Scroll values are in twips, 15 to a pixel: 900/15 = 60 and 600/15 = 40.
  EXPECT_EQ(g.Picture1()->pos(), QPoint(-60, -40));
  // A redraw sets the horizontal bar back to 0 and keeps the vertical value.
  g.ReWrite();
  EXPECT_EQ(g.HScroll1()->value(), 0);
  EXPECT_EQ(g.Picture1()->pos(), QPoint(0, -40));
  EXPECT_EQ(g.VScroll1()->value(), 600);
  // A control larger than the surface needs no scroll bars.
  g.resize(2000, 1500);
  EXPECT_FALSE(g.HScroll1()->isVisibleTo(&g));
  EXPECT_FALSE(g.VScroll1()->isVisibleTo(&g));
}

TEST(Views, InstalledInTheMainWindowTheTreeShowsGrids) {
  test::ScriptedPrompt prompt;
  Document d;
  auto w = test::TemplateWindow(d, prompt);
  auto* ban = new BanKB(d);
  auto* tea = new TeaKB(d);
  w->InstallView(KbMain::View::BanKB1, ban);
  w->InstallView(KbMain::View::TeaKB1, tea);
  w->show();
  int moves = 0;
  // The view passes on its grid's KBmove as SlotMove.
  QObject::connect(ban, &ViewControl::SlotMove, [&](int, int) { ++moves; });
  emit ban->KBGrid1()->KBmove(0, 3);
  EXPECT_EQ(moves, 1);

  w->TreeMouseUp(QStringLiteral("Sba一年级二班"), Qt::LeftButton, QPoint());
  EXPECT_TRUE(ban->isVisible());
  EXPECT_EQ(ban->KBGrid1()->Label1()->text(), QStringLiteral("一年级二班的课表"));
  const QString teacher = d.Tea[1].Name;
  w->TreeMouseUp(QStringLiteral("Ste") + teacher, Qt::LeftButton, QPoint());
  EXPECT_TRUE(tea->isVisible());
  EXPECT_FALSE(ban->isVisible());
  EXPECT_EQ(tea->KBGrid1()->Label1()->text(), teacher + QStringLiteral("的课表"));
  // The shown view fills the main window's Picture1.
  EXPECT_EQ(tea->size(), w->Picture1()->size());
  // Enter on a class node: an empty teacher grid.
  w->TreeEnter(QStringLiteral("Sba一年级一班"));
  EXPECT_EQ(tea->KBGrid1()->Label1()->text(), QString());
  EXPECT_EQ(ShownCells(*tea->KBGrid1()), 0);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

TEST(KBGrid, NamesFromTheDocumentShowAsPlainText) {
  GridFixture f;
  f.d.Ban[kA].LjName = QStringLiteral("<b>一年级</b>");
  Put(f.d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  // Both the class name and the subject text hold markup, to check that neither is rendered as
  // rich text.
  f.d.Ban[kA].Kb[Slot(1, 1, 0)].Km = QStringLiteral("<i>语</i>");
  f.B().State().ban = kA;
  f.B().ReWrite();
  EXPECT_EQ(f.B().Label1()->textFormat(), Qt::PlainText);
  const QRect cell = f.B().LabKB(Slot(1, 1, 0)).Rect;
  // TipAt takes surface coordinates in twips; the trailing "/" stands for the free second week.
  EXPECT_EQ(f.B().Picture1()->TipAt(cell.center()), QStringLiteral("<i>语</i>/"));  // week 2 is free
  // Divided by 15 to turn twips into the pixel position that the help event needs.
  const QPoint px(cell.center().x() / 15, cell.center().y() / 15);
  QHelpEvent e(QEvent::ToolTip, px, f.B().Picture1()->mapToGlobal(px));
  QApplication::sendEvent(f.B().Picture1(), &e);
  // The tooltip shows the subject's markup escaped, so it appears as literal text.
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt;i&gt;"))) << QToolTip::text().toStdString();
}

}  // namespace
}  // namespace kb
