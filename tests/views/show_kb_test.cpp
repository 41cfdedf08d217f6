#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "fixtures/small_school.h"
#include "mainwin/mainwin_support.h"
#include "model/cycle_shape.h"
#include "model/document.h"
#include "model/document_follower.h"
#include "model/lookups.h"
#include "views/BanKB.h"
#include "views/ShowKB.h"

using namespace kb;
using namespace kb::small;

namespace {

const int kMon = 1, kTue = 2;
const QColor kGreen(0, 255, 0);

class ShowKBTest : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override {
    test::App();
    MakeSmallSchool(d);
    Put(d, kA, Slot(0, kMon, 0), QStringLiteral("语文"));
    Put(d, kA, Slot(0, kMon, 1), QStringLiteral("数学"));
    Put(d, kA, Slot(2, kTue, 0), QStringLiteral("语文"));
    Put(d, kA, Slot(2, kTue, 1), QStringLiteral("语文"));
  }
  static QString Text(const ShowKB& w, int cell) { return w.Cells()[static_cast<size_t>(cell)].text; }
  static void Activate(ShowKB& w) {
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &e);
  }
};

TEST_F(ShowKBTest, OpensOnAllWeeksWithCaptionAndFoldedCells) {
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.DispZou = 1;
  w.Open();
  EXPECT_EQ(w.DispZou, -1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("一年级一班的课表"));
  EXPECT_EQ(Text(w, Cell(0, kMon)), QStringLiteral("..."));
  EXPECT_EQ(w.Cells()[Cell(0, kMon)].tip, QStringLiteral("语文/数学"));
  EXPECT_EQ(Text(w, Cell(2, kTue)), QStringLiteral("语文"));
  EXPECT_EQ(w.ComZou(0)->text(), QStringLiteral("全部"));
  EXPECT_EQ(w.ComZou(2)->text(), QStringLiteral("2周"));
  EXPECT_EQ(w.Command2(1)->text(), QStringLiteral("教师"));
  EXPECT_EQ(w.Command2(3)->text(), QStringLiteral("全部"));
  EXPECT_TRUE(w.testAttribute(Qt::WA_DeleteOnClose));
  w.ComZou_Click(2);
  EXPECT_EQ(w.DispZou, 1);
  EXPECT_EQ(Text(w, Cell(0, kMon)), QStringLiteral("数学"));
  EXPECT_EQ(w.Cells()[Cell(0, kMon)].tip, QStringLiteral("数学"));
  EXPECT_TRUE(w.ComZou(2)->styleSheet().contains(QStringLiteral("255, 255, 0")));
  EXPECT_TRUE(w.ComZou(0)->styleSheet().isEmpty());
}

TEST_F(ShowKBTest, TeacherWindowButtons) {
  ShowKB w(d, nullptr);
  w.tea = FindTea(d, QStringLiteral("张老师"));
  w.Open();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("张老师的课表"));
  EXPECT_EQ(w.Command2(1)->text(), QStringLiteral("全部"));
  EXPECT_EQ(w.Command2(3)->text(), QStringLiteral("班级"));
  w.Command2_Click(1);
  EXPECT_EQ(Text(w, Cell(2, kTue)), QStringLiteral("一年级一班语"));
}

TEST_F(ShowKBTest, StartWednesdaySixDaysShowsFourColumns) {
  d.StartWeekDay = 3;
  d.WeekDays = 6;
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  EXPECT_EQ(w.Frame().columns, 4);
  QStringList heads;
  for (const FrameText& t : w.Frame().texts)
    if (t.text.startsWith(QStringLiteral("星期"))) heads << t.text;
  EXPECT_EQ(heads, (QStringList{"星期", "星期三", "星期四", "星期五", "星期六"}));
  EXPECT_FALSE(w.Cells()[Cell(0, kMon)].shown);
  EXPECT_TRUE(w.Cells()[Cell(0, 6)].shown);
  EXPECT_FALSE(w.Cells()[Cell(0, 0)].shown);
  // The window is sized to the grid: four 800-twip columns after the period column.
  EXPECT_EQ(w.width(), (1560 + 4 * 800 + 200) / 15);
}

TEST_F(ShowKBTest, OneWeekCycleHasTwoWeekButtonsAndNoDots) {
  SetWeekNum(d, 1);
  Put(d, kA, Cell(0, kMon), QStringLiteral("语文"));
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  ASSERT_NE(w.ComZou(1), nullptr);
  EXPECT_EQ(w.ComZou(1)->text(), QStringLiteral("1周"));
  EXPECT_EQ(w.ComZou(2), nullptr);
  const QString folded = Text(w, Cell(0, kMon));
  w.ComZou_Click(1);
  EXPECT_EQ(Text(w, Cell(0, kMon)), folded);
  EXPECT_EQ(folded, QStringLiteral("语文"));
}

