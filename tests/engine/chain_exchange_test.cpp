#include <gtest/gtest.h>

#include "engine/chain_exchange.h"
#include "engine/exchange.h"
#include "engine/runs_small_school.h"
#include "model/move_history.h"

using namespace kb;
using namespace kb::testing;

namespace {

constexpr int kYw = 0, kSx = 1, kYy = 2, kDn = 3;

class Chain : public ::testing::Test {
 protected:
  Document d;
  int Slot(int p, int day, int week = 0) const { return MakeNjs(d, p, day, week); }
  void SetUp() override { SmallSchool s(d, 1); }
};

TEST_F(Chain, FreesABusyTeacherInHisOtherClassFirst) {
  const int a = Slot(0, 1), b = Slot(0, 2);
  Put(d, 0, a, kSx);  // Besko
  Put(d, 0, b, kYw);  // Aldren
  Put(d, 1, a, kYw);  // Aldren teaches class 1 where his class-0 lesson is to go
  d.history().Clear();
  d.history().SetDqPoint(0);
  SetSwapVisit(d, 0, a, b);
  EXPECT_EQ(SwapKeChain(d, 0, a, b, true, -1), 0);

  EXPECT_EQ(d.Ban[0].Kb[a].Km, S("语文"));
  EXPECT_EQ(d.Ban[0].Kb[b].Km, S("数学"));
  EXPECT_TRUE(d.Ban[1].Kb[a].Km.isEmpty());
  // Class 1's lesson went to the first slot of the week it could take cleanly.
  EXPECT_EQ(d.Ban[1].Kb[Slot(0, 3)].Km, S("语文"));
  EXPECT_EQ(d.Tea[0].Kb[a], 0);
  EXPECT_EQ(d.Tea[0].Kb[Slot(0, 3)], 1);

  const auto& items = d.history().RecItems();
  ASSERT_EQ(d.history().Count(), 4);
  EXPECT_EQ(items[1].ban, 1);
  EXPECT_EQ(items[2].ban, 1);
  EXPECT_EQ(items[3].ban, 0);
  EXPECT_EQ(items[4].ban, 0);
}

TEST_F(Chain, FreesATeacherByMovingHimAwayNotByExchangingHisTwoLessons) {
  // Aldren teaches class 1 语文 and 音乐. Exchanging them passes the check, as
  // his lesson leaves the cell it replaces, but leaves him busy at a: only the
  // later exchange with Dumira's 电脑 frees him.
  d.Ban[1].Kms[kYy].Tea = S("Aldren");
  const int a = Slot(0, 1), b = Slot(1, 2);
  Put(d, 0, a, kSx);  // Besko
  Put(d, 0, b, kYw);  // Aldren
  Put(d, 1, a, kYw);
  Put(d, 1, Slot(0, 2), kYy);
  Put(d, 1, Slot(0, 3), kDn);
  ASSERT_EQ(CheckSwapKe(d, 1, Slot(0, 2), a, -1, -1), 0);
  SetSwapVisit(d, 0, a, b);
  EXPECT_EQ(SwapKeChain(d, 0, a, b, true, -1), 0);

  EXPECT_EQ(d.Ban[0].Kb[a].Km, S("语文"));
  EXPECT_EQ(d.Ban[0].Kb[b].Km, S("数学"));
  EXPECT_EQ(d.Ban[1].Kb[a].Km, S("电脑"));
  EXPECT_EQ(d.Ban[1].Kb[Slot(0, 2)].Km, S("音乐"));
  EXPECT_EQ(d.Ban[1].Kb[Slot(0, 3)].Km, S("语文"));
  EXPECT_TRUE(AuditClean(d));
}

TEST_F(Chain, ATeacherNoPartnerCanFreeKeepsHisClassAsItWas) {
  // As above, but Dumira may not teach at a and class 1 has no other cell, so
  // no exchange in class 1 frees Aldren at a. The chain step that would only
  // exchange his two lessons there is not made either.
  d.Ban[1].Kms[kYy].Tea = S("Aldren");
  const int a = Slot(0, 1), b = Slot(1, 2);
  Put(d, 0, a, kSx);
  Put(d, 0, b, kYw);
  BanRec& other = d.Ban[1];
  other.UseOwnYs = true;
  for (int j = 0; j <= MaxNjs(d); ++j)
    other.Kb[j].Ys = j == a || j == Slot(0, 2) || j == Slot(0, 3) ? AutoYs() : QString();
  Put(d, 1, a, kYw);
  Put(d, 1, Slot(0, 2), kYy);
  Put(d, 1, Slot(0, 3), kDn);
  QStringList dumira(7 * d.DayKs);
  dumira[a] = S("1");
  d.Tea[3].TsStr = dumira.join(u'|');
  const auto before0 = Cells(d, 0), before1 = Cells(d, 1);
  SetSwapVisit(d, 0, a, b);
  EXPECT_EQ(SwapKeChain(d, 0, a, b, true, -1), 1);
  EXPECT_EQ(Cells(d, 0), before0);
  EXPECT_EQ(Cells(d, 1), before1);
  EXPECT_TRUE(AuditClean(d));
}

TEST_F(Chain, CellsOfDifferentKindsFailButCountTheirVisitsUpToTheBound) {
  const int a = Slot(0, 1), b = Slot(1, 1);
  Put(d, 0, a, kYw);
  Put(d, 0, b, kSx);
  d.KbXZ[b] = 1;
  const auto before = Cells(d, 0);
  SetSwapVisit(d, 0, a, b);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(SwapKeChain(d, 0, a, b, false, -1), 1);
  EXPECT_EQ(Cells(d, 0), before);
  ASSERT_EQ(d.SwapVisit.size(), 2u);
  EXPECT_EQ(d.SwapVisit[0].Num, kMaxSwapVisits);
  EXPECT_EQ(d.SwapVisit[1].Num, kMaxSwapVisits);
}

TEST_F(Chain, NinthStepOnACellFailsAtOnce) {
  const int a = Slot(0, 1), b = Slot(0, 2);
  Put(d, 0, a, kYw);
  Put(d, 0, b, kSx);
  SetSwapVisit(d, 0, a, b);
  d.SwapVisit[0].Num = kMaxSwapVisits;  // a has taken part in eight steps
  EXPECT_EQ(SwapKeChain(d, 0, a, b, true, -1), 1);
  EXPECT_EQ(d.Ban[0].Kb[a].Km, S("语文"));
  EXPECT_EQ(d.SwapVisit[1].Num, 0);  // the second cell was not reached
  // A fresh table lets the same clean exchange through.
  SetSwapVisit(d, 0, a, b);
  EXPECT_EQ(SwapKeChain(d, 0, a, b, true, -1), 0);
  EXPECT_EQ(d.Ban[0].Kb[a].Km, S("数学"));
}

TEST_F(Chain, FixedOrEmptyPresetsAreNeverExchanged) {
  const int a = Slot(0, 1), b = Slot(0, 2);
  Put(d, 0, a, kYw);
  Put(d, 0, b, kSx);
  d.YsKb[b] = S("数学");
  SetSwapVisit(d, 0, a, b);
  EXPECT_EQ(SwapKeChain(d, 0, a, b, true, -1), 1);
  d.YsKb[b] = QString();
  SetSwapVisit(d, 0, a, b);
  EXPECT_EQ(SwapKeChain(d, 0, a, b, true, -1), 1);
  EXPECT_EQ(d.Ban[0].Kb[a].Km, S("语文"));
}

TEST(ChainWeeks, AStepForOneLaterWeekStaysInThatWeek) {
  Document d;
  SmallSchool s(d, 2);
  const int a = MakeNjs(d, 0, 1, 0), b = MakeNjs(d, 0, 2, 0), c = MakeNjs(d, 0, 3, 0);
  PutAllWeeks(d, 0, a, kYw);
  PutAllWeeks(d, 0, b, kSx);
  Put(d, 0, c, kYy);
  // Slots a + 1 and b + 1 are week 1 of Monday's and Tuesday's first period; a
  // step that ran on for WeekNum slots would also exchange b and c (week 0).
  const auto before = Cells(d, 0);
  SetSwapVisit(d, 0, a + 1, b + 1);
  EXPECT_EQ(SwapKeChain(d, 0, a + 1, b + 1, false, -1), 0);
  auto want = before;
  std::swap(want[a + 1], want[b + 1]);
  EXPECT_EQ(Cells(d, 0), want);

  // Week 1 of the very last weekly cell: the step reads and changes nothing past the last slot.
  const int last = MaxNjs(d);
  d.YsKb[last - 1] = d.YsKb[last] = AutoYs();
  Put(d, 0, last, kYy);
  want = Cells(d, 0);
  std::swap(want[last], want[b + 1]);
  SetSwapVisit(d, 0, last, b + 1);
  EXPECT_EQ(SwapKeChain(d, 0, last, b + 1, false, -1), 0);
  EXPECT_EQ(Cells(d, 0), want);
}

}  // namespace
