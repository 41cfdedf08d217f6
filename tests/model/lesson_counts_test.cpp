#include <gtest/gtest.h>

#include "fixtures/small_school.h"
#include "model/document.h"
#include "model/lesson_counts.h"

using namespace kb;
using namespace kb::small;

namespace {

const int kMon = 1, kFri = 5;

class LessonCounts : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override {
    MakeSmallSchool(d);
    for (int i = 0; i < kFixedTable; ++i) d.MaxDay[static_cast<size_t>(i)] = 100 + i;  // entry i reads 100 + i
    d.MaxDay[0] = 0;
  }
  KmXZ& Count(int km, int xz) { return d.Ban[kA].Kms[static_cast<size_t>(km)].XZ[static_cast<size_t>(xz)]; }
};

TEST_F(LessonCounts, DailyMaximumByLessonsPerWeek) {
  struct Case {
    int regular, evening, weeks;
    bool allKinds;
    int xz, want;
  } cases[] = {
      {5, 0, 2, false, 0, 103},     // 5 a cycle of 2 weeks: 3 a week
      {4, 0, 2, false, 0, 102},
      {6, 0, 4, false, 0, 102},
      {0, 0, 2, false, 0, 8},       // entry 0 holds 0: DayKs
      {4, 2, 1, true, 0, 106},      // option 4: every kind counts, for either kind
      {4, 2, 1, true, 1, 106},
      {4, 2, 1, false, 1, 102},
      {200, 0, 1, false, 0, 140},   // past the table: its last entry
  };
  for (const Case& c : cases) {
    Count(0, 0).Ks = c.regular;
    Count(0, 1).Ks = c.evening;
    d.WeekNum = c.weeks;
    d.Options[kOptAllKindsRegular] = c.allKinds ? 1 : 0;
    EXPECT_EQ(GetKmDayMax(d, kA, 0, c.xz), c.want) << c.regular << "+" << c.evening << " over " << c.weeks;
  }
  d.WeekNum = 2;
  d.MaxDay[7] = -1;  // "-1表示不作限制": returned as it is, the check reads it as no limit
  Count(0, 0).Ks = 14;
  EXPECT_EQ(GetKmDayMax(d, kA, 0, 0), -1);
  EXPECT_EQ(GetKmDayMax(d, kA, 99, 0), 8);
}

TEST_F(LessonCounts, PlacedAndLeftCountBothWeeksByKind) {
  Put(d, kA, Slot(0, kMon, 0), QStringLiteral("语文"));
  Put(d, kA, Slot(0, kMon, 1), QStringLiteral("语文"));
  Put(d, kA, Slot(6, kMon, 0), QStringLiteral("语文"));  // an evening lesson of 语文
  EXPECT_EQ(GetKmCount(d, kA, 0, 0), 2);
  EXPECT_EQ(GetKmCount(d, kA, 0, 1), 1);
  EXPECT_EQ(GetKmCount(d, kA, -1, 0), 30000);
  EXPECT_EQ(GetKmCount(d, kA, 7, 0), 30000);

  EXPECT_EQ(GetKmLeft(d, kA, 0, 0, -1), 12);
  EXPECT_EQ(GetKmLeft(d, kA, 0, 0, Slot(7, kFri)), -1);  // the slot's kind wins over xz
  EXPECT_EQ(GetKmLeft(d, kA, 0, 1, Slot(0, kFri)), 12);
  EXPECT_EQ(GetKmLeft(d, kA, 9, 0, -1), 0);
}

TEST_F(LessonCounts, DaysSpannedByPresetSlotsOfAKind) {
  EXPECT_EQ(GetKeDays(d, kA, 0), 5);  // Monday to Friday
  for (int njs = 0; njs < static_cast<int>(d.YsKb.size()); ++njs) {
    const int day = (njs / 2) % 7;
    if (day != 1 && day != 5) d.YsKb[static_cast<size_t>(njs)] = QString();
  }
  EXPECT_EQ(GetKeDays(d, kA, 0), 5);  // Monday and Friday only: still five
  EXPECT_EQ(GetKeDays(d, kA, 3), 0);  // no slot of that kind
  d.Ban[kA].UseOwnYs = true;          // the class's own presets, all "自动" Monday to Friday
  for (auto& c : d.Ban[kA].Kb) c.Ys.clear();
  d.Ban[kA].Kb[static_cast<size_t>(Slot(6, 3))].Ys = QStringLiteral("自动");
  EXPECT_EQ(GetKeDays(d, kA, 1), 1);
}

}  // namespace
