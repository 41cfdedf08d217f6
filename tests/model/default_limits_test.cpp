/*
 * Checks that SetDefMax fills the per-count limit tables MaxDay, MaxAm, MaxPm, MaxLt and MaxJg
 * from the number of school days a week. It also checks that entry 0 is left alone and that
 * nothing is written when WeekDays is zero.
 */
#include <gtest/gtest.h>

#include "model/default_limits.h"
#include "model/document.h"

using namespace kb;

namespace {

TEST(SetDefMax, FiveSchoolDays) {
  Document d;
  d.WeekDays = 5;
  d.MaxDay[0] = 9;
  d.MaxJg[7] = 33;  // an edited value is overwritten
  SetDefMax(d);
  // With five days the rows expect MaxDay to be count / 5 rounded up (11 → 3, 40 → 8). MaxLt is 0
  // up to five and count / 2 above it (11 → 5, 40 → 20). MaxJg is 5 / count - 1 held within 0 to 2
  // (1 → 2, 2 → 1, 3 → 0).
  struct Row {
    int count, day, amPm, lt, jg;
  } rows[] = {
      {1, 1, 1, 0, 2}, {2, 1, 1, 0, 1}, {3, 1, 1, 0, 0}, {4, 1, 1, 0, 0},  {5, 1, 1, 0, 0},   {6, 2, 2, 3, 0},
      {7, 2, 2, 3, 0}, {10, 2, 2, 5, 0}, {11, 3, 2, 5, 0}, {16, 4, 3, 8, 0}, {40, 8, 5, 20, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(d.MaxDay[r.count], r.day) << r.count;
    EXPECT_EQ(d.MaxAm[r.count], r.amPm) << r.count;
    EXPECT_EQ(d.MaxPm[r.count], r.amPm) << r.count;
    EXPECT_EQ(d.MaxLt[r.count], r.lt) << r.count;
    EXPECT_EQ(d.MaxJg[r.count], r.jg) << r.count;
  }
  // Entry 0 lies outside what the fill writes, so the 9 set above survives.
  EXPECT_EQ(d.MaxDay[0], 9);
  EXPECT_EQ(d.MaxAm[0], 0);
}

TEST(SetDefMax, OtherDayCounts) {
  Document d;
  d.WeekDays = 7;
  SetDefMax(d);
  EXPECT_EQ(d.MaxDay[7], 1);
  EXPECT_EQ(d.MaxDay[8], 2);
  EXPECT_EQ(d.MaxJg[1], 2);  // 7 / 1 - 1 = 6, held at 2
  EXPECT_EQ(d.MaxJg[3], 1);
  EXPECT_EQ(d.MaxLt[8], 4);

  d.WeekDays = 0;  // would divide by zero: nothing is written
  d.MaxDay[8] = 5;
  SetDefMax(d);
  EXPECT_EQ(d.MaxDay[8], 5);
}

}  // namespace
