#include <gtest/gtest.h>

#include "engine/exchange.h"
#include "engine/runs_small_school.h"
#include "model/cell_primitives.h"
#include "model/move_history.h"

using namespace kb;
using namespace kb::testing;

namespace {

// Class subjects of the small school.
constexpr int kYw = 0, kSx = 1, kYy = 2;

class Exchange : public ::testing::Test {
 protected:
  Document d;
  ScriptedPrompt prompt;
  int Slot(int p, int day, int week = 0) const { return MakeNjs(d, p, day, week); }
  void Make(int weeks) {
    SmallSchool s(d, weeks);
    d.Asker = &prompt;
  }
  void SetUp() override { Make(1); }
};

TEST_F(Exchange, CheckCodesOfTheExchangeItself) {
  const int x = Slot(0, 1), y = Slot(0, 2), z = Slot(0, 3), w = Slot(0, 4);
  Put(d, 0, x, kYw);
  Put(d, 0, y, kSx);
  Put(d, 0, z, kSx);
  d.YsKb[Slot(2, 5)] = S("数学");  // a fixed preset on Friday
  // Aldren teaches class 0's 音乐 too, at v.
  const int v = Slot(1, 2);
  d.Ban[0].Kms[kYy].Tea = S("Aldren");
  Put(d, 0, v, kYy);
  // At u Aldren teaches class 1, where class 0 has 数学.
  const int u = Slot(1, 3);
  Put(d, 0, u, kSx);
  Put(d, 1, u, kYw);
  // At m a merged lesson holds Aldren; its index 0 is class 0's index too.
  const int m = Slot(1, 5);
  Put(d, 0, m, kSx);
  d.Hb.resize(1);
  d.Tea[0].Kb[m] = 0;
  d.Tea[0].Dk[m] = 1;
  struct Case {
    const char* what;
    int ban, a, b, want;
  } cases[] = {
      {"negative class", -1, x, y, 1},
      {"fixed preset in the first cell", 0, Slot(2, 5), x, 1},
      {"fixed preset in the second cell", 0, x, Slot(2, 5), 1},
      {"equal subjects", 0, y, z, 6},
      {"two empty cells", 0, w, Slot(1, 4), 6},
      {"clean", 0, x, y, 0},
      {"lesson to an empty cell", 0, x, w, 0},
      {"one teacher's two lessons of the class", 0, x, v, 0},
      {"the teacher busy in another class", 0, x, u, 30},
      {"the teacher held by a merged lesson", 0, x, m, 30},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckSwapKe(d, c.ban, c.a, c.b, -1, -1), c.want) << c.what;
}

TEST_F(Exchange, OneRefusedDirectionGivesItsCodeBothGive199) {
  const int x = Slot(0, 1), y = Slot(0, 2);
  Put(d, 0, x, kYw);  // Aldren
  Put(d, 0, y, kSx);  // Besko
  // Aldren teaches class 1 at y: 语文 may not move from x to y.
  Put(d, 1, y, kYw);
  EXPECT_EQ(CheckSwapKe(d, 0, x, y, -1, -1), 30);
  EXPECT_EQ(CheckSwapKe(d, 0, y, x, -1, -1), 30);
  // Besko teaches class 1 at x as well: both directions refused.
  Put(d, 1, x, kSx);
  EXPECT_EQ(CheckSwapKe(d, 0, x, y, -1, -1), 199);
  EXPECT_FALSE(d.ReasonStr.isEmpty());
}

TEST_F(Exchange, DoubleLessonHalfNeedsANeighbourForItsPartner) {
  // 语文 as a double lesson on Monday morning; a single 数学 on Wednesday afternoon.
  Put(d, 0, Slot(0, 1), kYw);
  Put(d, 0, Slot(1, 1), kYw);
  ASSERT_EQ(d.Ban[0].Kb[Slot(0, 1)].Lt, 1);
  const int upper = Slot(0, 1), single = Slot(2, 3);
  Put(d, 0, single, kSx);
  // The partner could follow to Wednesday's period above or below.
  EXPECT_EQ(CheckSwapKe(d, 0, upper, single, -1, -1), 0);
  // Aldren is busy in class 1 above and below the single lesson: no neighbour takes the partner.
  Put(d, 1, Slot(1, 3), kYw);
  Put(d, 1, Slot(3, 3), kYw);
  EXPECT_EQ(CheckSwapKe(d, 0, upper, single, -1, -1), 199);
  EXPECT_EQ(CheckSwapKe(d, 0, single, upper, -1, -1), 199);
  // A neighbour that already holds the partner's subject accepts it.
  Put(d, 0, Slot(3, 3), kYw);
  EXPECT_EQ(CheckSwapKe(d, 0, upper, single, -1, -1), 0);
}

TEST_F(Exchange, AllWeeksAgreeOrGive200) {
  Make(2);
  const int x = Slot(0, 1), y = Slot(0, 2);
  Put(d, 0, x, kYw);
  Put(d, 0, y, kSx);
  Put(d, 0, x + 1, kYw);
  Put(d, 0, y + 1, kSx);
  EXPECT_EQ(CheckSwapAllZou(d, 0, x, y, -1, -1), 0);
  // Week 1 now holds the same subject in both cells (6) while week 0 is clean.
  Put(d, 0, x + 1, kYy);
  Put(d, 0, y + 1, kYy);
  EXPECT_EQ(CheckSwapKe(d, 0, x + 1, y + 1, -1, -1), 6);
  EXPECT_EQ(CheckSwapAllZou(d, 0, x, y, -1, -1), 200);
}

TEST_F(Exchange, SwapKeExchangesTwoSlotsAndRecordsTwoPlacements) {
  const int x = Slot(0, 1), y = Slot(2, 2);
  Put(d, 0, x, kYw);
  Put(d, 0, y, kSx);
  d.history().SetDqPoint(0);
  SwapKe(d, 0, x, y);
  EXPECT_EQ(d.Ban[0].Kb[x].Km, S("数学"));
  EXPECT_EQ(d.Ban[0].Kb[y].Km, S("语文"));
  EXPECT_EQ(d.Ban[0].Kb[x].Tea, S("Besko"));
  EXPECT_EQ(d.Tea[0].Kb[y], 0);
  EXPECT_EQ(d.Tea[0].Kb[x], -1);
  EXPECT_EQ(d.history().Count(), 2);
  // A lesson moved to an empty cell leaves its cell empty.
  SwapKe(d, 0, x, Slot(3, 4));
  EXPECT_TRUE(d.Ban[0].Kb[x].Km.isEmpty());
  EXPECT_EQ(d.Ban[0].Kb[Slot(3, 4)].Km, S("数学"));
}

TEST_F(Exchange, UserExchangeOfSlotsAsksWhenRefused) {
  const int x = Slot(0, 1), y = Slot(0, 2);
  Put(d, 0, x, kYw);
  Put(d, 0, y, kSx);
  Put(d, 1, y, kYw);  // makes the exchange refused (30)
  d.history().Clear();
  const auto before0 = Cells(d, 0), before1 = Cells(d, 1);

  prompt.answers = {Answer::No};
  DoSwapKe(d, 1, 0, x, y);
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0], S("这两节课交换会改变其它的课，是否继续？"));
  EXPECT_EQ(prompt.buttons[0], Buttons::YesNo);
  EXPECT_EQ(Cells(d, 0), before0);
  EXPECT_EQ(Cells(d, 1), before1);
  EXPECT_EQ(d.history().Count(), 0);

  prompt.answers = {Answer::Yes};
  DoSwapKe(d, 1, 0, x, y);
  auto want = before0;
  std::swap(want[x], want[y]);
  EXPECT_EQ(Cells(d, 0), want);
  // Aldren's lesson in class 1 gave way; nothing else there changed.
  EXPECT_TRUE(d.Ban[1].Kb[y].Km.isEmpty());
  EXPECT_EQ(d.history().Count(), 3);  // the two cells and the lesson that gave way
  EXPECT_EQ(prompt.asked.size(), 2u);  // no report for single slots
}

