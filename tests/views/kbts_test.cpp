/*
 * Tests the KBTS panel, which shows one cell of a class with one row per week: week, lock mark,
 * subject and teacher labels under a title naming class, day and period. KBTSPanel checks the
 * panel on its own on the small school: the rows follow the cycle's week count, the setters redraw
 * only when their value changes, and merged lessons add a text under the rows. KBTSLinks attaches
 * the panel to a main window that has placeholder views, then checks which view or ShowKB window
 * each click on the title or a teacher opens, and which object owns that window.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "model/cell_primitives.h"
#include "model/move_history.h"
#include "fixtures/small_school.h"
#include "mainwin/PlaceholderView.h"
#include "mainwin/mainwin_support.h"
#include "model/cycle_shape.h"
#include "model/document.h"
#include "model/lookups.h"
#include "model/slots.h"
#include "views/KBTS.h"
#include "views/ShowKB.h"

using namespace kb;

namespace {

// The panel on its own, on the small school.
class KBTSPanel : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override {
    test::App();
    small::MakeSmallSchool(d);
  }
  static QString Text(const KBTS& p, KBTS::Column c, int r) { return p.Lab(c, r)->text(); }
};

TEST_F(KBTSPanel, RowsFollowTheCycleAndSurplusRowsHide) {
  SetWeekNum(d, 3);
  const int cell = MakeNjs(d, 2, 3, 0);
  // The weeks of one cell take consecutive indexes, so cell + 2 is the third week; it shows in row
  // 2 as 第3周.
  small::Put(d, small::kA, cell + 2, QStringLiteral("语文"));
  d.Ban[small::kA].Kb[static_cast<size_t>(cell + 2)].Locked = true;
  KBTS p(d);
  p.SetNjs(cell);
  ASSERT_EQ(p.RowsCreated(), 3);
  EXPECT_EQ(Text(p, KBTS::LabZou, 2), QStringLiteral("第3周"));
  EXPECT_EQ(Text(p, KBTS::LabLock, 2), QStringLiteral("锁定"));
  EXPECT_EQ(Text(p, KBTS::LabKM, 2), QStringLiteral("语文"));
  EXPECT_EQ(p.Label1()->text(), QStringLiteral("一年级一班 星期三 第三节"));

  // Shrinking to two weeks keeps the three rows it created, but the third row is hidden and its
  // texts are cleared.
  SetWeekNum(d, 2);
  p.ReWrite();
  EXPECT_EQ(p.RowsCreated(), 3);
  EXPECT_FALSE(p.Lab(KBTS::LabZou, 1)->isHidden());
  for (int c = 0; c < KBTS::kColumns; ++c) {
    EXPECT_TRUE(p.Lab(static_cast<KBTS::Column>(c), 2)->isHidden()) << c;
    EXPECT_EQ(Text(p, static_cast<KBTS::Column>(c), 2), QString()) << c;
  }
}

TEST_F(KBTSPanel, NegativeClassEmptiesLockMarksAndKeepsTheTitle) {
  const int s = small::Slot(0, 1, 1);
  small::Put(d, small::kA, s, QStringLiteral("语文"));
  d.Ban[small::kA].Kb[static_cast<size_t>(s)].Locked = true;
  KBTS p(d);
  p.SetNjs(s);
  EXPECT_EQ(Text(p, KBTS::LabLock, 1), QStringLiteral("锁定"));
  const QString title = p.Label1()->text();
  // Class -1 clears the lock, subject and teacher texts of each row, but the title and week labels
  // stay.
  p.SetBan(-1);
  EXPECT_EQ(p.Label1()->text(), title);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(Text(p, KBTS::LabLock, r), QString());
    EXPECT_EQ(Text(p, KBTS::LabKM, r), QString());
    EXPECT_EQ(Text(p, KBTS::LabTea, r), QString());
  }
  EXPECT_EQ(Text(p, KBTS::LabZou, 1), QStringLiteral("第2周"));
}

TEST_F(KBTSPanel, SettersRedrawOnlyOnChange) {
  KBTS p(d);
  p.SetNjs(small::Slot(0, 1));
  EXPECT_EQ(Text(p, KBTS::LabKM, 0), QString());
  small::Put(d, small::kA, small::Slot(0, 1), QStringLiteral("语文"));
  // The panel already shows this class and cell, so neither setter redraws, and the new lesson
  // stays unseen.
  p.SetBan(small::kA);
  p.SetNjs(small::Slot(0, 1));
  EXPECT_EQ(Text(p, KBTS::LabKM, 0), QString());
  p.SetNjs(small::Slot(0, 1, 1));  // the same cell, another week: redrawn
  EXPECT_EQ(Text(p, KBTS::LabKM, 0), QStringLiteral("语文"));
}

// Class B's merged period: its teacher is plain text, and the merge text appears below the last
// row.
TEST_F(KBTSPanel, MergedRowsAreNoLinksAndTheTextShowsUnderTheRows) {
  KBTS p(d);
  p.SetBan(small::kB);
  p.SetNjs(small::Slot(small::kMergedPeriod, small::kMergedDay));
  EXPECT_FALSE(p.TeaIsLink(0));
  EXPECT_FALSE(p.Label2()->isHidden());
  EXPECT_EQ(p.Label2()->text(), QStringLiteral("所有周 由以下班合上这一节课：\n    一年级二班\n    合课教师：孙老师\n"));
  EXPECT_GT(p.Label2()->y(), p.Lab(KBTS::LabKM, 1)->y());
  p.SetBan(small::kA);
  EXPECT_TRUE(p.Label2()->isHidden());
  EXPECT_TRUE(p.TeaIsLink(0));
}

// The panel's links against the main window with its placeholder views.
class KBTSLinks : public ::testing::Test {
 protected:
  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<KbMain> w;
  std::unique_ptr<KBTS> p;
  void SetUp() override {
    w = test::TemplateWindow(d, prompt);
    p = std::make_unique<KBTS>(d);
    p->SetMain(w.get());
    // With the history point at 0, SetKe records a step, which the title test below needs to see
    // unchanged.
    d.history().SetDqPoint(0);
    SetKe(d, 1, 0, 0, false, false);  // 二班 语文 Aldren in slot 0, recorded
    p->SetBan(1);
    p->SetNjs(0);
  }
  void TearDown() override {
    // The panel goes first because it was handed the window through SetMain.
    p.reset();
    w.reset();
  }
  PlaceholderView* View(KbMain::View v) const { return dynamic_cast<PlaceholderView*>(w->ViewOf(v)); }
  // Only direct children are counted: title windows belong to the main window, and teacher windows
  // belong to the panel.
  std::vector<ShowKB*> Windows(QObject* owner) const {
    std::vector<ShowKB*> out;
    for (ShowKB* s : owner->findChildren<ShowKB*>(QString(), Qt::FindDirectChildrenOnly)) out.push_back(s);
    return out;
  }
};

TEST_F(KBTSLinks, LeftClickOnTitleShowsTheClassViewAndKeepsTheHistory) {
  const int steps = d.history().Count();
  ASSERT_GT(steps, 0);
  p->Label1_MouseUp(Qt::LeftButton);
  PlaceholderView* v = View(KbMain::View::BanKB1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->czStr, QStringLiteral("Sba一年级二班"));
  EXPECT_EQ(v->ReWrites(), 1);
  EXPECT_TRUE(v->isVisibleTo(v->parentWidget()));
  // Showing a view adds nothing to the move history.
  EXPECT_EQ(d.history().Count(), steps);
}

TEST_F(KBTSLinks, LeftClickOnTeacherShowsTheTeacherView) {
  ASSERT_EQ(p->Lab(KBTS::LabTea, 0)->text(), QStringLiteral("Aldren"));
  p->LabTea_MouseUp(0, Qt::LeftButton);
  PlaceholderView* v = View(KbMain::View::TeaKB1);
  EXPECT_EQ(v->czStr, QStringLiteral("SteAldren"));
  EXPECT_EQ(v->ReWrites(), 1);
  EXPECT_TRUE(v->isVisibleTo(v->parentWidget()));
  // An empty teacher text is no link.
  p->LabTea_MouseUp(1, Qt::LeftButton);
  EXPECT_EQ(v->ReWrites(), 1);
}

TEST_F(KBTSLinks, TitleRightClicksShareOneWindowOnTheNamedClass) {
  p->Label1_MouseUp(Qt::RightButton);
  // The second right click goes to class 0, and the same window is retargeted to it.
  p->SetBan(0);
  p->Label1_MouseUp(Qt::RightButton);
  const auto shared = Windows(w.get());
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0]->ban, 0);
  EXPECT_EQ(shared[0]->tea, -1);
  EXPECT_EQ(shared[0]->windowTitle(), QStringLiteral("一年级一班的课表"));
  // Closed, it only hides; shown again it keeps its content mode and starts on all weeks.
  shared[0]->Command2_Click(2);
  shared[0]->ComZou_Click(1);
  shared[0]->close();
  p->Label1_MouseUp(Qt::RightButton);
  ASSERT_EQ(Windows(w.get()).size(), 1u);
  // The window keeps content mode 2, while the week choice goes back to -1.
  EXPECT_EQ(shared[0]->DispLR, 2);
  EXPECT_EQ(shared[0]->DispZou, -1);
}

TEST_F(KBTSLinks, FreeTeacherSlotOpensTheClassTheTitleNames) {
  p->SetBan(-1);
  ASSERT_TRUE(p->Label1()->text().startsWith(QStringLiteral("一年级二班")));
  // The class comes from the title, even with no class set and a middle-button click.
  p->Label1_MouseUp(Qt::MiddleButton);
  const auto shared = Windows(w.get());
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0]->ban, 1);
}

TEST_F(KBTSLinks, TeacherRightClickOpensANewWindowEachTimeUnknownNone) {
  p->LabTea_MouseUp(0, Qt::RightButton);
  p->LabTea_MouseUp(0, Qt::RightButton);
  const auto mine = Windows(p.get());
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0]->tea, FindTea(d, QStringLiteral("Aldren")));
  EXPECT_EQ(mine[0]->windowTitle(), QStringLiteral("Aldren的课表"));
  EXPECT_TRUE(mine[0]->testAttribute(Qt::WA_DeleteOnClose));

  // A teacher name that is not in the list opens no window.
  d.Ban[1].Kb[1].Tea = QStringLiteral("Nobody");
  p->SetNjs(1);
  p->LabTea_MouseUp(1, Qt::RightButton);
  EXPECT_EQ(Windows(p.get()).size(), 2u);
}

}  // namespace
