#include <gtest/gtest.h>

#include "fixtures/template_school.h"
#include "model/day_distribution.h"
#include "model/lookups.h"
#include "model_fakes.h"

using namespace kb;

namespace {

class DayDistribution : public ::testing::Test {
 protected:
  Document d;
  fakes::ScriptedRandom rnd;
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Random = &rnd;
  }
  void SetRegular(int km, int n) { d.Ban[0].Kms[km].XZ[0].Ks = n; }
  // A script of swaps (a, b) over days counters.
  void Swaps(std::initializer_list<std::pair<int, int>> swaps, int days) {
    rnd.script.clear();
    for (auto [a, b] : swaps) {
      rnd.script.push_back(fakes::ScriptedRandom::Pick(a, days));
      rnd.script.push_back(fakes::ScriptedRandom::Pick(b, days));
    }
  }
};

TEST_F(DayDistribution, SpreadsOneWeekOverTheSchoolDays) {
  Swaps({{0, 3}, {1, 1}, {4, 2}, {0, 0}, {3, 3}}, 5);
  EXPECT_EQ(MakeKmDayStr(d, 0, 0), QStringLiteral("1|1|1"));  // 6 per two weeks: 3 a week
  EXPECT_EQ(d.Ban[0].Kms[0].DayStr, QStringLiteral("1|1|1"));
  EXPECT_EQ(rnd.at, 10u);  // two draws per school day
}

TEST_F(DayDistribution, LargerCountsLandWhereTheShuffleTakesThem) {
  SetRegular(1, 12);  // 6 a week over 5 days: 2,1,1,1,1 before the shuffle
  Swaps({{0, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, 5);
  EXPECT_EQ(MakeKmDayStr(d, 0, 1), QStringLiteral("1|1|2|1|1"));
  SetRegular(2, 5);  // 3 a week, rounded up
  Swaps({{0, 4}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, 5);
  EXPECT_EQ(MakeKmDayStr(d, 0, 2), QStringLiteral("1|1|1"));
}

TEST_F(DayDistribution, NoRegularLessons) {
  for (int n : {0, -2}) {
    SetRegular(3, n);
    d.Ban[0].Kms[3].DayStr = QStringLiteral("1|1");
    EXPECT_TRUE(MakeKmDayStr(d, 0, 3).isEmpty());
    EXPECT_EQ(d.Ban[0].Kms[3].DayStr, QStringLiteral("0"));
  }
  EXPECT_EQ(rnd.at, 0u);
}

TEST_F(DayDistribution, DaysSpanFirstToLastPresetDay) {
  // Regular presets on Monday and Wednesday only: three days (Tuesday counts).
  for (size_t s = 0; s < d.YsKb.size(); ++s) {
    const int day = static_cast<int>(s / 2) % 7;
    if (day != 1 && day != 3) d.YsKb[s].clear();
  }
  SetRegular(0, 8);  // 4 a week over 3 days: 2,1,1
  Swaps({{0, 2}, {0, 0}, {0, 0}}, 3);
  EXPECT_EQ(MakeKmDayStr(d, 0, 0), QStringLiteral("1|1|2"));

  for (QString& ys : d.YsKb) ys.clear();  // no preset lesson at all: one day
  rnd.script = {0.0};
  EXPECT_EQ(MakeKmDayStr(d, 0, 0), QStringLiteral("4"));
}

TEST_F(DayDistribution, ProgramSourceKeepsTheSum) {
  d.Random = nullptr;  // the document's own clock-seeded source
  SetRegular(0, 13);  // 7 a week
  for (int i = 0; i < 20; ++i) {
    const QStringList parts = MakeKmDayStr(d, 0, 0).split(u'|');
    int sum = 0;
    for (const QString& p : parts) {
      EXPECT_GT(p.toInt(), 0);
      sum += p.toInt();
    }
    EXPECT_EQ(sum, 7);
    EXPECT_EQ(parts.size(), 5);
  }
}

}  // namespace
