/*
 * Checks the slot arithmetic of a Document and the reset that InitData performs. A slot number njs
 * packs period, weekday and week as (period * 7 + weekday) * WeekNum + week. The Get functions
 * split it, MakeNjs rebuilds it, and MaxNjs is DayKs * 7 * WeekNum - 1. The InitData test sets
 * fields before the reset so it can tell what the reset rewrites from what it keeps.
 */
#include <gtest/gtest.h>

#include "fixtures/case_names.h"
#include "model/document.h"
#include "model/init_data.h"
#include "model/move_history.h"
#include "model/slots.h"

using namespace kb;

namespace {

struct SlotCase {
  int dayKs, weekNum, njs;
  int period, weekday, week;
};

// Builds a parameter name from the slot shape. A negative njs is spelled with Minus because gtest
// test names take only letters, digits and underscores.
std::string SlotCaseName(const SlotCase& c) {
  return "DayKs" + std::to_string(c.dayKs) + "_WeekNum" + std::to_string(c.weekNum) + "_Njs" +
         (c.njs < 0 ? "Minus" + std::to_string(-c.njs) : std::to_string(c.njs));
}

void PrintTo(const SlotCase& c, std::ostream* os) { *os << SlotCaseName(c); }

class SlotArithmetic : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotArithmetic, SplitsAndRebuildsSlot) {
  const SlotCase c = GetParam();
  Document d;
  d.DayKs = c.dayKs;
  d.WeekNum = c.weekNum;
  EXPECT_EQ(GetNjsKs(d, c.njs), c.period);
  EXPECT_EQ(GetNjsDay(d, c.njs), c.weekday);
  EXPECT_EQ(GetNjsZou(d, c.njs), c.week);
  // The round trip is checked for real slots only; the negative case tests the split alone.
  if (c.njs >= 0) {
    EXPECT_EQ(MakeNjs(d, c.period, c.weekday, c.week), c.njs);
  }
}

// Example for DayKs 7, WeekNum 2: njs 29 is (2 * 7 + 0) * 2 + 1, giving period 2, Sunday, second
// week. For -3, -3 / 2 truncates to -1 and -3 % 2 gives week -1; then -1 / 7 gives period 0 and -1
// % 7 gives weekday -1.
INSTANTIATE_TEST_SUITE_P(Cases, SlotArithmetic,
                         ::testing::Values(SlotCase{7, 2, 29, 2, 0, 1},   // Sunday, second week
                                           SlotCase{7, 2, 30, 2, 1, 0},   // Monday, first week
                                           SlotCase{7, 2, 97, 6, 6, 1},   // last slot
                                           SlotCase{7, 1, 16, 2, 2, 0},   // one week: njs == KsDay
                                           SlotCase{8, 4, 0, 0, 0, 0},
                                           SlotCase{7, 2, -3, 0, -1, -1}),  // truncation toward zero
                         [](const ::testing::TestParamInfo<SlotCase>& p) { return SlotCaseName(p.param); });

TEST(SlotArithmetic, MaxNjsFollowsShape) {
  Document d;
  d.DayKs = 7;
  d.WeekNum = 2;
  // 7 periods × 7 days × 2 weeks give 98 slots, the last numbered 97. With no periods the range is
  // empty.
  EXPECT_EQ(MaxNjs(d), 97);
  d.WeekNum = 1;
  EXPECT_EQ(MaxNjs(d), 48);
  // With one week the period-and-day index equals the slot number.
  for (int njs = 0; njs <= MaxNjs(d); ++njs) EXPECT_EQ(GetKsDay(d, njs), njs);
  d.DayKs = 0;
  EXPECT_EQ(MaxNjs(d), -1);
}

// Counts calls to WriteTreeview1 so the test can see that InitData asks for exactly one tree
// rebuild.
class RecordingObserver : public DocumentObserver {
 public:
  int rebuilds = 0;
  void WriteTreeview1() override { ++rebuilds; }
};

TEST(InitData, EmptyDocumentHasNeverEmptyLists) {
  Document d;
  RecordingObserver obs;
  d.Observer = &obs;
  d.KbName = QStringLiteral("旧课表");
  d.KeXZ = QStringList{QStringLiteral("正课")};
  d.Options[3] = 1;
  d.MaxDay[40] = 4;
  InitData(d);

  // DayKs is reset to 0, so no slot exists and per-slot tables such as Ban[0].Kb and Tea[0].Kb
  // stay empty.
  EXPECT_EQ(MaxNjs(d), -1);
  EXPECT_EQ(d.DayKs, 0);
  EXPECT_EQ(d.WeekNum, 1);
  EXPECT_EQ(d.WeekDays, 5);
  EXPECT_EQ(d.StartWeekDay, 1);
  EXPECT_TRUE(d.ShortBanName);
  // Every entity list keeps one blank entry rather than none; later adds fill that entry first.
  for (size_t n : {d.Ban.size(), d.Lj.size(), d.Tea.size(), d.Js.size(), d.Gp.size(), d.Ks.size(), d.Hb.size()})
    EXPECT_EQ(n, 1u);
  EXPECT_TRUE(d.Ban[0].Name.isEmpty());
  ASSERT_EQ(d.Ban[0].Kms.size(), 1u);
  EXPECT_TRUE(d.Ban[0].Kms[0].Name.isEmpty());
  EXPECT_TRUE(d.Ban[0].Kms[0].XZ.empty());
  EXPECT_TRUE(d.Ban[0].Kb.empty());
  EXPECT_TRUE(d.Tea[0].Kb.empty());
  EXPECT_EQ(d.Hb[0].Teas.size(), 1);
  EXPECT_EQ(d.Hb[0].Bans.size(), 1);
  EXPECT_EQ(d.Hb[0].Kb.size(), 1u);
  EXPECT_EQ(d.XqName.value(0), QStringLiteral("星期日"));
  EXPECT_EQ(d.XqName.value(6), QStringLiteral("星期六"));
  EXPECT_EQ(d.SxwName, (QStringList{QStringLiteral("上午课"), QStringLiteral("下午课")}));
  EXPECT_EQ(d.KmXZNames.size(), 3);
  ASSERT_TRUE(d.MoveRec);
  EXPECT_TRUE(d.MoveRec->REC);
  EXPECT_EQ(obs.rebuilds, 1);

  // What the reset leaves alone.
  EXPECT_EQ(d.KbName, QStringLiteral("旧课表"));
  EXPECT_EQ(d.KeXZ.size(), 1);
  EXPECT_EQ(d.Options[3], 1);
  EXPECT_EQ(d.MaxDay[40], 4);
}

}  // namespace
