#include <gtest/gtest.h>

#include <QLabel>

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
  Document d;
  void SetUp() override {
    test::App();
    MakeSmallSchool(d);
    Put(d, kA, Slot(0, kMon, 0), QStringLiteral("语文"));
    Put(d, kB, Slot(1, kMon, 0), QStringLiteral("数学"));
  }
  static void Click(KBGrid* g, int ban, int njs) { emit g->KBClick(ban, njs, true, 0); }
};

TEST_F(ViewPanel, ClassViewStacksGridOverPanel) {
  BanKB v(d);
  v.resize(700, 500);
  v.show();
  EXPECT_EQ(v.Resizer1()->Orientation(), 0);
  EXPECT_EQ(v.Resizer1()->geometry(), v.rect());
  EXPECT_LT(v.KBGrid1()->geometry().bottom(), v.KBTS1()->geometry().top());
  EXPECT_EQ(v.KBGrid1()->height(), TwipsToPx(1215));
  TeaKB t(d);
  t.resize(700, 500);
  t.show();
  EXPECT_EQ(t.KBGrid1()->height(), TwipsToPx(975));
}

TEST_F(ViewPanel, ClassSwitchResetsThePanelToClassZeroAtItsSlot) {
  BanKB v(d);
  v.czStr = QStringLiteral("Sba一年级二班");
  v.ReWrite();
  Click(v.KBGrid1(), kB, Slot(1, kMon, 0));
  EXPECT_EQ(v.KBTS1()->Label1()->text(), QStringLiteral("一年级二班 星期一 第二节"));
  EXPECT_EQ(v.KBTS1()->Lab(KBTS::LabKM, 0)->text(), QStringLiteral("数学"));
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
  d.history().SetDqPoint(0);
  SetKe(d, 1, 3, 0, false, false);
  const int steps = d.history().Count();
  emit tea->KBGrid1()->KBClick(1, 3, false, 0);
  ASSERT_TRUE(tea->KBTS1()->Label1()->text().startsWith(QStringLiteral("一年级二班")));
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
  v.KBGrid1()->LabKB_MouseDown(s, 1, 0, 100, 100);
  v.KBGrid1()->LabKB_MouseUp(s, 1, 0, 100, 100);
  EXPECT_EQ(v.KBTS1()->ban(), kB);
  EXPECT_EQ(v.KBTS1()->njs(), s);
  EXPECT_EQ(v.KBTS1()->Label1()->text(), QStringLiteral("一年级二班 星期一 第二节"));
  EXPECT_EQ(v.KBTS1()->Lab(KBTS::LabKM, 0)->text(), QStringLiteral("数学"));
}

}  // namespace
