// The merged-lesson editor's show, save and commands without its window.
#include <gtest/gtest.h>

#include "editors/hb_sheet.h"
#include "editors_support.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/reference_audit.h"
#include "fixtures/small_school.h"
#include "model/cycle_shape.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/ts_string.h"

namespace kb {
namespace {

struct HbSheetTest : ::testing::Test {
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
    s.PickSubject = [this] { return subject; };
  }
  // 新建 of `km` held by Aldren in class one on cell k, every week.
  void Make(const QString& km, const QString& tea, int k) {
    subject = km;
    s.Command13_Click();
    s.List1 = {tea};
    s.List2[0].Ticked = true;
    QStringList cells(d.DayKs * 7);
    cells[k] = QStringLiteral("1");
    s.Text2 = cells.join(u'|');
    ASSERT_TRUE(s.SaveHb());
  }
  void ExpectSound() {
    EXPECT_EQ(AuditConsistency(d), QStringList());
    EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
  }
  Document d;
  test::ScriptedPrompt prompt;
  HbSheet s{d};
  QString subject;
};

TEST_F(HbSheetTest, ANewDocumentShowsItsOneEmptyRecord) {
  s.ShowHb();
  EXPECT_EQ(s.Label4, QStringLiteral("当前:1/1"));
  EXPECT_EQ(s.Text1, QString());
  EXPECT_EQ(s.Text2, QString());
  EXPECT_EQ(s.Week, 0);  // "第1周"
  EXPECT_EQ(d.Hb[0].Kb.size(), static_cast<size_t>(d.DayKs * 7));
  ASSERT_EQ(s.List2.size(), 2u);
  EXPECT_FALSE(s.List2[0].Ticked);
  subject = QStringLiteral("音乐|语文");
  s.Command13_Click();
  EXPECT_EQ(d.Hb.size(), 1u);
  EXPECT_EQ(s.Text1, QStringLiteral("音乐"));
  EXPECT_EQ(s.Week, -1);  // "全部"
}

TEST_F(HbSheetTest, NewWithoutAChoiceCreatesNothing) {
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), 8);
  subject.clear();
  s.Command13_Click();
  EXPECT_EQ(d.Hb.size(), 1u);
  EXPECT_EQ(s.Text1, QStringLiteral("音乐"));
}

TEST_F(HbSheetTest, DeletingTheMiddleOfThreeReappliesTheOthers) {
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), 8);
  Make(QStringLiteral("语文"), QStringLiteral("Aldren"), 9);
  Make(QStringLiteral("数学"), QStringLiteral("Besko"), 10);
  ExpectSound();
  s.CurHb = 1;
  s.ShowHb();
  s.Command14_Click();
  ASSERT_EQ(d.Hb.size(), 2u);
  EXPECT_EQ(s.Label4, QStringLiteral("当前:2/2"));
  EXPECT_EQ(s.Text1, QStringLiteral("数学"));
  // The deleted lesson's cells are free again; Besko's merged slot names the record it moved to.
  for (const BanSlot& c : d.Ban[0].Kb) EXPECT_NE(c.Km, QStringLiteral("语文"));
  ExpectSound();
}

TEST_F(HbSheetTest, DownOnTheLastSavesAndReappliesWithoutMoving) {
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), 8);
  s.List2[1].Ticked = true;
  s.Command11_Click();
  EXPECT_EQ(s.CurHb, 0);
  EXPECT_EQ(d.Hb[0].Bans, (QStringList{QStringLiteral("一年级一班"), QStringLiteral("一年级二班")}));
  int held = 0;
  for (const BanSlot& c : d.Ban[1].Kb) held += c.Ts;
  EXPECT_EQ(held, d.WeekNum);
  ExpectSound();
}

TEST_F(HbSheetTest, FieldsAskForASubjectFirst) {
  s.ShowHb();
  s.List2[0].Ticked = true;
  s.PickTeachers = [](const QString&) -> QString { ADD_FAILURE(); return {}; };
  s.List1_Click();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("请先单击\"新建\"新建一门课程的大课。"));
  EXPECT_FALSE(s.List2[0].Ticked);
}

