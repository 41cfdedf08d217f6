/*
 * Tests the calls that reshape the timetable grid on the template-school fixture: SetWeekNum
 * changes the number of cycle weeks, SetDayKs the periods per day, SetKeXZStr the lesson kinds and
 * AddKs the period list. The fixture answers every confirmation with yes through a FixedAnswer
 * that records each question it is asked. The tests check how the class, teacher, preset and kind
 * arrays are resized, how lesson counts are rescaled, and which lessons survive. They also check
 * that a change of shape empties the move history, while a refused or unchanged value leaves it
 * alone.
 */
#include <gtest/gtest.h>

#include "fixtures/consistency_audit.h"
#include "fixtures/template_school.h"
#include "model/cell_primitives.h"
#include "model/cycle_shape.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "model_fakes.h"

using namespace kb;

namespace {

class CycleShape : public ::testing::Test {
 protected:
  Document d;
  fakes::FixedAnswer yes{Answer::Yes};
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Asker = &yes;
  }
  void ExpectConsistent() const { EXPECT_EQ(AuditConsistency(d), QStringList()); }
  // Lesson count of kind `kind` (regular, 0, by default) for one subject entry of a class.
  int Count(int ban, int km, int kind = 0) const { return d.Ban[ban].Kms[km].XZ[kind].Ks; }
  // Places one recorded lesson so the history holds an item.
  void RecordOne() {
    d.history().SetDqPoint(0);
    SetKe(d, 0, MakeNjs(d, 1, 1, 0), 0, false, false);
  }
};

TEST_F(CycleShape, WeekNumTwoToOneOnTemplate) {
  // A lesson and an own preset are set before the change so the test can see both wiped.
  SetKe(d, 0, MakeNjs(d, 1, 1, 0), 0, false, true);
  d.Ban[0].Kb[30].Ys = QStringLiteral("数学");
  SetWeekNum(d, 1);
  EXPECT_EQ(yes.asked, QStringList{QStringLiteral("注意，修改了循环排课的周数，会清空你目前所有班的课表！是否继续修改？")});
  EXPECT_EQ(d.WeekNum, 1);
  // One week of 7 periods by 7 days gives 49 cells, so the last index is 48 and every per-slot
  // array below holds 49 entries.
  EXPECT_EQ(MaxNjs(d), 48);
  for (int b = 0; b < 2; ++b) {
    EXPECT_EQ(Count(b, 0), 3);  // 语文 6
    EXPECT_EQ(Count(b, 1), 3);  // 数学 6
    EXPECT_EQ(Count(b, 2), 2);  // 音乐 5: 2.5 goes to the even number
    EXPECT_EQ(Count(b, 3), 2);  // 电脑 4
    ASSERT_EQ(d.Ban[b].Kb.size(), 49u);
    for (const BanSlot& c : d.Ban[b].Kb) {
      EXPECT_TRUE(c.Km.isEmpty());
      EXPECT_TRUE(c.Ys.isEmpty());  // own presets are lost with the timetable
      EXPECT_EQ(c.Ban, b);
    }
  }
  for (const TeaRec& t : d.Tea) {
    EXPECT_EQ(t.Kb, std::vector<int>(49, -1));
    EXPECT_EQ(t.Dk, std::vector<int>(49, 0));
  }
  ASSERT_EQ(d.YsKb.size(), 49u);
  for (int njs = 0; njs <= 48; ++njs) {
    const int day = GetNjsDay(d, njs);
    // School days 1 to 5 get the automatic preset back; days 0 and 6 stay empty.
    EXPECT_EQ(d.YsKb[njs], day >= 1 && day <= 5 ? AutoYs() : QString()) << njs;
    // With one week a slot is period × 7 + day, so 0 to 6 is period 0 (kind 1), 7 to 41 periods 1
    // to 5 (kind 0), and 42 to 48 period 6 (kind 2).
    EXPECT_EQ(d.KbXZ[njs], njs <= 6 ? 1 : njs <= 41 ? 0 : 2) << njs;
  }
  ExpectConsistent();
}