TEST_F(Exchange, UserExchangeOfOneTeachersTwoLessonsIsCleanAndOneUndoStep) {
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    Make(mode == 0 ? 2 : 1);
    // Aldren teaches class 0 both 语文 and 音乐; Besko teaches class 1 at y.
    d.Ban[0].Kms[kYy].Tea = S("Aldren");
    const int x = Slot(3, 1), y = Slot(1, 1);
    PutAllWeeks(d, 0, x, kYy);
    PutAllWeeks(d, 0, y, kYw);
    PutAllWeeks(d, 1, y, kSx);
    const auto before0 = Cells(d, 0), before1 = Cells(d, 1);
    d.history().Clear();
    prompt = ScriptedPrompt{};
    DoSwapKe(d, mode, 0, x, y);
    // No question: at most the weekly exchange's report.
    EXPECT_EQ(prompt.buttons, mode == 0 ? std::vector<Buttons>{Buttons::OK} : std::vector<Buttons>{});
    auto want = before0;
    for (int w = 0; w <= (mode == 0 ? 1 : 0); ++w) std::swap(want[x + w], want[y + w]);
    EXPECT_EQ(Cells(d, 0), want);
    EXPECT_EQ(Cells(d, 1), before1);
    EXPECT_EQ(d.Tea[0].Kb[x], 0);
    EXPECT_EQ(d.Tea[0].Kb[y], 0);
    EXPECT_TRUE(AuditClean(d));
    d.history().MovePre(0);
    EXPECT_EQ(Cells(d, 0), before0);
    EXPECT_EQ(Cells(d, 1), before1);
    EXPECT_EQ(d.history().POINT(), 0);
    EXPECT_TRUE(AuditClean(d));
  }
}