TEST_F(HbSheetTest, TeacherPickerGetsTheLinesAndGivesTheNamesBack) {
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), 8);
  QString given;
  s.PickTeachers = [&](const QString& t) {
    given = t;
    return QStringLiteral("Corvel||Dumira|");
  };
  s.List1_Click();
  EXPECT_EQ(given, QStringLiteral("Corvel|"));
  EXPECT_EQ(s.List1, (QStringList{QStringLiteral("Corvel"), QStringLiteral("Dumira")}));
}

TEST_F(HbSheetTest, AStaleIndexShowsTheLastRecordAndARecordGoneIsNotWritten) {
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), 8);
  HbSheet other(d);
  other.CurHb = 5;
  other.ShowHb();
  EXPECT_EQ(other.CurHb, 0);
  EXPECT_EQ(other.Text1, QStringLiteral("音乐"));
  d.Hb[0].Km = QStringLiteral("语文");  // the document changed under the editor
  other.Text1 = QStringLiteral("数学");
  EXPECT_FALSE(other.SaveHb());
  EXPECT_EQ(d.Hb[0].Km, QStringLiteral("语文"));
  EXPECT_EQ(other.Text1, QStringLiteral("语文"));
}

// The editor stays open while 系统设置 cuts the last period and brings it back:
// its cells follow the day as the record's flags do, so its save neither
// brings back the cut flag nor drops the user's pending one in a kept period.
TEST_F(HbSheetTest, HeldCellsFollowACutPeriodThatComesBack) {
  const int n = d.DayKs;
  const int cut = (n - 1) * 7;  // Monday, last period
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), cut);
  QStringList cells = SplitTs(s.Text2, n * 7);
  cells[8] = QStringLiteral("1");  // a pending edit in a kept period
  s.Text2 = cells.join(u'|') + u'|';
  SetDayKs(d, n - 1);
  SetDayKs(d, n);
  cells = SplitTs(s.Text2, n * 7);
  EXPECT_EQ(cells[cut], QString());
  EXPECT_EQ(cells[8], QStringLiteral("1"));
  ASSERT_TRUE(s.SaveHb());
  EXPECT_EQ(d.Hb[0].Kb[static_cast<size_t>(cut)], 0);
  EXPECT_EQ(d.Hb[0].Kb[8], 1);
  ExpectSound();
}

// A merged lesson with a subject and no class would keep its teachers busy for
// nothing: 确定, ↑ and ↓ refuse it, say why and write nothing. The empty record
// of a new document, with no subject, still saves as it is.
TEST_F(HbSheetTest, ALessonWithNoClassTickedIsRefusedSayingWhy) {
  s.ShowHb();
  EXPECT_TRUE(s.SaveHb());
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), 8);
  const QStringList before = d.Hb[0].Bans;
  s.List2[0].Ticked = false;
  s.Week = 0;
  for (void (HbSheet::*command)() : {&HbSheet::Command1_Click, &HbSheet::Command11_Click, &HbSheet::Command12_Click}) {
    prompt.asked.clear();
    (s.*command)();
    EXPECT_TRUE(s.Refused);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].first, QStringLiteral("没有选择上这节大课的班，请在班级列表中至少选择一个班。"));
    EXPECT_EQ(d.Hb[0].Bans, before);
    EXPECT_EQ(d.Hb[0].Week, -1);
    EXPECT_FALSE(s.List2[0].Ticked) << "the edits stay for the user to mend";
  }
  ExpectSound();
}

// A merged lesson whose only class is deleted holds no teacher, and the editor
// can still move off it: only a lesson the user leaves without a class is refused.
TEST_F(HbSheetTest, ALessonWhoseOnlyClassIsDeletedHoldsNoTeacher) {
  s.ShowHb();
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), 8);
  ASSERT_GE(DelBan(d, 0), 0);
  ReSetHb(d);
  for (int dk : d.Tea[static_cast<size_t>(FindTea(d, QStringLiteral("Corvel")))].Dk) EXPECT_EQ(dk, 0);
  for (bool reopened : {false, true}) {
    if (reopened) s.ShowHb();
    prompt.asked.clear();
    s.Command11_Click();  // ↓ saves first
    EXPECT_FALSE(s.Refused) << reopened;
    EXPECT_TRUE(prompt.asked.empty()) << reopened;
  }
  ExpectSound();
}

// Once the last grade is gone only the blank class of no grade is left: it is
// no line of the class list, so 新建 then 确定 without a tick holds no class.
struct NoClassRow {
  const char* name;
  bool gradeMade;  // a grade made since, still without a class
};
void PrintTo(const NoClassRow& c, std::ostream* os) { *os << c.name; }

