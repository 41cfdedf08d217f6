#include <gtest/gtest.h>

#include "engine/block_placement.h"
#include "engine/runs_small_school.h"
#include "model/lesson_counts.h"

using namespace kb;
using namespace kb::testing;

namespace {

constexpr int kSx = 1;  // 数学, taught by Besko (teacher 1) in both classes
constexpr int kBesko = 1;

class Blocks : public ::testing::Test {
 protected:
  Document d;
  SeededRandom random{11};
  void Make(int weeks, int count0, int count1) {
    SmallSchool s(d, weeks);
    d.Random = &random;
    d.Ban[0].Kms[kSx].XZ[0].Ks = count0;
    d.Ban[1].Kms[kSx].XZ[0].Ks = count1;
  }
  // Lessons of 数学 per weekday of a class (week 0), Monday to Friday.
  std::vector<int> PerDay(int ban) const {
    std::vector<int> v;
    for (int day = 1; day <= 5; ++day) {
      int n = 0;
      for (int p = 0; p < d.DayKs; ++p) n += d.Ban[ban].Kb[MakeNjs(d, p, day, 0)].Km == S("数学") ? 1 : 0;
      if (n > 0) v.push_back(n);
    }
    return v;
  }
};

TEST_F(Blocks, NeighbouringClassesShareOneDistributionInConsecutiveBlockPeriods) {
  Make(1, 7, 7);
  ShareList share;
  PlaceTeaGpKe(d, kBesko, 7, share);
  ASSERT_EQ(share.size(), 9u);  // index 0 and two groups of four
  EXPECT_EQ(share[1 + 2], 0);
  EXPECT_EQ(share[5 + 2], 1);

  const QString dayStr = d.Ban[0].Kms[kSx].DayStr;
  EXPECT_EQ(d.Ban[1].Kms[kSx].DayStr, dayStr);
  std::vector<int> want;
  for (const QString& e : dayStr.split(QLatin1Char('|'))) want.push_back(e.toInt());
  for (int ban = 0; ban < 2; ++ban) {
    EXPECT_EQ(GetKmLeft(d, ban, kSx, 0, -1), 0) << ban;
    // One distribution entry per day, in day order.
    EXPECT_EQ(PerDay(ban), want) << ban;
    // A day's lessons stand in consecutive periods of one block.
    for (int day = 1; day <= 5; ++day) {
      for (int p = 0; p + 1 < d.DayKs; ++p) {
        const auto& kb = d.Ban[ban].Kb;
        if (kb[MakeNjs(d, p, day, 0)].Km == S("数学") && kb[MakeNjs(d, p + 1, day, 0)].Km == S("数学")) {
          EXPECT_EQ(d.Ks[p].Lt, d.Ks[p + 1].Lt);
        }
      }
    }
  }
  EXPECT_TRUE(AuditClean(d));
}

TEST_F(Blocks, NoRunWithoutANeighbourOfTheSameCount) {
  // Both give 2 lessons a week in a two-week cycle, but 5 and 4 per cycle differ.
  Make(2, 5, 4);
  ShareList share;
  PlaceTeaGpKe(d, kBesko, 2, share);
  EXPECT_EQ(share.size(), 1u);
  // A subject one class alone takes from the teacher forms no run either.
  Make(1, 4, 4);
  d.Ban[1].Kms[kSx].Tea = S("Corvel");
  PlaceTeaGpKe(d, kBesko, 4, share);
  EXPECT_EQ(share.size(), 1u);
  for (int ban = 0; ban < 2; ++ban)
    for (const auto& s : d.Ban[ban].Kb) EXPECT_TRUE(s.Km.isEmpty());
}

TEST_F(Blocks, NeverPlacesPastTheCount) {
  // 5 per two-week cycle: the distribution spreads 3 a week, but only two
  // whole weekly cells fit the count; the fifth lesson is left for later.
  Make(2, 5, 5);
  PlaceTeaGpKe(d, kBesko, 2);
  EXPECT_EQ(GetKmLeft(d, 0, kSx, 0, -1), 1);
  EXPECT_EQ(GetKmLeft(d, 1, kSx, 0, -1), 1);
  EXPECT_TRUE(AuditClean(d));
}

}  // namespace
