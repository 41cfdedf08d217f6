#include <gtest/gtest.h>

#include "engine/class_run.h"
#include "engine/runs_small_school.h"
#include "engine/whole_school_run.h"
#include "fixtures/synthetic_school.h"
#include "fixtures/case_names.h"
#include "fixtures/template_school.h"
#include "model/class_subjects.h"
#include "model/grade_class_ops.h"
#include "model/lesson_counts.h"
#include "model/move_history.h"

using namespace kb;
using namespace kb::testing;

namespace {

// Keeps every caption and counts the yields; asks to stop at yield number stopAt.
class RecordingSink final : public RunSink {
 public:
  int stopAt = 0;  // 0: never
  int yields = 0;
  bool stopped = false;
  bool calledAfterStop = false;
  QStringList logged, shown;
  void Log(const QString& c) override {
    calledAfterStop |= stopped;
    logged << c;
  }
  void Show(const QString& c) override {
    calledAfterStop |= stopped;
    shown << c;
  }
  bool Yield() override {
    calledAfterStop |= stopped;
    ++yields;
    stopped = yields == stopAt;
    return stopped;
  }
};

// Weekly cells with a lesson preset that hold no lesson, over every class.
int EmptyCells(const Document& d) {
  int n = 0;
  for (int ban = 0; ban < static_cast<int>(d.Ban.size()); ++ban)
    for (int e = 0; e <= MaxNjs(d); e += d.WeekNum)
      n += !GetBanYs(d, ban, e).isEmpty() && d.Ban[ban].Kb[e].Km.isEmpty() ? 1 : 0;
  return n;
}

class WholeSchool : public ::testing::Test {
 protected:
  Document d;
  SeededRandom random{2024};
  RecordingSink sink;
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Random = &random;
  }
};

TEST_F(WholeSchool, TemplateRunCaptionsCountsAndReport) {
  const TarvoResult r = doTarvo(d, sink);
  EXPECT_FALSE(r.Stopped);

  QStringList want{S("正在安排预设课程...")};
  for (int perWeek = 24; perWeek >= 1; --perWeek)
    for (const char* t : {"Aldren", "Besko", "Corvel", "Dumira"}) want << S("正在排") + S(t) + S("的课....");
  want << S("正在排一年级一班的课表...") << S("正在排一年级二班的课表...") << S("正在检查一年级一班的课表....")
       << S("正在检查一年级二班的课表....") << S("排课结束。")
       << S("排课完毕！还有") + QString::number(EmptyCells(d)) + S("节空课");
  EXPECT_EQ(sink.logged, want);
  EXPECT_EQ(sink.shown, QStringList{S("正在对课表进行最后的处理....")});
  EXPECT_EQ(r.EmptyLessons, EmptyCells(d));

  ExpectNoSubjectOverItsCount(d);
  // 音乐 has 5 lessons in a two-week cycle and no partner for its odd lesson:
  // four stand as two weekly cells, half a weekly lesson is reported open.
  EXPECT_EQ(r.Report, S("一年级一班音乐还有0.5节正课没有排完\r\n一年级二班音乐还有0.5节正课没有排完\r\n"));
  EXPECT_TRUE(AuditClean(d));
  EXPECT_EQ(d.history().Count(), 0);  // the run is not recorded
}

TEST_F(WholeSchool, ClearingOptionFirstEmptiesTheAutomaticLessons) {
  doTarvo(d, sink);
  const auto first0 = Cells(d, 0);
  d.Options[kOptClearAuto] = 1;
  RecordingSink again;
  const TarvoResult r = doTarvo(d, again);
  ASSERT_FALSE(again.logged.isEmpty());
  EXPECT_EQ(again.logged[0], S("正在清空以前由电脑排的课...."));
  EXPECT_EQ(again.logged[1], S("正在安排预设课程..."));
  ExpectNoSubjectOverItsCount(d);
  EXPECT_EQ(r.Report, S("一年级一班音乐还有0.5节正课没有排完\r\n一年级二班音乐还有0.5节正课没有排完\r\n"));
  EXPECT_TRUE(AuditClean(d));
}

TEST_F(WholeSchool, SameSeedSameTimetables) {
  doTarvo(d, sink);
  Document other;
  fixtures::RunTemplateSchool(other, 2024);
  for (int ban = 0; ban < 2; ++ban) EXPECT_EQ(Cells(d, ban), Cells(other, ban)) << ban;
}