struct NoClassTable : HbSheetTest, ::testing::WithParamInterface<NoClassRow> {};

TEST_P(NoClassTable, NewThenOkWithNoClassIsRefused) {
  ASSERT_GE(DelLj(d, QStringLiteral("一年级")), 0);
  if (GetParam().gradeMade) {
    ASSERT_GE(AddLj(d, QStringLiteral("二年级")), 0);
  }
  s.ShowHb();
  EXPECT_TRUE(s.List2.empty());
  subject = QStringLiteral("音乐");
  s.Command13_Click();
  s.List1 = {QStringLiteral("Corvel")};
  QStringList cells(d.DayKs * 7);
  cells[8] = QStringLiteral("1");
  s.Text2 = cells.join(u'|');
  prompt.asked.clear();
  s.Command1_Click();
  EXPECT_TRUE(s.Refused);
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("没有选择上这节大课的班，请在班级列表中至少选择一个班。"));
  for (int dk : d.Tea[static_cast<size_t>(FindTea(d, QStringLiteral("Corvel")))].Dk) EXPECT_EQ(dk, 0);
  ExpectSound();
}

const NoClassRow kNoClassRows[] = {{"NoGradeLeft", false}, {"GradeWithoutClass", true}};
INSTANTIATE_TEST_SUITE_P(Cases, NoClassTable, ::testing::ValuesIn(kNoClassRows), test::CaseName());

// The editor stays open on a four-week school while 系统设置 changes the weeks.
// A week the new cycle has stays; one past it becomes every week, as the
// record's does, so that 确定 holds the lesson in every week of its cells.
struct WeekCutCase {
  const char* name;
  int saved;    // the record's week
  int pending;  // the week shown in the editor
  int weeks;    // the new cycle
  int kept;     // the week shown and saved afterwards
};
void PrintTo(const WeekCutCase& c, std::ostream* os) { *os << c.name; }

struct WeekCutTable : HbSheetTest, ::testing::WithParamInterface<WeekCutCase> {};

TEST_P(WeekCutTable, OkNeverWritesAWeekTheCycleDoesNotHave) {
  const WeekCutCase& c = GetParam();
  prompt.answers = {Answer::Yes};
  SetWeekNum(d, 4);
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), 8);
  s.Week = c.saved;
  ASSERT_TRUE(s.SaveHb());
  s.Week = c.pending;
  prompt.answers = {Answer::Yes};
  SetWeekNum(d, c.weeks);
  EXPECT_EQ(s.Week, c.kept);
  s.Command1_Click();
  EXPECT_FALSE(s.Refused);
  EXPECT_EQ(d.Hb[0].Week, c.kept);
  const int corvel = FindTea(d, QStringLiteral("Corvel"));
  for (int w = 0; w < c.weeks; ++w) {
    const int njs = 8 * c.weeks + w;
    const int held = c.kept < 0 || c.kept == w ? 1 : 0;
    EXPECT_EQ(d.Ban[0].Kb[static_cast<size_t>(njs)].Ts, held) << w;
    EXPECT_EQ(d.Tea[corvel].Dk[static_cast<size_t>(njs)], held) << w;
  }
  ExpectSound();
}

const WeekCutCase kWeekCuts[] = {
    {"Week4CutTo3", 3, 3, 3, -1},
    {"Week4CutTo1", 3, 3, 1, -1},
    {"Week3CutTo2", 2, 2, 2, -1},
    {"Week2CutTo3Stays", 1, 1, 3, 1},
    {"Week4ShownOverWeek1CutTo3", 0, 3, 3, -1},
    {"Week1ShownOverWeek4CutTo3", 3, 0, 3, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, WeekCutTable, ::testing::ValuesIn(kWeekCuts), test::CaseName());

TEST_F(HbSheetTest, DeletingTheOnlyRecordEmptiesIt) {
  Make(QStringLiteral("音乐"), QStringLiteral("Corvel"), 8);
  s.Command14_Click();
  ASSERT_EQ(d.Hb.size(), 1u);
  EXPECT_EQ(s.Text1, QString());
  EXPECT_EQ(s.Week, 0);
  for (const BanSlot& c : d.Ban[0].Kb) EXPECT_EQ(c.Ts, 0);
  ExpectSound();
}

}  // namespace
}  // namespace kb
