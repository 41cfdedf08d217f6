/*
 * Checks how the class and teacher views split their height between the timetable grid and the
 * detail panel (KBTS) below it, and what the panel shows. The grid pane takes the grid's whole
 * height when the view is tall enough, and keeps a height the user sets by dragging the splitter
 * bar. Other tests fire KBClick straight from the grid, or click a grid label with the mouse, then
 * read the panel's title and subject column after the view switches record. One test in the main
 * window follows the teacher view's title link to the class view and checks that no history step
 * is added.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include "fixtures/small_school.h"
#include "mainwin/Resizer.h"
#include "model/cell_primitives.h"
#include "model/move_history.h"
#include "mainwin/mainwin_support.h"
#include "model/document.h"
#include "model/lookups.h"
#include "platform/twips.h"
#include "views/BanKB.h"
#include "views/KBTS.h"
#include "views/TeaKB.h"

using namespace kb;
using namespace kb::small;

namespace {

const int kMon = 1;

class ViewPanel : public ::testing::Test {
 protected:
  // Each test gets the small school with one lesson in each of the two classes on Monday, week 0.
  Document d;
  void SetUp() override {
    // Creates the application object first, since the views are widgets.
    test::App();
    MakeSmallSchool(d);
    Put(d, kA, Slot(0, kMon, 0), QStringLiteral("语文"));
    Put(d, kB, Slot(1, kMon, 0), QStringLiteral("数学"));
  }
  // Emits the grid's click signal directly, as a click on a cell would, without going through the
  // mouse handlers.
  static void Click(KBGrid* g, int ban, int njs) { emit g->KBClick(ban, njs, true, 0); }
};

TEST_F(ViewPanel, ClassViewStacksGridOverPanel) {
  BanKB v(d);
  v.resize(700, 500);
  v.show();
  // Orientation 0 stacks the grid above the panel, and the splitter fills the whole view.
  EXPECT_EQ(v.Resizer1()->Orientation(), 0);
  EXPECT_EQ(v.Resizer1()->geometry(), v.rect());
  EXPECT_LT(v.KBGrid1()->geometry().bottom(), v.KBTS1()->geometry().top());
  // Never below the designed heights.
  EXPECT_GE(v.KBGrid1()->height(), TwipsToPx(1215));
  TeaKB t(d);
  t.resize(700, 500);
  t.show();
  EXPECT_GE(t.KBGrid1()->height(), TwipsToPx(975));
}

// The grid pane's share of the view: whole when the view allows it, the rest
// to the panel; a bar the user drags stays.

// The mouse drags the view's bar by dy pixels.
void DragBar(Resizer* r, int dy) {
  // Handle 1 is the bar between the grid and the panel; the drag starts at its centre.
  QWidget* handle = r->handle(1);
  const QPoint from = handle->rect().center();
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
    // The global position is mapped from the handle so local and global points agree.
    QMouseEvent e(type, QPointF(at), QPointF(handle->mapToGlobal(at)), b, held, Qt::NoModifier);
    QApplication::sendEvent(handle, &e);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, from + QPoint(0, dy), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, from + QPoint(0, dy), Qt::LeftButton, Qt::NoButton);
}

TEST_F(ViewPanel, GridPaneTakesWhatItsGridNeedsUntilTheUserDragsTheBar) {
  BanKB v(d);
  v.resize(700, 700);
  v.czStr = QStringLiteral("Sba一年级一班");
  v.ReWrite();
  v.show();
  KBGrid* g = v.KBGrid1();
  // WholeHeight is the height the grid needs to show every row without its scroll bar.
  const int whole = g->WholeHeight();
  ASSERT_GT(whole, TwipsToPx(1215));
  EXPECT_EQ(g->height(), whole);
  EXPECT_FALSE(g->VScroll1()->isVisible());
  // The panel reaches the view's last pixel row.
  EXPECT_EQ(v.KBTS1()->geometry().bottom(), v.height() - 1);
  // A short view: the grid takes all but the panel's least height.
  v.resize(700, 200);
  // At 200 pixels the panel keeps its least height (MinControlSize2, in twips), the bar takes
  // handleWidth, and the grid gets the rest.
  EXPECT_EQ(g->height(), 200 - v.Resizer1()->handleWidth() - TwipsToPx(v.Resizer1()->MinControlSize2()));
  v.resize(700, 700);
  EXPECT_EQ(g->height(), whole);

  DragBar(v.Resizer1(), -40);
  EXPECT_TRUE(v.BarPlaced());
  const int placed = g->height();
  EXPECT_NEAR(placed, whole - 40, 2);  // the grab point within the 3-pixel bar
  // Changing class, hiding and showing the view, and making it taller all leave the dragged height
  // in place.
  v.czStr = QStringLiteral("Sba一年级二班");
  v.ReWrite();
  v.hide();
  v.show();
  v.resize(700, 800);
  EXPECT_EQ(g->height(), placed);
  // Another view keeps its own share.
  TeaKB t(d);
  t.resize(700, 700);
  t.czStr = QStringLiteral("Ste张老师");
  t.ReWrite();
  t.show();
  EXPECT_FALSE(t.BarPlaced());
  EXPECT_EQ(t.KBGrid1()->height(), t.KBGrid1()->WholeHeight());
}

TEST_F(ViewPanel, ClassSwitchResetsThePanelToClassZeroAtItsSlot) {
  BanKB v(d);
  v.czStr = QStringLiteral("Sba一年级二班");
  v.ReWrite();
  // The click selects class kB at Monday 第二节 in week 0.
  Click(v.KBGrid1(), kB, Slot(1, kMon, 0));
  EXPECT_EQ(v.KBTS1()->Label1()->text(), QStringLiteral("一年级二班 星期一 第二节"));
  EXPECT_EQ(v.KBTS1()->Lab(KBTS::LabKM, 0)->text(), QStringLiteral("数学"));
  // Calling ReWrite, even with the same key, resets the panel to class 0 but keeps the slot.
  v.czStr = QStringLiteral("Sba一年级二班");
  v.ReWrite();
  EXPECT_EQ(v.KBTS1()->ban(), 0);
  EXPECT_EQ(v.KBTS1()->njs(), Slot(1, kMon, 0));
  EXPECT_EQ(v.KBTS1()->Label1()->text(), QStringLiteral("一年级一班 星期一 第二节"));
}

TEST_F(ViewPanel, TeacherSwitchKeepsThePanelAndAFreeSlotGivesNoClass) {
  TeaKB v(d);
  v.czStr = QStringLiteral("Ste张老师");
  v.ReWrite();
  // After a teacher is picked, the panel keeps the class and slot from the click.
  Click(v.KBGrid1(), kA, Slot(0, kMon, 0));
  EXPECT_EQ(v.KBTS1()->Lab(KBTS::LabKM, 0)->text(), QStringLiteral("语文"));
  v.czStr = QStringLiteral("Ste李老师");
  v.ReWrite();
  EXPECT_EQ(v.KBTS1()->ban(), kA);
  EXPECT_EQ(v.KBTS1()->Lab(KBTS::LabKM, 0)->text(), QStringLiteral("语文"));
  // A free slot of the teacher: class -1, the title stays, the columns empty.
  Click(v.KBGrid1(), -1, Slot(3, kMon, 0));
  EXPECT_EQ(v.KBTS1()->ban(), -1);
  EXPECT_EQ(v.KBTS1()->Label1()->text(), QStringLiteral("一年级一班 星期一 第一节"));
  EXPECT_EQ(v.KBTS1()->Lab(KBTS::LabKM, 0)->text(), QString());
}

}  // namespace

namespace {

TEST(ViewPanelInMainWindow, TitleLinkOfTheTeacherViewShowsTheClassView) {
  test::ScriptedPrompt prompt;
  Document d;
  auto w = test::TemplateWindow(d, prompt);
  auto* ban = new BanKB(d);
  auto* tea = new TeaKB(d);
  w->InstallView(KbMain::View::BanKB1, ban);
  w->InstallView(KbMain::View::TeaKB1, tea);
  w->show();
  w->TreeMouseUp(QStringLiteral("Ste") + d.Tea[0].Name, Qt::LeftButton, QPoint());
  // The lesson set for class 1 gives the teacher view a cell linked to 一年级二班; steps records the
  // history count before the link is used.
  d.history().SetDqPoint(0);
  SetKe(d, 1, 3, 0, false, false);
  const int steps = d.history().Count();
  emit tea->KBGrid1()->KBClick(1, 3, false, 0);
  ASSERT_TRUE(tea->KBTS1()->Label1()->text().startsWith(QStringLiteral("一年级二班")));
  // A left click on the panel's title opens that class's view in place of the teacher view,
  // without adding a history step.
  tea->KBTS1()->Label1_MouseUp(Qt::LeftButton);
  EXPECT_TRUE(ban->isVisible());
  EXPECT_FALSE(tea->isVisible());
  EXPECT_EQ(ban->czStr, QStringLiteral("Sba一年级二班"));
  EXPECT_EQ(ban->KBGrid1()->Label1()->text(), QStringLiteral("一年级二班的课表"));
  EXPECT_EQ(d.history().Count(), steps);
}

}  // namespace

namespace {

TEST_F(ViewPanel, ALeftClickOnAGridCellShowsItInThePanel) {
  BanKB v(d);
  v.czStr = QStringLiteral("Sba一年级二班");
  v.ReWrite();
  v.KBGrid1()->ComZouClick(2);  // "1周": slot = label index
  const int s = Slot(1, kMon, 0);
  // A mouse press and release at the same point count as a click, not a drag, so the panel shows
  // the slot.
  v.KBGrid1()->LabKB_MouseDown(s, 1, 0, 100, 100);
  v.KBGrid1()->LabKB_MouseUp(s, 1, 0, 100, 100);
  EXPECT_EQ(v.KBTS1()->ban(), kB);
  EXPECT_EQ(v.KBTS1()->njs(), s);
  EXPECT_EQ(v.KBTS1()->Label1()->text(), QStringLiteral("一年级二班 星期一 第二节"));
  EXPECT_EQ(v.KBTS1()->Lab(KBTS::LabKM, 0)->text(), QStringLiteral("数学"));
}

}  // namespace
