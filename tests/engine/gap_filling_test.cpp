#include <gtest/gtest.h>

#include "engine/gap_filling.h"
#include "engine/runs_small_school.h"
#include "model/lesson_counts.h"

using namespace kb;
using namespace kb::testing;

namespace {

constexpr int kYw = 0, kSx = 1;  // 语文 (Aldren, teacher 0), 数学 (Besko)

// Aldren's requirement forbidding every weekly cell but `allowed`.
QString OnlyAt(const Document& d, int allowed) {
  QStringList v;
  for (int c = 0; c < d.DayKs * 7; ++c) v << (c == allowed ? QString() : S("1"));
  return v.join(QLatin1Char('|'));
}

class Gaps : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override { SmallSchool s(d, 1); }
  int Slot(int p, int day, int week = 0) const { return MakeNjs(d, p, day, week); }
};

TEST_F(Gaps, OccupiedCellIsLeftAlone) {
  Put(d, 0, Slot(0, 1), kSx);
  const auto before = Cells(d, 0);
  EXPECT_EQ(FillKeBySwap(d, 0, Slot(0, 1), kYw, -1), 1);
  EXPECT_EQ(Cells(d, 0), before);
}

TEST_F(Gaps, DirectPlacementIsANewAutomaticLessonInEveryWeek) {
  SmallSchool s(d, 2);
  d.Ban[0].UseOwnYs = true;
  const int c = Slot(0, 1);
  EXPECT_EQ(FillKeBySwap(d, 0, c, kYw, -1), 0);
  for (int w = 0; w < 2; ++w) {
    EXPECT_EQ(d.Ban[0].Kb[c + w].Km, S("语文"));
    EXPECT_EQ(d.Ban[0].Kb[c + w].Ys, AutoYs());  // not pinned as a fixed preset
  }
}

TEST_F(Gaps, NeverPlacesPastTheCount) {
  SmallSchool s(d, 2);
  // 语文 has 4 per cycle: three stand, so a whole weekly cell would make five.
  PutAllWeeks(d, 0, Slot(0, 2), kYw);
  Put(d, 0, Slot(0, 3), kYw);
  ASSERT_EQ(GetKmLeft(d, 0, kYw, 0, -1), 1);
  EXPECT_EQ(FillKeBySwap(d, 0, Slot(0, 1), kYw, -1), 1);
  EXPECT_EQ(GetKmLeft(d, 0, kYw, 0, -1), 1);
  // With every lesson placed nothing more goes in.
  Put(d, 0, Slot(0, 3, 1), kYw);
  EXPECT_EQ(FillKeBySwap(d, 0, Slot(0, 1), kYw, -1), 1);
  EXPECT_EQ(GetKmLeft(d, 0, kYw, 0, -1), 0);
}

TEST_F(Gaps, ExchangesCarryTheGapToWhereTheSubjectMayStand) {
  const int gap = Slot(0, 1), tue = Slot(0, 2);
  Put(d, 0, tue, kSx);
  d.Tea[0].TsStr = OnlyAt(d, GetKsDay(d, tue));
  EXPECT_EQ(FillKeBySwap(d, 0, gap, kYw, -1), 0);
  EXPECT_EQ(d.Ban[0].Kb[gap].Km, S("数学"));
  EXPECT_EQ(d.Ban[0].Kb[tue].Km, S("语文"));
  EXPECT_TRUE(AuditClean(d));
}

TEST_F(Gaps, DeadEndUndoesEveryExchange) {
  const int gap = Slot(0, 1), tue = Slot(0, 2);
  Put(d, 0, tue, kSx);
  Put(d, 1, gap, kYw);  // Aldren is busy at the gap...
  d.Tea[0].TsStr = OnlyAt(d, GetKsDay(d, gap));  // ...and may teach nowhere else
  const auto before = Cells(d, 0);
  EXPECT_EQ(FillKeBySwap(d, 0, gap, kYw, -1), 1);
  EXPECT_EQ(Cells(d, 0), before);
  EXPECT_TRUE(AuditClean(d));
}

}  // namespace
