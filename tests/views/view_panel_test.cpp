#include <gtest/gtest.h>

#include <QLabel>

#include "fixtures/small_school.h"
#include "mainwin/Resizer.h"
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
