/*
 * Tests ShowKB, the timetable window for one class (ban) or one teacher (tea). The caller sets ban
 * or tea and then calls Open, which reads the document and fills Cells() and Frame(). On
 * WindowActivate, which Activate sends, the window reads the document again, so edits made after
 * Open appear only after that. ComZou buttons pick a week mode, where DispZou -1 means all weeks
 * folded, and Command2 buttons pick what each cell shows. Further tests cover a window following
 * its own record through deletes and renames, the grid title opening windows, and closing when the
 * document is replaced.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "fixtures/case_names.h"
#include "fixtures/small_school.h"
#include "mainwin/mainwin_support.h"
#include "model/cycle_shape.h"
#include "model/document.h"
#include "model/cell_primitives.h"
#include "model/document_follower.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/room_teacher_ops.h"
#include "views/BanKB.h"
#include "views/ShowKB.h"

#include <functional>

using namespace kb;
using namespace kb::small;

namespace {

// These are day indices as used by Slot and Cell.
const int kMon = 1, kTue = 2;
// The background of cells highlighted by a click.
const QColor kGreen(0, 255, 0);

class ShowKBTest : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override {
    test::App();
    MakeSmallSchool(d);
    // In 一班, Monday 第一节 holds different subjects in the two weeks, while Tuesday 第三节 holds 语文 in
    // both. So one folded cell differs between weeks and one agrees.
    Put(d, kA, Slot(0, kMon, 0), QStringLiteral("语文"));
    Put(d, kA, Slot(0, kMon, 1), QStringLiteral("数学"));
    Put(d, kA, Slot(2, kTue, 0), QStringLiteral("语文"));
    Put(d, kA, Slot(2, kTue, 1), QStringLiteral("语文"));
  }
  static QString Text(const ShowKB& w, int cell) { return w.Cells()[static_cast<size_t>(cell)].text; }
  // sendEvent delivers the event at once, so the re-read has finished when this returns.
  static void Activate(ShowKB& w) {
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &e);
  }
};

TEST_F(ShowKBTest, OpensOnAllWeeksWithCaptionAndFoldedCells) {
  ShowKB w(d, nullptr);
  w.ban = kA;
  // Open resets a preset week mode to -1, all weeks.
  w.DispZou = 1;
  w.Open();
  EXPECT_EQ(w.DispZou, -1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("一年级一班的课表"));
  // The weeks differ, so the folded cell shows "..." and its tip joins the weeks' subjects with
  // "/".
  EXPECT_EQ(Text(w, Cell(0, kMon)), QStringLiteral("..."));
  EXPECT_EQ(w.Cells()[Cell(0, kMon)].tip, QStringLiteral("语文/数学"));
  EXPECT_EQ(Text(w, Cell(2, kTue)), QStringLiteral("语文"));
  EXPECT_EQ(w.ComZou(0)->text(), QStringLiteral("全部"));
  EXPECT_EQ(w.ComZou(2)->text(), QStringLiteral("2周"));
  // A class window labels button 1 教师 and button 3 全部. A teacher window swaps these labels.
  EXPECT_EQ(w.Command2(1)->text(), QStringLiteral("教师"));
  EXPECT_EQ(w.Command2(3)->text(), QStringLiteral("全部"));
  EXPECT_TRUE(w.testAttribute(Qt::WA_DeleteOnClose));
  // Button 2, 2周, sets DispZou to 1, week 2 counted from zero. Only the pressed button gets the
  // yellow style.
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
  // In a teacher window with button 1 pressed, a cell shows the class's full name followed by the
  // first character of the subject.
  EXPECT_EQ(Text(w, Cell(2, kTue)), QStringLiteral("一年级一班语"));
}

TEST_F(ShowKBTest, StartWednesdaySixDaysShowsFourColumns) {
  // Starting on Wednesday with six days gives Wednesday to Saturday, four columns. The heads also
  // include the bare "星期" corner heading.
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
  // A one-week cycle has only the 全部 and 1周 buttons. The folded and single-week texts match,
  // without dots.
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

// 自习 is drawn blue, and an ordinary lesson black.
TEST_F(ShowKBTest, PresetGreyAndOtherLessonKindsBlue) {
  Put(d, kA, Slot(6, kMon, 0), QStringLiteral("自习"));
  Put(d, kA, Slot(6, kMon, 1), QStringLiteral("自习"));
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  EXPECT_EQ(w.Cells()[Cell(6, kMon)].fore, QColor(0, 0, 255));
  EXPECT_EQ(w.Cells()[Cell(0, kMon)].fore, QColor(Qt::black));
  // Button 4 shows each cell's set. An empty cell shows 自动 in grey.
  w.Command2_Click(4);
  EXPECT_EQ(Text(w, Cell(1, kMon)), QStringLiteral("自动"));
  EXPECT_EQ(w.Cells()[Cell(1, kMon)].fore, QColor(192, 192, 192));
}

TEST_F(ShowKBTest, ClickHighlightsEqualTextsAndEmptyClears) {
  // Thursday 第四节 holds 语文 in both weeks, the same text as Tuesday 第三节.
  Put(d, kA, Slot(3, 4, 0), QStringLiteral("语文"));
  Put(d, kA, Slot(3, 4, 1), QStringLiteral("语文"));
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  // Every cell whose text equals the clicked one turns green. The folded "..." cell on Monday does
  // not.
  w.LabKB_Click(Cell(2, kTue));
  EXPECT_EQ(w.Cells()[Cell(2, kTue)].back, kGreen);
  EXPECT_EQ(w.Cells()[Cell(3, 4)].back, kGreen);
  EXPECT_EQ(w.Cells()[Cell(0, kMon)].back, ShowKB::GridBack());
  // Clicking an empty cell clears every highlight.
  w.LabKB_Click(Cell(1, kMon));
  for (const auto& c : w.Cells()) ASSERT_EQ(c.back, ShowKB::GridBack());
  // A click through the surface reaches the cell under the pointer.
  w.LabKB_Click(Cell(2, kTue));
  // The re-read on activation also clears the highlight.
  Activate(w);
  EXPECT_EQ(w.Cells()[Cell(2, kTue)].back, ShowKB::GridBack());
}

TEST_F(ShowKBTest, EditShowsAfterReactivation) {
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  Put(d, kA, Slot(1, kMon, 0), QStringLiteral("英语"));
  Put(d, kA, Slot(1, kMon, 1), QStringLiteral("英语"));
  // Before activation the window still shows what Open read.
  EXPECT_EQ(Text(w, Cell(1, kMon)), QString());
  Activate(w);
  EXPECT_EQ(Text(w, Cell(1, kMon)), QStringLiteral("英语"));
}

TEST_F(ShowKBTest, ShortenedCycleHidesWeekButtonsAndFallsBackToAllWeeks) {
  ShowKB w(d, nullptr);
  w.ban = kA;
  w.Open();
  w.ComZou_Click(2);
  // Shortening the cycle while week 2 is shown moves the window back to all weeks. The 2周 button
  // is hidden, and 全部 becomes the yellow one.
  SetWeekNum(d, 1);
  Activate(w);
  EXPECT_EQ(w.DispZou, -1);
  EXPECT_TRUE(w.ComZou(2)->isHidden());
  EXPECT_FALSE(w.ComZou(1)->isHidden());
  EXPECT_TRUE(w.ComZou(0)->styleSheet().contains(QStringLiteral("255, 255, 0")));
}

TEST_F(ShowKBTest, DeletedClassOrTeacherDrawsAnEmptyGrid) {
  // Points at the last class or the last teacher. After both lists lose their last entry,
  // activation finds the record gone and leaves the title and every cell empty.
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

// With the hooks from WithTimetableWindow, each title click creates a new ShowKB as a direct child
// of the grid. Two clicks give two windows on the class, with tea below 0.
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
  // Built with the third argument true. After TellReplaced on its document, the window is no
  // longer visible.
  ShowKB w(d, nullptr, true);
  w.ban = kA;
  w.Open();
  ASSERT_TRUE(w.isVisible());
  kb::TellReplaced(d);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace

namespace {

// A window on one teacher or class while records are deleted (and renamed)
// elsewhere: it keeps its own record wherever the list moves it, and once its
// own is gone shows an empty grid naming no other.
struct DeleteCase {
  std::string name;
  bool teacher;
  // The teacher's name, or the class key (grade plus name).
  QString own;                           // the teacher, or the class key
  std::function<void(Document&)> change;
  // The record the window should show after the change, or empty if it should show an empty grid.
  QString follows;                       // the record shown after, "" for an empty grid
};

class ShowKBDelete : public ShowKBTest, public ::testing::WithParamInterface<DeleteCase> {};

int Index(const Document& d, bool teacher, const QString& name) {
  return teacher ? FindTea(d, name) : FindBan(d, name);
}

// A teacher window gets ban 0, and a class window gets tea -1.
void Point(ShowKB& w, const Document& d, bool teacher, const QString& name) {
  w.tea = teacher ? Index(d, true, name) : -1;
  w.ban = teacher ? 0 : Index(d, false, name);
}

QStringList Texts(const ShowKB& w) {
  QStringList out;
  for (const auto& c : w.Cells()) out << c.text;
  return out;
}

TEST_P(ShowKBDelete, FollowsItsOwnRecordAndEmptiesWhenItIsGone) {
  const DeleteCase& c = GetParam();
  // A lesson of 李老师 in each class, so that a window on him shows some.
  for (int b : {kA, kB})
    for (int week : {0, 1})
      ASSERT_EQ(SetKe(d, b, Slot(2 + b, 3, week), FindBanKm(d, b, QStringLiteral("数学")), false, true), 0);
  ShowKB w(d, nullptr);
  Point(w, d, c.teacher, c.own);
  ASSERT_GE(c.teacher ? w.tea : w.ban, 0);
  w.Open();
  ASSERT_EQ(w.windowTitle(), c.own + QStringLiteral("的课表"));
  // The change is applied while the window is open and is read only on activation.
  c.change(d);
  Activate(w);
  if (c.follows.isEmpty()) {
    EXPECT_EQ(w.windowTitle(), QString());
    for (const auto& cell : w.Cells()) ASSERT_EQ(cell.text, QString());
    // Later clicks and deletes leave it empty.
    w.Command2_Click(1);
    c.teacher ? DelTea(d, QStringLiteral("张老师")) : DelBan(d, 0);
    Activate(w);
    EXPECT_EQ(w.windowTitle(), QString());
    for (const auto& cell : w.Cells()) ASSERT_EQ(cell.text, QString());
    return;
  }
  EXPECT_EQ(w.windowTitle(), c.follows + QStringLiteral("的课表"));
  // The window's index moves to where the record now is. Its cells must match a freshly opened
  // window on that record, and they must not be empty.
  EXPECT_EQ(c.teacher ? w.tea : w.ban, Index(d, c.teacher, c.follows));
  ShowKB fresh(d, nullptr);
  Point(fresh, d, c.teacher, c.follows);
  fresh.Open();
  EXPECT_EQ(Texts(w), Texts(fresh));
  EXPECT_FALSE(Texts(w).join(QString()).isEmpty());
}

// These tests hold the names as char16_t literals; the helpers turn them into QString before
// deleting.
void DelTeaNamed(Document& d, const char16_t* name) { DelTea(d, QString::fromUtf16(name)); }
void DelBanKey(Document& d, const char16_t* key) { DelBan(d, FindBan(d, QString::fromUtf16(key))); }

INSTANTIATE_TEST_SUITE_P(
    Windows, ShowKBDelete,
    ::testing::Values(
        DeleteCase{"teacher_earlier_deleted", true, "李老师", [](Document& d) { DelTeaNamed(d, u"张老师"); }, "李老师"},
        DeleteCase{"teacher_own_deleted", true, "李老师", [](Document& d) { DelTeaNamed(d, u"李老师"); }, ""},
        DeleteCase{"teacher_last_deleted", true, "孙老师", [](Document& d) { DelTeaNamed(d, u"孙老师"); }, ""},
        DeleteCase{"teacher_later_deleted", true, "李老师", [](Document& d) { DelTeaNamed(d, u"孙老师"); }, "李老师"},
        DeleteCase{"teacher_renamed_then_earlier_deleted", true, "李老师",
                   [](Document& d) {
                     // After the rename, the window follows the record under its new name.
                     RenameTea(d, QStringLiteral("李老师"), QStringLiteral("林老师"));
                     DelTeaNamed(d, u"张老师");
                   },
                   "林老师"},
        DeleteCase{"class_earlier_deleted", false, "一年级二班", [](Document& d) { DelBanKey(d, u"一年级一班"); },
                   "一年级二班"},
        DeleteCase{"class_own_deleted", false, "一年级一班", [](Document& d) { DelBanKey(d, u"一年级一班"); }, ""},
        DeleteCase{"class_last_deleted", false, "一年级二班", [](Document& d) { DelBanKey(d, u"一年级二班"); }, ""},
        DeleteCase{"class_later_deleted", false, "一年级一班", [](Document& d) { DelBanKey(d, u"一年级二班"); },
                   "一年级一班"},
        DeleteCase{"class_grade_deleted", false, "一年级二班", [](Document& d) { DelLj(d, QStringLiteral("一年级")); },
                   ""},
        DeleteCase{"class_renamed_then_earlier_deleted", false, "一年级二班",
                   [](Document& d) {
                     // Renaming 二班 to 三班 changes its key to 一年级三班.
                     RenameBan(d, kB, QStringLiteral("三班"));
                     DelBanKey(d, u"一年级一班");
                   },
                   "一年级三班"}),
    test::NameFrom<&DeleteCase::name>());

// After the class is deleted, activation empties the window. Setting ban 0 again and calling Open
// shows 一年级二班, which has moved to index 0.
TEST_F(ShowKBTest, AWindowWhoseClassWasDeletedShowsTheClassItIsPointedAtNext) {
  // The shared window is pointed anew at the index its deleted class had.
  ShowKB w(d, nullptr, true);
  w.ban = kA;
  w.tea = -1;
  w.Open();
  DelBan(d, kA);
  Activate(w);
  ASSERT_EQ(w.windowTitle(), QString());
  w.ban = 0;
  w.tea = -1;
  w.Open();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("一年级二班的课表"));
}

}  // namespace