TEST_F(WholeSchool, StoppingAtAYieldKeepsWhatWasPlacedAndWritesNoReport) {
  doTarvo(d, sink);
  const int total = sink.yields;
  ASSERT_GT(total, 1000);
  for (int stopAt : {1, total / 50, total / 10, total / 3, total / 2, total * 9 / 10, total}) {
    Document run;
    fixtures::MakeTemplateSchool(run);
    SeededRandom seeded{2024};
    run.Random = &seeded;
    RecordingSink stop;
    stop.stopAt = stopAt;
    const TarvoResult r = doTarvo(run, stop);
    EXPECT_TRUE(r.Stopped) << stopAt;
    EXPECT_TRUE(r.Report.isEmpty()) << stopAt;
    EXPECT_EQ(stop.yields, stopAt);
    EXPECT_FALSE(stop.calledAfterStop) << stopAt;
    EXPECT_TRUE(AuditClean(run)) << stopAt;
    ExpectNoSubjectOverItsCount(run);
    EXPECT_EQ(run.history().RecOpen, 1);  // the history is open again
  }
  // Stopped right after the first class's first-fit caption's yield has
  // placed the blocks: lessons stand and nothing is reported.
  Document part;
  fixtures::MakeTemplateSchool(part);
  SeededRandom seeded{2024};
  part.Random = &seeded;
  RecordingSink stop;
  stop.stopAt = total / 3;
  doTarvo(part, stop);
  int lessons = 0;
  for (const auto& s : part.Ban[0].Kb) lessons += s.Km.isEmpty() ? 0 : 1;
  EXPECT_GT(lessons, 0);
  EXPECT_FALSE(stop.logged.contains(S("排课结束。")));
}

TEST_F(WholeSchool, AFixedLessonOfOneWeekIsNeverPlacedOver) {
  // Class 0 fixes 数学 in week 1 of Monday's first period; week 0 stays "自动".
  BanRec& b = d.Ban[0];
  b.UseOwnYs = true;
  const int c = MakeNjs(d, 1, 1, 0);
  b.Kb[c + 1].Ys = S("数学");
  const TarvoResult r = doTarvo(d, sink);
  EXPECT_EQ(b.Kb[c + 1].Km, S("数学"));
  EXPECT_EQ(b.Kb[c + 1].Ys, S("数学"));
  ExpectNoSubjectOverItsCount(d);
  EXPECT_TRUE(AuditClean(d));
  // The one-class run leaves it as well.
  d.Options[kOptClearAuto] = 0;
  AutoBanKb(d, 0);
  EXPECT_EQ(b.Kb[c + 1].Km, S("数学"));
  EXPECT_FALSE(r.Stopped);
}

// Once the last grade is deleted, the blank class left belongs to no grade.
// Given a subject and a lesson anyway (as an older document may hold them),
// neither run adds a lesson there, and the class made in its place starts with
// every teacher slot the blank class held free.
TEST_F(WholeSchool, AClassOfNoGradeGetsNoLessonsAndTheClassMadeInItsPlaceStartsFree) {
  ASSERT_GE(DelLj(d, S("一年级")), 0);
  ASSERT_TRUE(ClassOfNoGrade(d, 0));
  const int km = AddBanKm(d, 0, S("语文"), QString());
  ASSERT_GE(km, 0);
  d.Ban[0].Kms[km].XZ[0].Ks = 6;
  ASSERT_GE(SetBanKmTea(d, 0, S("Aldren"), S("语文")), 0);
  const int hand = MakeNjs(d, 1, 1, 0);
  ASSERT_EQ(SetKe(d, 0, hand, km, true, true), 0);
  const int aldren = FindTea(d, S("Aldren"));
  ASSERT_EQ(d.Tea[aldren].Kb[hand], 0);

  d.Options[kOptClearAuto] = 0;  // the hand lesson stays for the class made below
  doTarvo(d, sink);
  AutoBanKb(d, 0);
  for (int njs = 0; njs <= MaxNjs(d); ++njs)
    EXPECT_TRUE(njs == hand || d.Ban[0].Kb[njs].Km.isEmpty()) << njs;
  ASSERT_EQ(d.Tea[aldren].Kb[hand], 0);

  ASSERT_GE(AddLj(d, S("二年级")), 0);
  ASSERT_EQ(AddBan(d, S("二年级"), S("一班")), 0);
  for (int njs = 0; njs <= MaxNjs(d); ++njs) EXPECT_EQ(d.Tea[aldren].Kb[njs], -1) << njs;
  EXPECT_TRUE(AuditClean(d));
}

TEST(WholeSchoolSynthetic, RunOfTheMiddleSchoolHoldsTogetherAndRepeats) {
  Document a, b;
  SeededRandom ra{7}, rb{7};
  MakeSchool(a, SchoolSize::M);
  MakeSchool(b, SchoolSize::M);
  a.Random = &ra;
  b.Random = &rb;
  SilentRunSink quiet;
  const TarvoResult r = doTarvo(a, quiet);
  doTarvo(b, quiet);
  EXPECT_FALSE(r.Stopped);
  EXPECT_TRUE(AuditClean(a));
  ExpectNoSubjectOverItsCount(a);
  EXPECT_TRUE(RunObeysItsOwnCheck(a));
  // The merged lesson is where it was.
  EXPECT_EQ(a.Ban[0].Kb[MakeNjs(a, 7, 5, 0)].Ts, 1);
  EXPECT_EQ(a.Ban[1].Kb[MakeNjs(a, 7, 5, 1)].Km, S("体育"));
  for (int ban = 0; ban < static_cast<int>(a.Ban.size()); ++ban) EXPECT_EQ(Cells(a, ban), Cells(b, ban)) << ban;
}

