/*
 * Checks CheckKe, which decides whether a subject may go into a class's timetable cell and leaves
 * its verdict in a return code and in Document::ReasonStr. Most cases are rows of one table, and
 * each row runs in a fresh small school that the row's setup function changes. Each row passes a
 * class, a target cell, a subject, the cell the lesson leaves (or kNew), a skip code and a level,
 * then expects a code and the exact reason text. Separate tests cover the Options switches, fixed
 * preset lessons, and CheckKeAllZou, which checks every week of a weekly cell together.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/placement_check.h"
#include "fixtures/case_names.h"
#include "fixtures/small_school.h"
#include "model/document.h"
#include "model/lookups.h"

using namespace kb;
using namespace kb::small;

namespace {

// Subject indexes of the small school's classes.
enum KmA { kYuwen = 0, kShuxue = 1, kYingyu = 2, kWuli = 3, kHuaxue = 4, kYinyue = 5, kZixi = 6 };
// Passed as oldNjs when the lesson comes from no cell. Compare the "46 not tripped by a move" row,
// which passes a real cell and escapes the count limit.
constexpr int kNew = -99;
// Day indexes for Slot. kSun is 0, and in the small school its cells hold no preset, so the 52
// row's target there is refused.
const int kMon = 1, kTue = 2, kWed = 3, kSun = 0;

// Returns a reference so a test can switch an option on by assigning through it.
int& Option(Document& d, int i) { return d.Options[static_cast<size_t>(i)]; }
// Look a group or teacher up by name. Every name the rows pass exists in the small school.
GpRec& Group(Document& d, const QString& name) { return d.Gp[static_cast<size_t>(FindGp(d, name))]; }
TeaRec& Teacher(Document& d, const QString& name) { return d.Tea[static_cast<size_t>(FindTea(d, name))]; }

// One table case. The level is the last argument to CheckKe; the 45, 15 and 13 rows show it
// turning a matching refusal soft.
struct Row {
  const char* what;
  std::function<void(Document&)> setup;
  int ban, njs, km, oldNjs, level;
  int code;
  const char16_t* reason;
  // Defaults to -1 so most rows can leave it out. Only the "18 skipped" row sets it, to show that
  // the named code is passed over.
  int skipCode = -1;
};

// Lessons the rows arrange, by name.
void Zhang2Morning(Document& d) {  // 张老师 teaches class B's first two periods on Monday
  // 张老师 then holds two Monday lessons, enough to fill any per-day limit of 2 in the 13, 12 and 11
  // rows.
  Put(d, kB, Slot(0, kMon), QStringLiteral("语文"));
  Put(d, kB, Slot(1, kMon), QStringLiteral("语文"));
}
// Puts class A and class B in the 实验室 at the same Monday cell. With BanNum 1 the room is over its
// limit (45), by default it is full (31), and with BanNum 0 the check moves on to the teacher.
void LabFull(Document& d) {
  Put(d, kA, Slot(0, kMon), QStringLiteral("化学"));
  Put(d, kB, Slot(0, kMon), QStringLiteral("物理"));
}
// UseOwnYs makes class B read its own preset. That preset names 数学 in the cell 数学 occupies, so the
// lesson counts as fixed.
void FixedMathInB(Document& d) {
  d.Ban[kB].UseOwnYs = true;
  d.Ban[kB].Kb[Slot(0, kMon)].Ys = QStringLiteral("数学");
  Put(d, kB, Slot(0, kMon), QStringLiteral("数学"));
}
// Used by rows whose case the unchanged small school already provides.
void NoSetup(Document&) {}

// The reason strings are compared exactly. A change to any message text in the checker must be
// made here too.
const Row kRows[] = {
    {"60 merged lesson", NoSetup, kB, Slot(kMergedPeriod, kMergedDay), kYuwen, kNew, -1, 60,
     u"这一节课是合班课，不能排课或者换课."},
    {"51 fixed lesson leaves its slot", FixedMathInB, kB, Slot(1, kMon), kShuxue, Slot(0, kMon), -1, 51,
     u"原来的课是强制性固定课。"},
    {"52 no lesson preset", NoSetup, kA, Slot(0, kSun), kYuwen, kNew, -1, 52,
     u"预设课程为空，你只能在有预设课的课表上排课。"},
    {"53 kinds differ", NoSetup, kA, Slot(6, kMon), kZixi, Slot(0, kMon), -1, 53,
     u"课的性质不相符合，比如正课不能和晚自习交换课。"},
    {"0 auto asks nothing more", NoSetup, kA, Slot(0, kMon), kKmAuto, kNew, -1, 0, u"可以排课。"},
    {"0 clear asks nothing more", NoSetup, kA, Slot(0, kMon), kKmClear, kNew, -1, 0, u"可以排课。"},
    {"54 no such subject", NoSetup, kA, Slot(0, kMon), 7, kNew, -1, 54, u"没有找到这门课程。"},
    {"47 already there", [](Document& d) { Put(d, kA, Slot(0, kMon), QStringLiteral("语文")); }, kA, Slot(0, kMon),
     kYuwen, kNew, -1, 47, u"目前已经是这门课了。"},
    {"46 every lesson placed",
     [](Document& d) {
       // With both of 音乐's 2 preset lessons placed, a third placement on Wednesday is refused with
       // 46.
       Put(d, kA, Slot(2, kMon), QStringLiteral("音乐"));
       Put(d, kA, Slot(2, kTue), QStringLiteral("音乐"));
     },
     kA, Slot(2, kWed), kYinyue, kNew, -1, 46, u"预设2节，已经排了2节，不能再排这种课了。"},
    {"46 not tripped by a move",
     [](Document& d) {
       // Same two lessons, but the one on Monday is the lesson moving. The class's total stays at
       // 2, so the count test passes.
       Put(d, kA, Slot(2, kMon), QStringLiteral("音乐"));
       Put(d, kA, Slot(2, kTue), QStringLiteral("音乐"));
     },
     kA, Slot(2, kWed), kYinyue, Slot(2, kMon), -1, 0, u"可以排课(换课)。"},
    {"45 room over its limit",
     [](Document& d) {
       // A limit of 1 class, while LabFull puts 2 in the room, so the room is over its limit.
       d.Js[0].BanNum = 1;
       LabFull(d);
     },
     kA, Slot(0, kMon), kWuli, kNew, -1, 45, u"实验室已经有2个班在上课了，不能再增加班了。"},
    {"45 is soft: level 45 gives 31",
     [](Document& d) {
       d.Js[0].BanNum = 1;
       LabFull(d);
     },
     kA, Slot(0, kMon), kWuli, kNew, 45, 31, u"教室实验室的班数已满。"},
    {"31 room full", LabFull, kA, Slot(0, kMon), kWuli, kNew, -1, 31, u"教室实验室的班数已满。"},
    {"room without a limit: on to the teacher", [](Document& d) { d.Js[0].BanNum = 0; LabFull(d); }, kA, Slot(0, kMon),
     kWuli, kNew, -1, 30, u"王老师正在一年级二班上物理课."},
    {"55 room requirement", [](Document& d) { d.Js[0].TsStr = Requirement(Cell(0, kTue)); }, kA, Slot(0, kTue), kWuli,
     kNew, -1, 55, u"实验室 的特殊要求中不允许排这节课。"},
    {"56 class subject requirement",
     [](Document& d) { d.Ban[kA].Kms[kYuwen].Ts = Requirement(Cell(0, kTue)); }, kA, Slot(0, kTue, 1), kYuwen, kNew, -1,
     56, u"在特殊要求中，你不允许在这节课排这门课程"},
    {"short requirement text allows the cells past its end",
     [](Document& d) { d.Ban[kA].Kms[kYuwen].Ts = QStringLiteral("1|1|1"); }, kA, Slot(2, kTue), kYuwen, kNew, -1, 0,
     u"可以排课(换课)。"},
    {"59 subject-side group requirement",
     [](Document& d) {
       // The group requirement reaches 数学 only through the subject's Gp field. The next row shows
       // that a group named after the subject applies without it.
       Group(d, QStringLiteral("理科")).TsKm = Requirement(Cell(0, kTue));
       d.Ban[kA].Kms[kShuxue].Gp = QStringLiteral("理科");
     },
     kA, Slot(0, kTue), kShuxue, kNew, -1, 59, u"在组的科目特殊要求中，你不允许在此排这门课"},
    {"59 the subject's own entry",
     [](Document& d) { Group(d, QStringLiteral("数学")).TsKm = Requirement(Cell(0, kTue)); }, kA, Slot(0, kTue), kShuxue,
     kNew, -1, 59, u"在组的科目特殊要求中，你不允许在此排这门课"},
    {"19 daily maximum", [](Document& d) { Put(d, kA, Slot(0, kMon), QStringLiteral("英语")); }, kA, Slot(3, kMon),
     kYingyu, kNew, -1, 19, u"这门课程一天最多能排1节，今天已经排了1节"},
    {"19 lifted by a negative maximum",
     [](Document& d) {
       // A negative entry in MaxDay lifts the daily maximum, so the second 英语 of the day passes.
       d.MaxDay[4] = -1;
       Put(d, kA, Slot(0, kMon), QStringLiteral("英语"));
     },
     kA, Slot(3, kMon), kYingyu, kNew, -1, 0, u"可以排课(换课)。"},
    {"16 two lessons in this half",
     [](Document& d) {
       // Raises this entry so that the adjoining-lesson checks, not the daily maximum, decide the
       // row.
       d.MaxDay[7] = 3;
       Put(d, kA, Slot(0, kMon), QStringLiteral("语文"));
       Put(d, kA, Slot(1, kMon), QStringLiteral("语文"));
     },
     kA, Slot(2, kMon), kYuwen, kNew, -1, 16, u"这儿有好象有连堂课了，不能再在这里排课了"},
    {"17 would not adjoin", [](Document& d) { Put(d, kA, Slot(0, kMon), QStringLiteral("语文")); }, kA, Slot(2, kMon),
     kYuwen, kNew, -1, 17, u"这节课不能和上面或者下的课连堂，不能排"},
    {"17 the lesson above lies in another block",
     [](Document& d) { Put(d, kA, Slot(1, kMon), QStringLiteral("语文")); }, kA, Slot(2, kMon), kYuwen, kNew, -1, 17,
     u"这节课不能和上面或者下的课连堂，不能排"},
    {"17 passes next to the lesson above in one block",
     [](Document& d) { Put(d, kA, Slot(0, kMon), QStringLiteral("语文")); }, kA, Slot(1, kMon), kYuwen, kNew, -1, 0,
     u"可以排课(换课)。"},
    {"18 one lesson a morning, one an afternoon",
     [](Document& d) {
       // With the option on, a morning lesson and an afternoon lesson of one subject on the same
       // day are refused.
       Option(d, kOptAvoidSplit) = 1;
       Put(d, kA, Slot(0, kMon), QStringLiteral("语文"));
     },
     kA, Slot(3, kMon), kYuwen, kNew, -1, 18, u"不允许出现上午一节课下午一节课"},
    {"18 skipped by skipCode 18",
     [](Document& d) {
       Option(d, kOptAvoidSplit) = 1;
       Put(d, kA, Slot(0, kMon), QStringLiteral("语文"));
     },
     kA, Slot(3, kMon), kYuwen, kNew, -1, 0, u"可以排课(换课)。", 18},
    {"58 teacher-side group requirement",
     [](Document& d) {
       // The teacher-side group requirement reaches 张老师 only through his Gp membership.
       Teacher(d, QStringLiteral("张老师")).Gp = QStringLiteral("文科");
       Group(d, QStringLiteral("文科")).TsStr = Requirement(Cell(0, kTue));
     },
     kA, Slot(0, kTue), kYuwen, kNew, -1, 58, u"文科组 教师不能排这节课。"},
    {"30 teacher busy in another class", [](Document& d) { Put(d, kB, Slot(0, kMon), QStringLiteral("数学")); }, kA,
     Slot(0, kMon), kShuxue, kNew, -1, 30, u"李老师正在一年级二班上数学课."},
    {"0 the teacher's own lesson of this class in the replaced cell",
     [](Document& d) {
       // 张老师 now also teaches class A's 英语, and that lesson sits in the target cell. Replacing his
       // own lesson does not make him busy.
       d.Ban[kA].Kms[kYingyu].Tea = QStringLiteral("张老师");
       Put(d, kA, Slot(0, kMon), QStringLiteral("英语"));
     },
     kA, Slot(0, kMon), kYuwen, kNew, -1, 0, u"可以排课(换课)。"},
    {"13 does not count the teacher's lesson in the replaced cell",
     [](Document& d) {
       // The limit is 2. 张老师 has B at Monday 0 and A's 英语 at Monday 1, and the new 语文 replaces
       // that 英语, so the count stays at 2.
       d.TeaMaxKs = 2;
       d.Ban[kA].Kms[kYingyu].Tea = QStringLiteral("张老师");
       Put(d, kB, Slot(0, kMon), QStringLiteral("语文"));
       Put(d, kA, Slot(1, kMon), QStringLiteral("英语"));
     },
     kA, Slot(1, kMon), kYuwen, kNew, -1, 0, u"可以排课(换课)。"},
    {"13 counts the teacher's replaced lesson an exchange keeps in the day",
     [](Document& d) {
       // The exchange sends 英语 from Monday 1 back to Monday 0, the same day. So 张老师 would have
       // Monday 3, 0 and 1: three lessons against a limit of 2.
       d.TeaMaxKs = 2;
       d.Ban[kA].Kms[kYingyu].Tea = QStringLiteral("张老师");
       Put(d, kB, Slot(3, kMon), QStringLiteral("语文"));
       Put(d, kA, Slot(0, kMon), QStringLiteral("语文"));
       Put(d, kA, Slot(1, kMon), QStringLiteral("英语"));
     },
     kA, Slot(1, kMon), kYuwen, Slot(0, kMon), -1, 13, u"张老师今天的课时总数已满。"},
    {"13 leaves out the teacher's replaced lesson an exchange takes to another day",
     [](Document& d) {
       // Here the exchange takes 英语 to Tuesday, so Monday keeps only Monday 3 and the new 语文 at
       // Monday 1. That is 2, within the limit.
       d.TeaMaxKs = 2;
       d.Ban[kA].Kms[kYingyu].Tea = QStringLiteral("张老师");
       Put(d, kB, Slot(3, kMon), QStringLiteral("语文"));
       Put(d, kA, Slot(0, kTue), QStringLiteral("语文"));
       Put(d, kA, Slot(1, kMon), QStringLiteral("英语"));
     },
     kA, Slot(1, kMon), kYuwen, Slot(0, kTue), -1, 0, u"可以排课(换课)。"},
    {"11 counts the replaced lesson in the half of the day it goes to",
     [](Document& d) {
       // A morning limit of 1. 英语 goes from Monday 1 to the afternoon cell at Monday 3, so the
       // morning holds only the new 语文.
       d.TeaMaxSwZk = 1;
       d.Ban[kA].Kms[kYingyu].Tea = QStringLiteral("张老师");
       Put(d, kA, Slot(3, kMon), QStringLiteral("语文"));
       Put(d, kA, Slot(1, kMon), QStringLiteral("英语"));
     },
     kA, Slot(1, kMon), kYuwen, Slot(3, kMon), -1, 0, u"可以排课(换课)。"},
    {"30 teacher held by a merged lesson names it", NoSetup, kA, Slot(kMergedPeriod, kMergedDay), kYinyue, kNew, -1, 30,
     u"孙老师正在一年级二班上体育课."},
    {"57 teacher requirement",
     [](Document& d) { Teacher(d, QStringLiteral("张老师")).TsStr = Requirement(Cell(0, kTue)); }, kA, Slot(0, kTue),
     kYuwen, kNew, -1, 57, u"你特殊要求中不允许张老师上这节课"},
    {"14 exclusive teacher teaching",
     [](Document& d) {
       // An exclusive-teacher requirement naming 李老师. He teaches class B at the same cell, which
       // gives 14.
       Teacher(d, QStringLiteral("张老师")).TsStr = Requirement(-1, Cell(0, kMon), QStringLiteral("李老师"));
       Put(d, kB, Slot(0, kMon), QStringLiteral("数学"));
     },
     kA, Slot(0, kMon), kYuwen, kNew, -1, 14, u"互斥教师李老师正在一年级二班上课。"},
    {"14 not for the exclusive teacher's lesson in the replaced cell",
     [](Document& d) {
       // 李老师's lesson is in the very cell being replaced, so the exclusivity test does not count
       // it.
       Teacher(d, QStringLiteral("张老师")).TsStr = Requirement(-1, Cell(0, kMon), QStringLiteral("李老师"));
       Put(d, kA, Slot(0, kMon), QStringLiteral("数学"));
     },
     kA, Slot(0, kMon), kYuwen, kNew, -1, 0, u"可以排课(换课)。"},
    {"14 exclusive teacher held by a merged lesson",
     [](Document& d) {
       // The exclusive teacher is held by the school's merged lesson at that cell.
       Teacher(d, QStringLiteral("张老师")).TsStr =
           Requirement(-1, Cell(kMergedPeriod, kMergedDay), QStringLiteral("孙老师"));
     },
     kA, Slot(kMergedPeriod, kMergedDay), kYuwen, kNew, -1, 14, u"互斥教师孙老师正在一年级二班上课。"},
    {"14 is soft below 15",
     [](Document& d) {
       // Same clash as the 14 row, but level 15 turns it soft and the check passes.
       Teacher(d, QStringLiteral("张老师")).TsStr = Requirement(-1, Cell(0, kMon), QStringLiteral("李老师"));
       Put(d, kB, Slot(0, kMon), QStringLiteral("数学"));
     },
     kA, Slot(0, kMon), kYuwen, kNew, 15, 0, u"可以排课(换课)。"},
    {"13 day total",
     [](Document& d) {
       // Two Monday lessons against TeaMaxKs 2: the afternoon placement is a third.
       d.TeaMaxKs = 2;
       Zhang2Morning(d);
     },
     kA, Slot(3, kMon), kYuwen, kNew, -1, 13, u"张老师今天的课时总数已满。"},
    {"13 is soft", [](Document& d) { d.TeaMaxKs = 2; Zhang2Morning(d); }, kA, Slot(3, kMon), kYuwen, kNew, 13, 0,
     u"可以排课(换课)。"},
    {"13 does not count the slot the lesson leaves",
     [](Document& d) {
       // The lesson leaves Monday 1. That cell is not counted, so the day stays at 2.
       d.TeaMaxKs = 2;
       Put(d, kB, Slot(0, kMon), QStringLiteral("语文"));
       Put(d, kA, Slot(1, kMon), QStringLiteral("语文"));
     },
     kA, Slot(3, kMon), kYuwen, Slot(1, kMon), -1, 0, u"可以排课(换课)。"},
    {"12 regular total",
     [](Document& d) {
       // The regular-lesson day total. The same two morning lessons fill it.
       d.TeaMaxZk = 2;
       Zhang2Morning(d);
     },
     kA, Slot(3, kMon), kYuwen, kNew, -1, 12, u"张老师今天的正课课时总数已满。"},
    {"11 morning total",
     [](Document& d) {
       // Target Monday 2 is in the morning, where Zhang2Morning's two lessons already fill the
       // limit.
       d.TeaMaxSwZk = 2;
       Zhang2Morning(d);
     },
     kA, Slot(2, kMon), kYuwen, kNew, -1, 11, u"张老师今天上午的正课课时总数已满。"},
    {"10 afternoon total",
     [](Document& d) {
       // Two afternoon lessons in class B fill the afternoon limit, so Monday 5 is refused.
       d.TeaMaxXwZk = 2;
       Put(d, kB, Slot(3, kMon), QStringLiteral("语文"));
       Put(d, kB, Slot(4, kMon), QStringLiteral("语文"));
     },
     kA, Slot(5, kMon), kYuwen, kNew, -1, 10, u"张老师今天的下午的正课课时总数已满。"},
    {"teacher unknown: no teacher test",
     [](Document& d) {
       // 无名 matches no teacher record. The requirement put on 张老师 then does not apply, and the row
       // passes.
       d.Ban[kA].Kms[kYuwen].Tea = QStringLiteral("无名");
       Teacher(d, QStringLiteral("张老师")).TsStr = Requirement(Cell(0, kMon));
     },
     kA, Slot(0, kMon), kYuwen, kNew, -1, 0, u"可以排课(换课)。"},
    {"0 every test passed", NoSetup, kA, Slot(0, kMon), kYuwen, kNew, -1, 0, u"可以排课(换课)。"},
    {"slot outside the timetable", NoSetup, kA, 112, kYuwen, kNew, -1, 52, u"预设课程为空，你只能在有预设课的课表上排课。"},
    {"class outside the list", NoSetup, 2, 0, kYuwen, kNew, -1, 52, u"预设课程为空，你只能在有预设课的课表上排课。"},
};

// gtest prints a parameter through this overload, so failures show the row's description.
void PrintTo(const Row& r, std::ostream* os) { *os << r.what; }

class CheckKeRows : public ::testing::TestWithParam<Row> {};

// Each row gets its own Document, so setups never leak into one another.
TEST_P(CheckKeRows, CodeAndReason) {
  const Row& r = GetParam();
  Document d;
  MakeSmallSchool(d);
  r.setup(d);
  // Proves that every path writes ReasonStr, including the passing ones.
  d.ReasonStr = QStringLiteral("stale");
  EXPECT_EQ(CheckKe(d, r.ban, r.njs, r.km, r.oldNjs, r.skipCode, r.level), r.code) << r.what;
  // Compared as std::string so a failure prints both texts readably.
  EXPECT_EQ(d.ReasonStr.toStdString(), QString::fromUtf16(r.reason).toStdString()) << r.what;
}

// Test instance names are made from each row's what field through the fixture helper.
INSTANTIATE_TEST_SUITE_P(SmallSchool, CheckKeRows, ::testing::ValuesIn(kRows), kb::test::NameFrom<&Row::what>());

// Options 1, 2, 4 and 5 against the same lessons.
TEST(CheckKeOptions, AvoidSplitOnlyWhenOptionOne) {
  // Before the option is set, the split morning and afternoon lessons pass. After it, they give
  // 18.
  Document d;
  MakeSmallSchool(d);
  Put(d, kA, Slot(0, kMon), QStringLiteral("语文"));
  EXPECT_EQ(CheckKe(d, kA, Slot(3, kMon), kYuwen, kNew, -1, -1), 0);
  Option(d, kOptAvoidSplit) = 1;
  EXPECT_EQ(CheckKe(d, kA, Slot(3, kMon), kYuwen, kNew, -1, -1), 18);
}

TEST(CheckKeOptions, NonRegularLessonsMayPairUnderOptionTwo) {
  Document d;
  MakeSmallSchool(d);  // 自习: 4 evening lessons a cycle, 2 a week: at most 1 a day
  Put(d, kA, Slot(6, kMon), QStringLiteral("自习"));
  // 自习 allows one a day, so a second on Monday is refused until option two allows a pair.
  EXPECT_EQ(CheckKe(d, kA, Slot(7, kMon), kZixi, kNew, -1, -1), 19);
  EXPECT_EQ(d.ReasonStr, QStringLiteral("这门课程一天最多能排1节，今天已经排了1节"));
  Option(d, kOptNonRegularLt) = 1;
  EXPECT_EQ(CheckKe(d, kA, Slot(7, kMon), kZixi, kNew, -1, -1), 0);
  // A third evening cell that day: two already stand, the limit applies again.
  d.KbXZ[Slot(5, kMon)] = 1;
  // The extra evening cell lets a third 自习 stand on Monday. With two already there the limit
  // applies again, and the text reports 2.
  Put(d, kA, Slot(5, kMon), QStringLiteral("自习"));
  EXPECT_EQ(CheckKe(d, kA, Slot(7, kMon), kZixi, kNew, -1, -1), 19);
  EXPECT_EQ(d.ReasonStr, QStringLiteral("这门课程一天最多能排1节，今天已经排了2节"));
}

TEST(CheckKeOptions, AllKindsCountUnderOptionFour) {
  Document d;
  MakeSmallSchool(d);
  d.Ban[kA].Kms[kYingyu].XZ[1].Ks = 4;  // 8 regular + 4 evening: 6 a week under option 4
  Put(d, kA, Slot(6, kMon), QStringLiteral("英语"));
  Put(d, kA, Slot(7, kMon), QStringLiteral("英语"));
  // Without option four only regular 英语 counts toward the daily maximum, so the two evening
  // lessons do not block it.
  EXPECT_EQ(CheckKe(d, kA, Slot(0, kMon), kYingyu, kNew, -1, -1), 0);
  Option(d, kOptAllKindsRegular) = 1;
  // Under option four the evening lessons count, and the two already placed fill the maximum of 2.
  EXPECT_EQ(CheckKe(d, kA, Slot(0, kMon), kYingyu, kNew, -1, -1), 19);
  EXPECT_EQ(d.ReasonStr, QStringLiteral("这门课程一天最多能排2节，今天已经排了2节"));
}

// Reuses every row refused by a same-day test (16 to 19). With the day-check option on, each must
// pass. The row's skipCode is not passed.
TEST(CheckKeOptions, OptionFiveSkipsEveryDayTest) {
  for (const Row& r : kRows) {
    if (r.code != 16 && r.code != 17 && r.code != 18 && r.code != 19) continue;
    Document d;
    MakeSmallSchool(d);
    r.setup(d);
    Option(d, kOptSkipDayCheck) = 1;
    EXPECT_EQ(CheckKe(d, r.ban, r.njs, r.km, r.oldNjs, -1, r.level), 0) << r.what;
  }
}

// A fixed preset lesson never moves: out of its slot every target is refused,
// whether empty or holding another subject; lessons of "自动" slots move.
TEST(CheckKeFixedPreset, FixedLessonStaysWhereItIs) {
  // A fixed lesson may leave its cell for neither an empty target nor an occupied one.
  Document d;
  MakeSmallSchool(d);
  FixedMathInB(d);
  const int fixed = Slot(0, kMon);
  EXPECT_EQ(CheckKe(d, kB, Slot(2, kTue), kShuxue, fixed, -1, -1), 51);
  Put(d, kB, Slot(2, kTue), QStringLiteral("英语"));
  EXPECT_EQ(CheckKe(d, kB, Slot(2, kTue), kShuxue, fixed, -1, -1), 51);
  // The fixed lesson and the 英语 exist only in week 0, so the weekly check sees the weeks disagree.
  EXPECT_EQ(CheckKeAllZou(d, kB, Slot(2, kTue), kShuxue, fixed, -1, -1), kCheckWeeksDiffer);

  // The lesson of an automatic slot moves; its way into the fixed slot is not 51.
  EXPECT_EQ(CheckKe(d, kB, Slot(2, kWed), kYingyu, Slot(2, kTue), -1, -1), 0);
  // Only asserts that 51 is not the verdict. Other tests may still refuse moving 英语 into the fixed
  // cell.
  EXPECT_NE(CheckKe(d, kB, fixed, kYingyu, Slot(2, kTue), -1, -1), 51);
}

TEST(CheckKeAllZou, WeeksThatDifferGive200WithTheLastWeeksText) {
  Document d;
  MakeSmallSchool(d);
  // 李老师 is busy only in week 1. Week 0 passes and week 1 gives 30, so the weekly check gives 200
  // and keeps week 1's reason.
  Put(d, kB, Slot(0, kMon, 1), QStringLiteral("数学"));  // 李老师 busy in week 1 only
  EXPECT_EQ(CheckKeAllZou(d, kA, Slot(0, kMon), kShuxue, kNew, -1, -1), 200);
  EXPECT_EQ(d.ReasonStr, QStringLiteral("李老师正在一年级二班上数学课."));

  // Now both weeks refuse with the same code, and that code is returned instead of 200.
  Put(d, kB, Slot(0, kMon, 0), QStringLiteral("数学"));  // now in both weeks
  EXPECT_EQ(CheckKeAllZou(d, kA, Slot(0, kMon), kShuxue, kNew, -1, -1), 30);

  // One 音乐 in each week, on different days. Each week refuses with 46, so the agreeing code comes
  // back.
  Put(d, kA, Slot(2, kMon, 0), QStringLiteral("音乐"));
  Put(d, kA, Slot(2, kTue, 1), QStringLiteral("音乐"));
  EXPECT_EQ(CheckKeAllZou(d, kA, Slot(2, kWed), kYinyue, kNew, -1, -1), 46);

  // With no weeks, nothing is checked. The result is 0 and ReasonStr keeps whatever it held.
  d.WeekNum = 0;
  d.ReasonStr = QStringLiteral("unchanged");
  EXPECT_EQ(CheckKeAllZou(d, kA, Slot(2, kWed), kYinyue, kNew, -1, -1), 0);
  EXPECT_EQ(d.ReasonStr, QStringLiteral("unchanged"));
}

// Each week alone passes 46 with one lesson left; the weeks together would
// take two. Counted per kind of the weeks that gain a lesson; a move gains none.
TEST(CheckKeAllZou, WeeksThatGainLessonsAreCountedTogether) {
  // One 音乐 of 2 is placed. Each week alone has room for one more, but a weekly cell adds one in
  // each week.
  Document d;
  MakeSmallSchool(d);
  Put(d, kA, Slot(2, kMon, 0), QStringLiteral("音乐"));  // 1 of 2 placed
  const int cell = Slot(2, kWed);
  EXPECT_EQ(CheckKe(d, kA, cell, kYinyue, kNew, -1, -1), 0);
  EXPECT_EQ(CheckKe(d, kA, cell + 1, kYinyue, kNew, -1, -1), 0);
  EXPECT_EQ(CheckKeAllZou(d, kA, cell, kYinyue, kNew, -1, -1), kCheckCountFull);
  EXPECT_EQ(d.ReasonStr, QStringLiteral("预设2节，已经排了1节，每周都排还要2节，不能再排这种课了。"));

  // Moving the weekly cell that holds it (both weeks) within the class adds nothing.
  Put(d, kA, Slot(2, kMon, 1), QStringLiteral("音乐"));
  // The moving lesson already stands in both weeks of its cell, so nothing is added and the count
  // passes.
  EXPECT_EQ(CheckKeAllZou(d, kA, cell, kYinyue, Slot(2, kMon), -1, -1), 0);

  // A weekly cell whose weeks differ in kind needs one lesson of each kind.
  Put(d, kA, Slot(2, kMon, 1), QString());
  // Week 1 of the target cell becomes kind 1. With one kind-1 lesson allowed, each kind gains one
  // lesson within its limit.
  d.Ban[kA].Kms[kYinyue].XZ[1].Ks = 1;
  d.KbXZ[static_cast<size_t>(cell + 1)] = 1;
  EXPECT_EQ(CheckKeAllZou(d, kA, cell, kYinyue, kNew, -1, -1), 0);
  // With no kind-1 lessons allowed, week 1's gain overflows the count again.
  d.Ban[kA].Kms[kYinyue].XZ[1].Ks = 0;
  EXPECT_EQ(CheckKeAllZou(d, kA, cell, kYinyue, kNew, -1, -1), kCheckCountFull);

  // A refusal from a test before the count stands as it was.
  EXPECT_EQ(CheckKeAllZou(d, kA, Slot(0, kSun), kYinyue, kNew, -1, -1), 52);
}

}  // namespace