TEST_F(CycleShape, WeekNumOneToTwoDoublesAndCopiesWeeklyPattern) {
  SetWeekNum(d, 1);
  d.YsKb[MakeNjs(d, 2, 3, 0)] = QStringLiteral("数学");
  d.KbXZ[MakeNjs(d, 2, 3, 0)] = 2;
  // Going from one week to two doubles the counts (3 to 6, 2 to 4), gives 98 cells with last index
  // 97, and copies week 0's preset and kind for period 2 of Wednesday into both weeks.
  SetWeekNum(d, 2);
  EXPECT_EQ(Count(0, 0), 6);
  EXPECT_EQ(Count(0, 2), 4);
  EXPECT_EQ(MaxNjs(d), 97);
  for (int w = 0; w < 2; ++w) {
    EXPECT_EQ(d.YsKb[MakeNjs(d, 2, 3, w)], QStringLiteral("数学"));
    EXPECT_EQ(d.KbXZ[MakeNjs(d, 2, 3, w)], 2);
    EXPECT_EQ(d.YsKb[MakeNjs(d, 2, 2, w)], AutoYs());
    EXPECT_EQ(d.YsKb[MakeNjs(d, 2, 0, w)], QString());
  }
}

// The new count is count × to / from rounded half to even: 6 × 3 / 4 = 4.5 gives 4, while 7 / 2 =
// 3.5 gives 4.
TEST_F(CycleShape, RescalingRoundsHalfToEven) {
  struct Case {
    int from, to, count, want;
  } cases[] = {
      {4, 3, 6, 4},  // 4.5 -> 4
      {2, 1, 7, 4},  // 3.5 -> 4
      {2, 1, 5, 2},  // 2.5 -> 2
      {3, 1, 3, 1},  // 3 * (1/3 in single precision) is exactly 1
      {1, 3, 2, 6},
  };
  for (const Case& c : cases) {
    fixtures::MakeTemplateSchool(d);
    // The fixture starts at two weeks, so any other starting week count is set first.
    if (c.from != 2) SetWeekNum(d, c.from);
    d.Ban[1].Kms[1].XZ[2].Ks = c.count;
    // Lt is set to an arbitrary 7 only to show that rescaling leaves the field alone.
    d.Ban[1].Kms[1].XZ[2].Lt = 7;
    SetWeekNum(d, c.to);
    EXPECT_EQ(d.Ban[1].Kms[1].XZ[2].Ks, c.want) << c.from << "->" << c.to << " count " << c.count;
    EXPECT_EQ(d.Ban[1].Kms[1].XZ[2].Lt, 7);  // the stored-only fields stay
  }
}

TEST_F(CycleShape, WeekNumSameValueOrDeclinedChangesNothing) {
  SetKe(d, 0, 30, 0, false, true);
  RecordOne();
  // The same week count returns before asking anything.
  SetWeekNum(d, 2);
  EXPECT_TRUE(yes.asked.isEmpty());

  fakes::FixedAnswer no{Answer::No};
  d.Asker = &no;
  // A declined question keeps the week count, the counts, the lesson and the history.
  SetWeekNum(d, 1);
  EXPECT_EQ(no.asked.size(), 1);
  EXPECT_EQ(d.WeekNum, 2);
  EXPECT_EQ(Count(0, 0), 6);
  EXPECT_EQ(d.Ban[0].Kb[30].Km, QStringLiteral("语文"));
  EXPECT_EQ(d.history().Count(), 1);

  SetWeekNum(d, 0);  // outside 1..4: refused without a question
  SetWeekNum(d, 5);
  EXPECT_EQ(no.asked.size(), 1);
  EXPECT_EQ(d.WeekNum, 2);
}

