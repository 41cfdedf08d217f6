#include <gtest/gtest.h>

#include <random>

#include "engine/chain_exchange.h"
#include "engine/class_run.h"
#include "engine/day_order.h"
#include "engine/exchange.h"
#include "engine/runs_small_school.h"
#include "engine/whole_school_run.h"
#include "fixtures/template_school.h"
#include "model/lesson_counts.h"
#include "platform/random_source.h"

using namespace kb;
using namespace kb::testing;

namespace {

int Left(const Document& d, int ban, int km) { return GetKmLeft(d, ban, km, 0, -1); }

TEST(ClassRun, FillsATemplateClassWithoutGoingPastAnyCount) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  EXPECT_EQ(AutoBanKb(d, 0), 0);
  // 语文 6, 数学 6 and 电脑 4 in a two-week cycle all fit as whole weekly cells;
  // 音乐's fifth lesson would need a sixth in the other week, so it stays open.
  EXPECT_EQ(Left(d, 0, 0), 0);
  EXPECT_EQ(Left(d, 0, 1), 0);
  EXPECT_EQ(Left(d, 0, 2), 1);
  EXPECT_EQ(Left(d, 0, 3), 0);
  // The other class is untouched.
  for (const auto& s : d.Ban[1].Kb) EXPECT_TRUE(s.Km.isEmpty());
  EXPECT_TRUE(AuditClean(d));
}

TEST(ClassRun, FixedPresetsComeFirstAndStayFixed) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  BanRec& b = d.Ban[0];
  b.UseOwnYs = true;
  const int mon = MakeNjs(d, 1, 1, 0), tue = MakeNjs(d, 1, 2, 0), wed = MakeNjs(d, 1, 3, 0);
  b.Kb[mon].Ys = b.Kb[mon + 1].Ys = S("数学");
  b.Kb[tue].Ys = S("语文");             // week 0 only
  b.Kb[wed].Ys = b.Kb[wed + 1].Ys = S("物理");  // not a subject of the class
  for (int run = 0; run < 2; ++run) {
    AutoBanKb(d, 0);
    EXPECT_EQ(b.Kb[mon].Km, S("数学"));
    EXPECT_EQ(b.Kb[mon + 1].Km, S("数学"));
    EXPECT_EQ(b.Kb[tue].Km, S("语文"));
    // A second run finds the fixed lessons in place and keeps them fixed.
    EXPECT_EQ(b.Kb[mon].Ys, S("数学"));
    EXPECT_EQ(b.Kb[tue].Ys, S("语文"));
    EXPECT_EQ(Left(d, 0, 1), 0);
    EXPECT_GE(Left(d, 0, 0), 0);
    EXPECT_TRUE(AuditClean(d));
  }
}

TEST(ClassRun, FixedPresetTakesNoTeacherFromAnotherClassAndKeepsToTheCount) {
  // Two weeks; 语文 fixed school-wide on Thursday period 1, where Aldren, who
  // teaches 语文 in both classes, can stand in one class only.
  Document d;
  SmallSchool s(d, 2);
  const int fixed = MakeNjs(d, 0, 4, 0);
  for (int w = 0; w < d.WeekNum; ++w) {
    d.YsKb[fixed + w] = S("语文");
    for (auto& b : d.Ban) b.Kb[fixed + w].Ys = S("语文");
  }
  SeededRandom random{2024};
  d.Random = &random;
  SilentRunSink quiet;
  doTarvo(d, quiet);
  // The whole-school run met every count and left one class's fixed cell empty.
  const int ban = d.Ban[0].Kb[fixed].Km.isEmpty() ? 0 : 1, other = 1 - ban;
  for (int w = 0; w < d.WeekNum; ++w) {
    ASSERT_TRUE(d.Ban[ban].Kb[fixed + w].Km.isEmpty()) << w;
    ASSERT_EQ(d.Ban[other].Kb[fixed + w].Km, S("语文")) << w;
  }
  for (int b = 0; b < 2; ++b)
    for (int km = 0; km < static_cast<int>(d.Ban[b].Kms.size()); ++km) ASSERT_EQ(Left(d, b, km), 0) << b << " " << km;

  const auto before = Cells(d, other);
  AutoBanKb(d, ban);
  EXPECT_EQ(Cells(d, other), before);
  for (int w = 0; w < d.WeekNum; ++w) EXPECT_TRUE(d.Ban[ban].Kb[fixed + w].Km.isEmpty()) << w;
  ExpectNoSubjectOverItsCount(d);
  EXPECT_TRUE(AuditClean(d));

  // Run again on the class emptied of its automatic lessons: 语文 has lessons
  // left, but Aldren is still busy in the other class there, and the cell
  // fixed for 语文 takes no other subject.
  ClearBanKb(d, ban, 0);
  ASSERT_EQ(Left(d, ban, 0), 4);
  AutoBanKb(d, ban);
  EXPECT_EQ(Left(d, ban, 0), 0);
  for (int w = 0; w < d.WeekNum; ++w) {
    EXPECT_TRUE(d.Ban[ban].Kb[fixed + w].Km.isEmpty()) << w;
    EXPECT_EQ(d.Ban[other].Kb[fixed + w].Km, S("语文")) << w;
  }
  for (int km = 0; km < static_cast<int>(d.Ban[other].Kms.size()); ++km) EXPECT_EQ(Left(d, other, km), 0) << km;
  ExpectNoSubjectOverItsCount(d);
  EXPECT_TRUE(AuditClean(d));
}