TEST_F(Exchange, UserExchangeOfWeeklyCellsReportsEveryPlacementNewestFirst) {
  Make(2);
  const int x = Slot(0, 1), y = Slot(1, 2);
  PutAllWeeks(d, 0, x, kYw);
  PutAllWeeks(d, 0, y, kSx);
  d.history().Clear();
  DoSwapKe(d, 0, 0, x, y);
  for (int w = 0; w < 2; ++w) {
    EXPECT_EQ(d.Ban[0].Kb[x + w].Km, S("数学"));
    EXPECT_EQ(d.Ban[0].Kb[y + w].Km, S("语文"));
  }
  ASSERT_EQ(prompt.asked.size(), 1u);  // the report alone: the exchange was clean
  EXPECT_EQ(prompt.buttons[0], Buttons::OK);
  const QStringList lines = prompt.asked[0].split(S("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].contains(S("1周"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[3].contains(S("0周"))) << lines[3].toStdString();
}

TEST_F(Exchange, UserExchangeThatFailsBeforeAnyChangeSaysWhy) {
  Make(2);
  const int x = Slot(0, 1), y = Slot(1, 1);
  PutAllWeeks(d, 0, x, kYw);
  PutAllWeeks(d, 0, y, kSx);
  // An earlier operation in the history.
  d.history().Clear();
  d.history().SetDqPoint(0);
  SetKe(d, 0, Slot(2, 3), kYy, false, false);
  // Different lesson kinds: the chain exchange refuses at once and records nothing.
  d.KbXZ[y] = d.KbXZ[y + 1] = 1;
  prompt.answers = {Answer::Yes};
  DoSwapKe(d, 0, 0, x, y);
  ASSERT_EQ(prompt.asked.size(), 2u);
  EXPECT_EQ(prompt.buttons[1], Buttons::OK);
  // The refusing check's reason, not the earlier operation's lines.
  EXPECT_EQ(prompt.asked[1], S("课的性质不相符合，比如正课不能和晚自习交换课。"));
  EXPECT_EQ(d.Ban[0].Kb[x].Km, S("语文"));
  EXPECT_EQ(d.history().Count(), 1);
}

TEST_F(Exchange, UserExchangeOfAFixedLessonSaysWhyItFailed) {
  Make(2);
  const int x = Slot(0, 1), y = Slot(1, 2);
  PutAllWeeks(d, 0, x, kYw);
  PutAllWeeks(d, 0, y, kSx);
  for (int w = 0; w < 2; ++w) d.YsKb[y + w] = S("数学");  // 数学 fixed there
  d.ReasonStr = S("可以排课。");  // what an earlier check left
  d.history().Clear();
  prompt.answers = {Answer::Yes};
  DoSwapKe(d, 0, 0, x, y);
  ASSERT_EQ(prompt.asked.size(), 2u);
  EXPECT_EQ(prompt.asked[1], S("原来的课是强制性固定课。"));
  EXPECT_EQ(d.Ban[0].Kb[x].Km, S("语文"));
}

TEST_F(Exchange, MergedLessonIsNeverExchangedAndTheUserIsToldWhy) {
  const QString merged = S("这一节课是合班课，不能排课或者换课.");
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    Make(mode == 0 ? 2 : 1);
    const int x = Slot(0, 1), y = Slot(0, 2);
    PutAllWeeks(d, 0, y, kSx);
    for (int w = 0; w < d.WeekNum; ++w) {
      BanSlot& c = d.Ban[0].Kb[x + w];
      c.Km = S("体育");
      c.Tea = S("Aldren Corvel");
      c.Ts = 1;
    }
    // The refusal is explained by the merged cell's direction, not by the
    // other direction, which alone would be allowed.
    EXPECT_EQ(CheckSwapKe(d, 0, x, y, -1, -1), 60);
    EXPECT_EQ(d.ReasonStr, merged);
    EXPECT_EQ(CheckSwapKe(d, 0, y, x, -1, -1), 60);
    EXPECT_EQ(d.ReasonStr, merged);
    const auto before = Cells(d, 0);
    d.history().Clear();
    for (auto [a, b] : {std::pair{x, y}, std::pair{y, x}}) {
      prompt.asked.clear();
      prompt.answers = {Answer::Yes};
      DoSwapKe(d, mode, 0, a, b);
      EXPECT_EQ(prompt.asked, std::vector<QString>{merged});
      EXPECT_EQ(prompt.buttons.back(), Buttons::OK);
    }
    EXPECT_EQ(Cells(d, 0), before);
    EXPECT_EQ(d.history().Count(), 0);
  }
}

TEST_F(Exchange, ARefusalIsExplainedByTheRefusingDirection) {
  int x = Slot(0, 1), y = Slot(0, 2);
  Put(d, 0, x, kYw);  // Aldren
  Put(d, 0, y, kSx);  // Besko
  Put(d, 1, y, kYw);  // Aldren is busy at y: 语文 may not move there
  EXPECT_EQ(CheckSwapKe(d, 0, y, x, -1, -1), 30);  // the refusing check runs last
  const QString why = d.ReasonStr;
  EXPECT_TRUE(why.startsWith(S("Aldren正在"))) << why.toStdString();
  EXPECT_EQ(CheckSwapKe(d, 0, x, y, -1, -1), 30);  // the refusing check runs first
  EXPECT_EQ(d.ReasonStr, why);
  // In every week: the refusing week explains, though the last week is clean.
  Make(2);
  x = Slot(0, 1);
  y = Slot(0, 2);
  PutAllWeeks(d, 0, x, kYw);
  PutAllWeeks(d, 0, y, kSx);
  Put(d, 1, y, kYw);  // week 0 only
  EXPECT_EQ(CheckSwapAllZou(d, 0, x, y, -1, -1), 200);
  EXPECT_TRUE(d.ReasonStr.startsWith(S("Aldren正在"))) << d.ReasonStr.toStdString();
}

}  // namespace