// Hb[0] is bound to week 3 of four; two weeks have no week 3, so it becomes -1 and its Monday
// period 1 is applied in both weeks, while Hb[1] keeps week 1 and lands only in week 1's Tuesday
// period 1.
TEST_F(CycleShape, WeekNumMovesLateMergedWeeksToEveryWeekAndReapplies) {
  SetWeekNum(d, 4);
  HbRec h;
  h.Teas = {QStringLiteral("Corvel")};
  h.Bans = {QStringLiteral("一年级一班")};
  h.Km = QStringLiteral("音乐");
  h.Kb.assign(49, 0);
  h.Kb[8] = 1;  // period 1, Monday
  h.Week = 3;
  d.Hb = {h, h};
  d.Hb[1].Week = 1;
  d.Hb[1].Kb = std::vector<int>(49, 0);
  d.Hb[1].Kb[9] = 1;  // period 1, Tuesday
  SetWeekNum(d, 2);
  EXPECT_EQ(d.Hb[0].Week, -1);
  EXPECT_EQ(d.Hb[1].Week, 1);
  for (int w = 0; w < 2; ++w) {
    EXPECT_EQ(d.Ban[0].Kb[MakeNjs(d, 1, 1, w)].Ts, 1);
    EXPECT_EQ(d.Tea[2].Dk[MakeNjs(d, 1, 1, w)], 1);
  }
  EXPECT_EQ(d.Ban[0].Kb[MakeNjs(d, 1, 2, 0)].Ts, 0);
  EXPECT_EQ(d.Ban[0].Kb[MakeNjs(d, 1, 2, 1)].Ts, 1);
  EXPECT_EQ(d.Tea[2].Kb[MakeNjs(d, 1, 2, 1)], 1);
  ExpectConsistent();
}

TEST_F(CycleShape, WeekNumClearsHistory) {
  RecordOne();
  ASSERT_EQ(d.history().Count(), 1);
  SetWeekNum(d, 1);
  EXPECT_EQ(d.history().Count(), 0);
}

TEST_F(CycleShape, DayKsGrowingKeepsLessonsAndFreesNewSlots) {
  SetKe(d, 1, MakeNjs(d, 6, 5, 1), 1, false, true);
  // Eight periods by 7 days by 2 weeks gives 112 cells, last index 111; the lesson at period 6,
  // Friday, week 1 keeps its place, and the added slots start empty with teacher slots -1 and Dk
  // 0.
  SetDayKs(d, 8);
  EXPECT_EQ(d.DayKs, 8);
  EXPECT_EQ(MaxNjs(d), 111);
  ASSERT_EQ(d.Ks.size(), 8u);
  EXPECT_TRUE(d.Ks[7].Name.isEmpty());
  EXPECT_EQ(d.Ks[6].Name, QStringLiteral("晚自习"));
  EXPECT_EQ(d.Ban[1].Kb[MakeNjs(d, 6, 5, 1)].Km, QStringLiteral("数学"));
  for (int b = 0; b < 2; ++b) {
    ASSERT_EQ(d.Ban[b].Kb.size(), 112u);
    for (const BanSlot& c : d.Ban[b].Kb) EXPECT_EQ(c.Ban, b);
    EXPECT_TRUE(d.Ban[b].Kb[111].Km.isEmpty());
  }
  EXPECT_EQ(d.Tea[1].Kb[MakeNjs(d, 6, 5, 1)], 1);
  for (const TeaRec& t : d.Tea) {
    ASSERT_EQ(t.Kb.size(), 112u);
    for (int s = 98; s < 112; ++s) {
      EXPECT_EQ(t.Kb[s], -1);
      EXPECT_EQ(t.Dk[s], 0);
    }
  }
  EXPECT_EQ(d.YsKb.size(), 98u);  // the settings dialog resizes the presets
  ExpectConsistent();
}

TEST_F(CycleShape, DayKsShrinkingDropsHalvesBeyondTheDay) {
  // A double lesson in periods 2 and 3 of Monday; cutting the day to 3 periods
  // drops its second half.
  const int above = MakeNjs(d, 2, 1, 0), below = MakeNjs(d, 3, 1, 0);
  SetKe(d, 0, above, 0, false, true);
  SetKe(d, 0, below, 0, false, true);
  ASSERT_EQ(d.Ban[0].Kb[above].Lt, 1);
  ASSERT_EQ(d.Ban[0].Kb[below].Lt, 2);
  RecordOne();
  // Three periods give 3 × 7 × 2 = 42 cells; the upper half at period 2 stays but loses its mark 1
  // because its lower half at period 3 is dropped, and the history is emptied.
  SetDayKs(d, 3);
  EXPECT_EQ(MaxNjs(d), 41);
  EXPECT_EQ(d.Ks.size(), 3u);
  ASSERT_EQ(d.Ban[0].Kb.size(), 42u);
  EXPECT_EQ(d.Ban[0].Kb[above].Km, QStringLiteral("语文"));
  EXPECT_EQ(d.Ban[0].Kb[above].Lt, 0);
  EXPECT_EQ(d.Tea[0].Kb.size(), 42u);
  EXPECT_EQ(d.Tea[0].Kb[above], 0);
  EXPECT_EQ(d.history().Count(), 0);
  ExpectConsistent();
}