TEST(WholeSchoolReport, ListsNegativeAndHalfRemainders) {
  Document d;
  SmallSchool s(d, 2);
  // 数学 (4 per cycle) is fixed in three weekly cells: 6 stand, -1 per week left.
  // Class 1's 数学 has no teacher, so the two classes' fixed lessons do not collide.
  d.Ban[1].Kms[1].Tea.clear();
  for (int day : {1, 2, 3}) d.YsKb[MakeNjs(d, 0, day, 0)] = d.YsKb[MakeNjs(d, 0, day, 1)] = S("数学");
  // Corvel may teach nowhere: 音乐 (2 per cycle) stays open; make it 3 for a half.
  QStringList nowhere;
  for (int c = 0; c < d.DayKs * 7; ++c) nowhere << S("1");
  d.Tea[2].TsStr = nowhere.join(QLatin1Char('|'));
  for (auto& b : d.Ban) b.Kms[2].XZ[0].Ks = 3;
  SilentRunSink quiet;
  const TarvoResult r = doTarvo(d, quiet);
  EXPECT_EQ(r.Report, S("一年级一班数学还有-1节正课没有排完\r\n一年级一班音乐还有1.5节正课没有排完\r\n"
                        "一年级二班数学还有-1节正课没有排完\r\n一年级二班音乐还有1.5节正课没有排完\r\n"));
  EXPECT_TRUE(AuditClean(d));
}

TEST(WholeSchoolWeek, ASchoolWeekPastSaturdayWrapsToSunday) {
  Document d;
  SmallSchool s(d, 1);
  d.StartWeekDay = 3;  // Wednesday to Tuesday
  d.WeekDays = 7;
  for (auto& y : d.YsKb) y = AutoYs();
  for (auto& b : d.Ban)
    for (auto& c : b.Kb) c.Ys = AutoYs();
  SilentRunSink quiet;
  const TarvoResult r = doTarvo(d, quiet);
  EXPECT_EQ(r.Report, S("排课完毕！"));
  ExpectNoSubjectOverItsCount(d);
  EXPECT_TRUE(AuditClean(d));
}

struct OwnCheckCase {
  const char* name;
  void (*shape)(Document&);
};

void PrintTo(const OwnCheckCase& c, std::ostream* os) { *os << c.name; }

class WholeSchoolOwnCheck : public ::testing::TestWithParam<OwnCheckCase> {};

// 语文 at 12 per cycle: six a week, so Aldren's blocks fill whole days.
void MoreChinese(Document& d) {
  for (auto& b : d.Ban) b.Kms[0].XZ[0].Ks = 12;
}

const OwnCheckCase kOwnCheckCases[] = {
    {"TeacherDayLimit", [](Document& d) { MoreChinese(d); d.TeaMaxKs = 3; }},
    {"TeacherRegularDayLimits",
     [](Document& d) { MoreChinese(d); d.TeaMaxZk = 3; d.TeaMaxSwZk = 2; d.TeaMaxXwZk = 1; }},
    {"SubjectDayLimitBelowTheDistribution", [](Document& d) { MoreChinese(d); d.MaxDay[6] = 1; }},
    {"NoLessonSplitAcrossHalves", [](Document& d) { MoreChinese(d); d.Options[kOptAvoidSplit] = 1; }},
    {"TemplateAsItIs", [](Document&) {}},
};

TEST_P(WholeSchoolOwnCheck, EveryAutomaticLessonPassesThePlacementCheck) {
  for (unsigned seed : {3u, 4u, 5u, 11u}) {
    Document d;
    fixtures::MakeTemplateSchool(d);
    GetParam().shape(d);
    SeededRandom random{seed};
    d.Random = &random;
    SilentRunSink quiet;
    doTarvo(d, quiet);
    EXPECT_TRUE(RunObeysItsOwnCheck(d)) << "seed " << seed;
    EXPECT_TRUE(AuditClean(d)) << "seed " << seed;
    ExpectNoSubjectOverItsCount(d);
  }
}

INSTANTIATE_TEST_SUITE_P(Schools, WholeSchoolOwnCheck, ::testing::ValuesIn(kOwnCheckCases),
                         test::NameFrom<&OwnCheckCase::name>{});

}  // namespace