TEST_F(ShowKBTest, PresetGreyAndOtherLessonKindsBlue) {
  Put(d, kA, Slot(6, kMon, 0), QStringLiteral("自习"));
  Put(d, kA, Slot(6, kMon, 1), QStringLiteral("自习"));
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  EXPECT_EQ(w.Cells()[Cell(6, kMon)].fore, QColor(0, 0, 255));
  EXPECT_EQ(w.Cells()[Cell(0, kMon)].fore, QColor(Qt::black));
  w.Command2_Click(4);
  EXPECT_EQ(Text(w, Cell(1, kMon)), QStringLiteral("自动"));
  EXPECT_EQ(w.Cells()[Cell(1, kMon)].fore, QColor(192, 192, 192));
}

TEST_F(ShowKBTest, ClickHighlightsEqualTextsAndEmptyClears) {
  Put(d, kA, Slot(3, 4, 0), QStringLiteral("语文"));
  Put(d, kA, Slot(3, 4, 1), QStringLiteral("语文"));
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  w.LabKB_Click(Cell(2, kTue));
  EXPECT_EQ(w.Cells()[Cell(2, kTue)].back, kGreen);
  EXPECT_EQ(w.Cells()[Cell(3, 4)].back, kGreen);
  EXPECT_EQ(w.Cells()[Cell(0, kMon)].back, ShowKB::GridBack());
  w.LabKB_Click(Cell(1, kMon));
  for (const auto& c : w.Cells()) ASSERT_EQ(c.back, ShowKB::GridBack());
  // A click through the surface reaches the cell under the pointer.
  w.LabKB_Click(Cell(2, kTue));
  Activate(w);
  EXPECT_EQ(w.Cells()[Cell(2, kTue)].back, ShowKB::GridBack());
}

TEST_F(ShowKBTest, EditShowsAfterReactivation) {
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  Put(d, kA, Slot(1, kMon, 0), QStringLiteral("英语"));
  Put(d, kA, Slot(1, kMon, 1), QStringLiteral("英语"));
  EXPECT_EQ(Text(w, Cell(1, kMon)), QString());
  Activate(w);
  EXPECT_EQ(Text(w, Cell(1, kMon)), QStringLiteral("英语"));
}

TEST_F(ShowKBTest, ShortenedCycleHidesWeekButtonsAndFallsBackToAllWeeks) {
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  w.ComZou_Click(2);
  SetWeekNum(d, 1);
  Activate(w);
  EXPECT_EQ(w.DispZou, -1);
  EXPECT_TRUE(w.ComZou(2)->isHidden());
  EXPECT_FALSE(w.ComZou(1)->isHidden());
  EXPECT_TRUE(w.ComZou(0)->styleSheet().contains(QStringLiteral("255, 255, 0")));
}

TEST_F(ShowKBTest, DeletedClassOrTeacherDrawsAnEmptyGrid) {
  for (bool teacher : {false, true}) {
    Document doc;
    MakeSmallSchool(doc);
    Put(doc, kB, Slot(0, kMon, 0), QStringLiteral("语文"));
    ShowKB w(doc, nullptr);
    if (teacher) {
      w.tea = static_cast<int>(doc.Tea.size()) - 1;
    } else {
      w.ban = kB;
    }
    w.Open();
    doc.Ban.pop_back();
    doc.Tea.pop_back();
    Activate(w);
    EXPECT_EQ(w.windowTitle(), QString());
    for (const auto& c : w.Cells()) ASSERT_EQ(c.text, QString()) << teacher;
  }
}

}  // namespace

namespace {

TEST_F(ShowKBTest, GridTitleOpensANewWindowOwnedByTheGrid) {
  BanKB v(d);
  v.KBGrid1()->SetHooks(WithTimetableWindow(d, {}));
  v.czStr = QStringLiteral("Sba一年级一班");
  v.ReWrite();
  v.KBGrid1()->Label1Click();
  v.KBGrid1()->Label1Click();
  const auto windows = v.KBGrid1()->findChildren<ShowKB*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(windows.size(), 2);
  EXPECT_EQ(windows[0]->ban, kA);
  EXPECT_LT(windows[0]->tea, 0);
  EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("一年级一班的课表"));
  EXPECT_TRUE(windows[0]->testAttribute(Qt::WA_DeleteOnClose));
}

}  // namespace

namespace {

TEST_F(ShowKBTest, AReplacedDocumentClosesTheWindow) {
  ShowKB w(d, nullptr, true);
  w.ban = kA;
  w.Open();
  ASSERT_TRUE(w.isVisible());
  kb::TellReplaced(d);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