TEST_F(CycleShape, DayKsBelowTwoChangesNothing) {
  RecordOne();
  // Fewer than two periods a day is refused, leaving the period list, the class arrays and the
  // history as they were.
  SetDayKs(d, 1);
  EXPECT_EQ(d.DayKs, 7);
  EXPECT_EQ(d.Ks.size(), 7u);
  EXPECT_EQ(d.Ban[0].Kb.size(), 98u);
  SetDayKs(d, 7);  // the same value: nothing to forget
  EXPECT_EQ(d.history().Count(), 1);
}

TEST_F(CycleShape, LessonKindsDroppedAndAdded) {
  // Dropping the third kind shrinks every entry's XZ to 2, resets period 6's cells (84 to 97,
  // since a period spans 14 slots) to kind 0, and clears the evening period's kind.
  SetKeXZStr(d, QStringLiteral("正课,早自习"));
  EXPECT_EQ(d.KeXZ, (QStringList{QStringLiteral("正课"), QStringLiteral("早自习")}));
  for (const BanRec& b : d.Ban)
    for (const BanKm& k : b.Kms) EXPECT_EQ(k.XZ.size(), 2u);
  EXPECT_EQ(Count(0, 0), 6);
  for (int njs = 84; njs <= 97; ++njs) EXPECT_EQ(d.KbXZ[njs], 0);
  EXPECT_EQ(d.KbXZ[0], 1);
  EXPECT_EQ(d.Ks[6].XZ, 0);  // the evening period no longer names a missing kind
  EXPECT_EQ(d.Ks[0].XZ, 1);

  d.Ban[0].Kms[0].XZ[1].Ks = 3;
  // The text is trimmed as a whole, an empty item is kept as a kind, the count already on kind 1
  // survives, and new kinds start at 0.
  SetKeXZStr(d, QStringLiteral("  正课,早自习,,午休 "));
  EXPECT_EQ(d.KeXZ, (QStringList{QStringLiteral("正课"), QStringLiteral("早自习"), QString(), QStringLiteral("午休")}));
  ASSERT_EQ(d.Ban[0].Kms[0].XZ.size(), 4u);
  EXPECT_EQ(Count(0, 0, 1), 3);
  EXPECT_EQ(Count(0, 0, 3), 0);
}

TEST_F(CycleShape, LessonKindsMustBeginWithRegular) {
  // Each of these texts has a first item other than 正课, so it is ignored: three kinds remain and
  // slot 90 keeps kind 2.
  for (const char16_t* text : {u"  早自习,正课", u"", u"正", u"课,正课"}) {
    SetKeXZStr(d, QString::fromUtf16(text));
    EXPECT_EQ(d.KeXZ.size(), 3);
    EXPECT_EQ(d.KbXZ[90], 2);
  }
}

TEST(AddKs, FillsTheFirstUnnamedPeriodThenAppends) {
  Document d;
  d.Ks.resize(3);
  d.Ks[0].Name = QStringLiteral("第一节");
  d.Ks[2].StartTime = 800;
  // The first period with an empty name (index 1) is filled in place, though the call returns 0.
  EXPECT_EQ(AddKs(d, QStringLiteral("a"), true, 1, 2), 0);
  EXPECT_EQ(d.Ks[1].Name, QStringLiteral("a"));
  EXPECT_TRUE(d.Ks[1].Lt);
  EXPECT_EQ(d.Ks[1].Type, 1);
  EXPECT_EQ(d.Ks[1].XZ, 2);
  // The next empty name is at index 2, whose StartTime is kept; once none is left, the next call
  // appends a fourth period without touching DayKs.
  AddKs(d, QStringLiteral("b"), false, 0, 0);
  EXPECT_EQ(d.Ks[2].Name, QStringLiteral("b"));
  EXPECT_EQ(d.Ks[2].StartTime, 800);
  AddKs(d, QStringLiteral("c"), false, 0, 0);
  EXPECT_EQ(d.Ks.size(), 4u);
  EXPECT_EQ(d.DayKs, 0);
}

}  // namespace