TEST(ClassRun, TheChainStepKeepsATeachersDayLimit) {
  // Aldren teaches both subjects of class 0, at most two lessons a day. Placing
  // 语文 over his 音乐 passes the check as a new placement, but the chain step
  // moves that 音乐 to an empty cell of the same day instead of removing it.
  Document d;
  SmallSchool s(d, 1);
  d.Options[kOptSkipDayCheck] = 1;
  d.TeaMaxKs = 2;
  d.Ban[0].Kms = {SmallSchool::Km(d, "语文", "Aldren", 6), SmallSchool::Km(d, "音乐", "Aldren", 5)};
  AutoBanKb(d, 0);
  EXPECT_TRUE(TeacherDayLimitsKept(d));
  EXPECT_TRUE(RunObeysItsOwnCheck(d));
  ExpectNoSubjectOverItsCount(d);
  EXPECT_TRUE(AuditClean(d));
}

// Random small schools with teachers' day limits, teachers taking several
// subjects of a class: the one-class run and the exchanges that need no
// question or go through the chain keep every limit.
TEST(ClassRun, RandomSchoolsKeepTeachersDayLimitsThroughRunsAndExchanges) {
  const char* teachers[] = {"Aldren", "Besko", "Corvel", "Dumira"};
  std::mt19937 rnd(35);
  int exchanged = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    Document d;
    SmallSchool s(d, 1 + round % 2);
    SilentPrompt yes;
    d.Asker = &yes;
    d.TeaMaxKs = 2 + static_cast<int>(rnd() % 2);
    if (round % 3 == 0) d.TeaMaxSwZk = d.TeaMaxXwZk = 1;
    d.Options[kOptSkipDayCheck] = static_cast<int>(rnd() % 2);
    for (auto& b : d.Ban)
      for (auto& k : b.Kms) {
        k.Tea = S(teachers[rnd() % 4]);
        k.XZ[0].Ks = (1 + static_cast<int>(rnd() % 5)) * d.WeekNum;
        k.Js.clear();
      }
    for (int ban = 0; ban < 2; ++ban) AutoBanKb(d, ban);
    ASSERT_TRUE(TeacherDayLimitsKept(d));
    ASSERT_TRUE(RunObeysItsOwnCheck(d));

    for (int step = 0; step < 20; ++step) {
      const int ban = static_cast<int>(rnd() % 2);
      const int a = static_cast<int>(rnd() % (MaxNjs(d) / d.WeekNum + 1)) * d.WeekNum;
      const int b = static_cast<int>(rnd() % (MaxNjs(d) / d.WeekNum + 1)) * d.WeekNum;
      if (a == b || GetBanYs(d, ban, a) != AutoYs() || GetBanYs(d, ban, b) != AutoYs()) continue;
      if (step % 2 == 0) {
        // An exchange of every week: asked, answered yes, made by the chain.
        DoSwapKe(d, 0, ban, a, b);
      } else if (CheckSwapKe(d, ban, a, b, -1, -1) == 0) {
        SwapKe(d, ban, a, b);
      } else {
        continue;
      }
      ++exchanged;
      ASSERT_TRUE(TeacherDayLimitsKept(d)) << "exchange " << a << " " << b << " in class " << ban;
    }
    ClearBanKb(d, 0, 0);
    AutoBanKb(d, 0);
    EXPECT_TRUE(TeacherDayLimitsKept(d));
    ExpectNoSubjectOverItsCount(d);
    EXPECT_TRUE(AuditClean(d));
  }
  EXPECT_GT(exchanged, 1000);
}

TEST(DayOrder, OrdersEachDayBySubjectOrder) {
  Document d;
  SmallSchool s(d, 1);
  auto at = [&](int p, int day) -> QString& { return d.Ban[0].Kb[MakeNjs(d, p, day, 0)].Km; };
  Put(d, 0, MakeNjs(d, 1, 1, 0), 0);  // Monday: period 0 empty, 语文 below
  Put(d, 0, MakeNjs(d, 0, 2, 0), 3);  // Tuesday: 电脑 before 数学
  Put(d, 0, MakeNjs(d, 1, 2, 0), 1);
  at(0, 3) = S("物理");                // Wednesday: two subjects the class does not take
  at(1, 3) = S("化学");

  d.Options[kOptIgnoreOrder] = 1;
  const auto before = Cells(d, 0);
  SortBanKb(d, 0);
  EXPECT_EQ(Cells(d, 0), before);

  d.Options[kOptIgnoreOrder] = 0;
  SortBanKb(d, 0);
  EXPECT_EQ(at(0, 1), S("语文"));
  EXPECT_TRUE(at(1, 1).isEmpty());
  EXPECT_EQ(at(0, 2), S("数学"));
  EXPECT_EQ(at(1, 2), S("电脑"));
  EXPECT_EQ(at(0, 3), S("物理"));
  EXPECT_EQ(at(1, 3), S("化学"));
}

}  // namespace
