/*
 * Tests the timetable grid for one subject group or classroom (GpKBGrid) and the view that wraps
 * it (GPKB), on the occupancy school. Show sets the selection state and then calls ReWrite, so the
 * labels are rebuilt before any test reads them. The week buttons switch between folded,
 * side-by-side and single-week cells. Clicks, print and settings go out through the GpClick signal
 * and the GridHooks callbacks. The view tests set czStr, call ReWrite and read back the per-slot
 * detail text; the last test installs the view in the main window.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "mainwin/mainwin_support.h"
#include "model/document.h"
#include "model/lookups.h"
#include "views/GPKB.h"
#include "views/GpKBGrid.h"
#include "views/grid_colors.h"
#include "views/occupancy_school.h"

using namespace kb;
using namespace kb::small;
using test::kC;
using test::kMon;
using test::kWed;

namespace {

class GpKBGridTest : public ::testing::Test {
 protected:
  Document d;
  std::unique_ptr<GpKBGrid> g;
  void SetUp() override {
    test::App();
    test::MakeOccupancySchool(d);
    g = std::make_unique<GpKBGrid>(d);
  }
  // Gpxz 1 looks the name up as a classroom with FindJs, and any other value looks it up as a
  // group with FindGp; the index goes into GpNo before ReWrite rebuilds the labels.
  void Show(int Gpxz, const QString& name) {
    g->State().Gpxz = Gpxz;
    g->State().GpNo = Gpxz == 1 ? FindJs(d, name) : FindGp(d, name);
    g->ReWrite();
  }
};

TEST_F(GpKBGridTest, AllWeeksFoldsCountsAndAWeekShowsItsOwn) {
  Show(0, QStringLiteral("语文"));
  EXPECT_EQ(g->Label1()->text(), QStringLiteral("语文的课表"));
  // Each period has one label per week: s0 is week 1 of Monday's first period and s0 + 1 is its
  // week 2. With all weeks folded, s0 carries the combined text and s0 + 1 is hidden.
  const int s0 = Slot(0, kMon, 0);
  ASSERT_TRUE(g->LabKB(s0).Visible);
  // Week 1 holds three 语文 lessons here and week 2 holds one, so the folded caption is "..." and
  // the tip lists week 1's entries followed by "...".
  EXPECT_EQ(g->LabKB(s0).Caption, QStringLiteral("..."));
  EXPECT_EQ(g->LabKB(s0).Tip, QStringLiteral("一年级一班 语文/一年级二班 语文/一年级三班 语文/..."));
  EXPECT_FALSE(g->LabKB(s0 + 1).Visible);
  // Wednesday 第三节: 三班 in week 1 only.
  EXPECT_EQ(g->LabKB(Slot(2, kWed, 0)).Caption, QStringLiteral("..."));
  EXPECT_EQ(g->LabKB(Slot(1, kMon, 0)).Caption, QString());

  // ComZou button 0 lays the weeks side by side, button 1 ("全部") folds them, and each button n
  // from 2 on shows week n − 1 alone, with the slot's lesson count as the caption.
  g->ComZouClick(2);  // "1周"
  EXPECT_EQ(g->LabKB(s0).Caption, QStringLiteral("3"));
  EXPECT_EQ(g->LabKB(s0).Tip, QStringLiteral("一年级一班 语文/一年级二班 语文/一年级三班 语文/"));
  g->ComZouClick(3);  // "2周"
  EXPECT_FALSE(g->LabKB(s0).Visible);
  EXPECT_EQ(g->LabKB(s0 + 1).Caption, QStringLiteral("1"));
  EXPECT_EQ(g->ComZou(1)->text(), QStringLiteral("全部"));
  EXPECT_EQ(g->ComZou(3)->text(), QStringLiteral("2周"));
}

TEST_F(GpKBGridTest, ExpandedWeeksStand800Apart) {
  Show(0, QStringLiteral("语文"));
  g->ComZouClick(0);
  const int s0 = Slot(0, kMon, 0);
  const GridText& w1 = g->LabKB(s0);
  const GridText& w2 = g->LabKB(s0 + 1);
  ASSERT_TRUE(w1.Visible && w2.Visible);
  EXPECT_EQ(w1.Caption, QStringLiteral("3"));
  EXPECT_EQ(w2.Caption, QStringLiteral("1"));
  // Week w's label starts at ColumnX[0] + 80 + (w − 1) · 800, so week 1 sits at ColumnX[0] + 80
  // and week 2 at ColumnX[0] + 880.
  EXPECT_EQ(w2.Rect.left() - w1.Rect.left(), 800);
  EXPECT_EQ(w1.Rect.left(), g->Model().Geometry.ColumnX[0] + 80);
  EXPECT_EQ(w1.Rect.top(), g->Model().Geometry.RowY[0] + 60);
  EXPECT_EQ(w1.Rect.size(), QSize(615, 225));
  // Monday's column holds both weeks: 2 x 800 wide.
  EXPECT_EQ(g->Model().Geometry.U, 1600);
}

TEST_F(GpKBGridTest, ClassroomListsOnlyLessonsInIt) {
  Show(1, QStringLiteral("实验室"));
  EXPECT_EQ(g->Label1()->text(), QStringLiteral("实验室的课表"));
  g->ComZouClick(0);
  EXPECT_EQ(g->LabKB(Slot(2, kWed, 0)).Tip, QStringLiteral("一年级一班 物理/"));
  EXPECT_EQ(g->LabKB(Slot(2, kWed, 1)).Tip, QStringLiteral("一年级二班 物理/"));
  // Monday's first period has 语文 lessons, but none of them are in this room, so the cell stays
  // empty.
  EXPECT_EQ(g->LabKB(Slot(0, kMon, 0)).Caption, QString());
}

TEST_F(GpKBGridTest, WeekModeBeyondTheCycleShowsTheLastWeek) {
  Show(0, QStringLiteral("语文"));
  // DispZou 4 asks for week 3 of a two-week cycle; the grid falls back to the last week, whose
  // single lesson shows through the week 2 label.
  g->State().DispZou = 4;
  g->ReWrite();
  EXPECT_TRUE(g->LabKB(Slot(0, kMon, 1)).Visible);
  EXPECT_EQ(g->LabKB(Slot(0, kMon, 1)).Caption, QStringLiteral("1"));
}

TEST_F(GpKBGridTest, ClickHighlightsOneCellAndReportsItsSlot) {
  Show(0, QStringLiteral("语文"));
  g->ComZouClick(0);
  std::vector<std::pair<int, int>> clicks;
  QObject::connect(g.get(), &GpKBGrid::GpClick, [&](int js, int xz) { clicks.emplace_back(js, xz); });
  const int a = Slot(0, kMon, 1), b = Slot(2, kWed, 0);
  g->LabKB_Click(a);
  EXPECT_EQ(g->LabKB(a).BackColor, kSelectedCell);
  g->LabKB_Click(b);
  // Only one cell is highlighted at a time: the second click turns the first cell white again.
  EXPECT_EQ(g->LabKB(a).BackColor, kSurfaceWhite);
  EXPECT_EQ(g->LabKB(b).BackColor, kSelectedCell);
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{a, 0}, {b, 0}}));
  g->ReWrite();
  // ReWrite rebuilds the colours, so the highlight does not survive it.
  EXPECT_EQ(g->LabKB(b).BackColor, kSurfaceWhite);
}

TEST_F(GpKBGridTest, ContentButtonsAreInert) {
  Show(0, QStringLiteral("语文"));
  const QString before = g->LabKB(Slot(0, kMon, 0)).Caption;
  for (int i = 0; i < 5; ++i) g->Command2Click(i);
  EXPECT_EQ(g->State().DispLR, 0);
  EXPECT_EQ(g->LabKB(Slot(0, kMon, 0)).Caption, before);
}

TEST_F(GpKBGridTest, PrintAndSettingsHooks) {
  // Print (Command1) and settings (Command2 5) stay disabled until SetHooks installs callbacks.
  EXPECT_FALSE(g->Command1()->isEnabled());
  EXPECT_FALSE(g->Command2(5)->isEnabled());
  std::vector<std::tuple<int, int, int>> printed;
  std::vector<std::pair<int, int>> opened;
  GridHooks h;
  h.Print = [&](int xz, int bj, int kblr) { printed.emplace_back(xz, bj, kblr); };
  h.Settings = [&](int xz, int index) { opened.emplace_back(xz, index); };
  g->SetHooks(h);
  EXPECT_TRUE(g->Command1()->isEnabled());
  EXPECT_TRUE(g->Command2(5)->isEnabled());
  Show(1, QStringLiteral("实验室"));
  g->Command1Click();
  g->Command2Click(5);
  Show(0, QStringLiteral("数学"));
  g->Command1Click();
  g->Command2Click(5);
  const int math = FindGp(d, QStringLiteral("数学"));
  // A classroom (Gpxz 1) prints as (3, 0, 0) and a group as (4, group index, 1); settings receives
  // (3, 0) and (4, group index).
  EXPECT_EQ(printed, (std::vector<std::tuple<int, int, int>>{{3, 0, 0}, {4, math, 1}}));
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{3, 0}, {4, math}}));
  // A name that is not there prints and opens nothing.
  g->State().GpNo = -1;
  g->ReWrite();
  g->Command1Click();
  g->Command2Click(5);
  EXPECT_EQ(printed.size(), 2u);
  EXPECT_EQ(opened.size(), 2u);
}

class GPKBTest : public ::testing::Test {
 protected:
  Document d;
  std::unique_ptr<GPKB> v;
  void SetUp() override {
    test::App();
    test::MakeOccupancySchool(d);
    v = std::make_unique<GPKB>(d);
    v->resize(800, 600);
  }
  // The key's prefix picks the target, "Sjs" for a classroom and "Sgp" for a group, and the rest
  // of the key is the name; other prefixes leave the grid as it was.
  void Key(const QString& key) {
    v->czStr = key;
    v->ReWrite();
  }
};

TEST_F(GPKBTest, ClassroomDetailTextWeekByWeek) {
  Key(QStringLiteral("Sjs实验室"));
  EXPECT_EQ(v->GpKBGrid1()->State().Gpxz, 1);
  EXPECT_EQ(v->GpKBGrid1()->Label1()->text(), QStringLiteral("实验室的课表"));
  v->GpKBGrid1()->ComZouClick(0);
  v->GpKBGrid1()->LabKB_Click(Slot(2, kWed, 1));
  // The detail opens with the weekday and period. Each week then gets a "  第n周" line followed by
  // its lessons' class and subject, teacher and "自动", with every line ending in \r\n.
  const QString expected = QStringLiteral(
      "星期三第三节\r\n\r\n  第1周\r\n    一年级一班 物理    王老师    自动\r\n\r\n  第2周\r\n    一年级二班 物理    王老师    自动\r\n");
  EXPECT_EQ(v->DetailText(), expected);
  EXPECT_EQ(v->Text1()->toPlainText().split(u'\n').size(), 7);
  EXPECT_EQ(v->Text1()->toPlainText().split(u'\n')[3], QStringLiteral("    一年级一班 物理    王老师    自动"));
  const QString week2 = v->DetailText();
  v->GpKBGrid1()->LabKB_Click(Slot(2, kWed, 0));
  // The detail covers every week of the slot, so clicking the week 1 label of the same period
  // gives the same text.
  EXPECT_EQ(v->DetailText(), week2);
}

TEST_F(GPKBTest, OtherPrefixesChangeNothing) {
  Key(QStringLiteral("Sgp语文"));
  v->GpKBGrid1()->LabKB_Click(Slot(0, kMon, 0));
  const QString text = v->Text1()->toPlainText();
  for (const char* key : {"Mjs", "Ste张老师", "Mgp", "Sba一年级一班"}) {
    Key(QString::fromUtf8(key));
    EXPECT_EQ(v->GpKBGrid1()->Label1()->text(), QStringLiteral("语文的课表")) << key;
    EXPECT_EQ(v->GpKBGrid1()->State().Gpxz, 0) << key;
    EXPECT_EQ(v->Text1()->toPlainText(), text) << key;
  }
  // A new key keeps the text until the next click.
  Key(QStringLiteral("Sjs实验室"));
  EXPECT_EQ(v->Text1()->toPlainText(), text);
}

TEST_F(GPKBTest, UnknownNameShowsNoTitleNoCountsNoClass) {
  Key(QStringLiteral("Sgp语文"));
  // An unknown classroom name sets GpNo to −1 and blanks the title and every count, yet a click
  // still lists each week heading with no lessons.
  Key(QStringLiteral("Sjs机房"));
  EXPECT_EQ(v->GpKBGrid1()->State().GpNo, -1);
  EXPECT_EQ(v->GpKBGrid1()->Label1()->text(), QString());
  for (const QString& c : v->GpKBGrid1()->Model().Counts.KeCount) ASSERT_EQ(c, QString());
  v->GpKBGrid1()->LabKB_Click(Slot(0, kMon, 0));
  EXPECT_EQ(v->DetailText(), QStringLiteral("星期一第一节\r\n\r\n  第1周\r\n\r\n  第2周\r\n"));
}

TEST_F(GPKBTest, GridAboveTheTextBox) {
  Key(QStringLiteral("Sgp语文"));
  v->show();
  EXPECT_LT(v->GpKBGrid1()->geometry().bottom(), v->Text1()->geometry().top());
  EXPECT_EQ(v->GpKBGrid1()->width(), v->width());
}

}  // namespace

namespace {

TEST(GPKBInMainWindow, TreeShowsRoomsAndGroupsWithoutHoverReports) {
  test::ScriptedPrompt prompt;
  Document d;
  auto w = test::TemplateWindow(d, prompt);
  auto* gp = new GPKB(d);
  w->InstallView(KbMain::View::GPKB1, gp);
  w->show();
  EXPECT_EQ(w->ViewOf(KbMain::View::GPKB1), gp);
  EXPECT_EQ(gp->objectName(), QStringLiteral("GPKB1"));
  EXPECT_FALSE(gp->isVisible());
  // The view stays hidden until a classroom node ("Sjs") is clicked, then takes Picture1's size; a
  // class node ("Sba") hides it again.
  w->TreeMouseUp(QStringLiteral("Sjs微机室"), Qt::LeftButton, QPoint());
  EXPECT_TRUE(gp->isVisible());
  EXPECT_EQ(gp->size(), w->Picture1()->size());
  EXPECT_EQ(gp->GpKBGrid1()->Label1()->text(), QStringLiteral("微机室的课表"));
  w->TreeMouseUp(QStringLiteral("Sgp语文"), Qt::LeftButton, QPoint());
  EXPECT_EQ(gp->GpKBGrid1()->Label1()->text(), QStringLiteral("语文的课表"));
  w->TreeMouseUp(QStringLiteral("Sba一年级一班"), Qt::LeftButton, QPoint());
  EXPECT_FALSE(gp->isVisible());
}

}  // namespace
