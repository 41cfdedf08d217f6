// ApplySettings on the template school: what each page writes, what a refused
// step leaves, and the order that ends with the weeks.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/consistency_audit.h"
#include "fixtures/first_fit.h"
#include "model/cell_primitives.h"
#include "model/merged_lessons.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "settings/settings_apply.h"
#include "settings/settings_presets.h"
#include "settings/settings_texts.h"
#include "settings/wizard_texts.h"
#include "fixtures/stored_shape.h"
#include "settings_support.h"

namespace kb {
namespace {

using test::Asked;
using test::Changed;
using test::Dump;

QString WeeksQuestion() {
  return QStringLiteral("注意，修改了循环排课的周数，会清空你目前所有班的课表！是否继续修改？");
}

// The template school with a merged lesson in the last period, after one plain
// apply, so an untouched dialog changes nothing. Filled, two lessons of a
// subject are allowed a day and every class is filled day by day: 语文 and 数学
// stand as double lessons in 第一节 and 第二节, 音乐 in the afternoon block.
struct Settled {
  Document d;
  test::ScriptedPrompt prompt;
  SystemSetState s;
  QStringList before;
  explicit Settled(bool filled = false) {
    fixtures::MakeTemplateSchool(d);
    HbRec h;
    h.Teas = {QStringLiteral("Dumira"), QStringLiteral("Corvel")};
    h.Bans = {QStringLiteral("一年级一班"), QStringLiteral("一年级二班")};
    h.Km = QStringLiteral("电脑");
    h.Week = -1;
    h.Kb.assign(static_cast<size_t>(d.DayKs) * 7, 0);
    h.Kb[6 * 7 + 1] = 1;  // Monday, period 6
    d.Hb = {h};
    ReSetHb(d);
    if (filled) {
      d.MaxDay[3] = 2;
      FillDayByDay(d);
    }
    d.KbName = QStringLiteral("原课表");  // an empty name is refused as a whole
    d.Asker = &prompt;
    SystemSetState first = LoadSettings(d);
    ApplySettings(d, first);
    s = LoadSettings(d);
    before = Dump(d);
    prompt.asked.clear();
  }
};

struct ApplyCase {
  const char* name;
  std::function<void(SystemSetState&)> edit;
  std::vector<Answer> answers;
  QStringList asked;
  QStringList changed;
  bool filled = false;
};

void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ApplyTable : public testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyTable, WritesWhatThePagesSay) {
  const ApplyCase& c = GetParam();
  Settled f(c.filled);
  c.edit(f.s);
  f.prompt.answers = c.answers;
  ApplySettings(f.d, f.s);
  EXPECT_EQ(Asked(f.prompt), c.asked);
  EXPECT_EQ(Changed(f.before, Dump(f.d)), c.changed);
  test::ExpectStoredShape(f.d);
  EXPECT_EQ(AuditConsistency(f.d), QStringList());
}

const QString kName = QStringLiteral("新课表");

INSTANTIATE_TEST_SUITE_P(
    Settings, ApplyTable,
    testing::Values(
        ApplyCase{"Untouched", [](SystemSetState&) {}, {}, {}, {}},
        ApplyCase{"FullWidthCommaSplitsKinds",
                  [](SystemSetState& s) { s.Kinds = QStringLiteral("正课，早自习"); },
                  {},
                  {},
                  // 晚自习 goes: its slots, its period's default kind and the per-kind counts follow.
                  {"Ban.Kms", "KbXZ", "KeXZ", "Ks"}},
        ApplyCase{"BlankBeforeRegularRefusesEverything",
                  [](SystemSetState& s) {
                    s.Kinds = QStringLiteral(" 正课,早自习");
                    s.KbName = kName;
                    s.Rows.resize(3);
                    s.Weeks = QStringLiteral("1");
                  },
                  {},
                  {msg::KindsFirst()},
                  {}},
        // Neither a blank kind nor one holding "|" could be read back once saved or exported.
        ApplyCase{"EmptyKindRefusesEverything",
                  [](SystemSetState& s) {
                    s.Kinds = QStringLiteral("正课,早自习,晚自习,");
                    s.KbName = kName;
                    s.Rows.resize(5);
                  },
                  {},
                  {msg::EmptyKind()},
                  {}},
        ApplyCase{"KindWithBarRefusesEverything",
                  [](SystemSetState& s) {
                    s.Kinds = QStringLiteral("正课,早自习,晚自习,补课|");
                    s.KbName = kName;
                    s.Weeks = QStringLiteral("1");
                  },
                  {},
                  {msg::BarInKind()},
                  {}},
        ApplyCase{"EmptyNameRefusesEverything",
                  [](SystemSetState& s) {
                    s.KbName = QStringLiteral("  ");
                    s.Kinds = QStringLiteral("正课,早自习");
                    s.Rows.resize(5);
                    s.Weeks = QStringLiteral("1");
                  },
                  {},
                  {wizard_msg::NoName()},
                  {}},
        ApplyCase{"TrailingBlanksAreNoChange",
                  [](SystemSetState& s) { s.Kinds += QStringLiteral("   "); }, {}, {}, {}},
        ApplyCase{"OnePeriodRowRefusedOthersApplied",
                  [](SystemSetState& s) {
                    s.Rows.resize(1);
                    s.KbName = kName;
                  },
                  {},
                  {msg::TwoPeriods()},
                  {"KbName"}},
        ApplyCase{"FivePeriodsCutTheDay",
                  [](SystemSetState& s) { s.Rows.resize(5); },
                  {},
                  {},
                  // The merged lesson held in a cut period goes with it.
                  {"Ban.Kb", "DayKs", "Hb", "KbXZ", "Ks", "Tea", "YsKb"}},
        // 第二节 leaves the morning block: the double lessons it held with 第一节
        // and 第三节 become single lessons.
        ApplyCase{"DoubleLessonFlagChangedOnAFilledSchool",
                  [](SystemSetState& s) { s.Rows[2].Lt = QStringLiteral("False"); },
                  {},
                  {},
                  {"Ban.Kb", "Ks"},
                  true},
        // Kinds are found by name exactly: a kind differing by a blank is another.
        ApplyCase{"KindsDifferingByABlankAreTwo",
                  [](SystemSetState& s) { s.Kinds += QStringLiteral(", 早自习"); },
                  {},
                  {},
                  {"Ban.Kms", "KeXZ"}},
        ApplyCase{"KindAdded",
                  [](SystemSetState& s) { s.Kinds += QStringLiteral(",午休"); },
                  {},
                  {},
                  {"Ban.Kms", "KeXZ"}},
        ApplyCase{"NinePeriodsLengthenTheDay",
                  [](SystemSetState& s) {
                    for (int i = 0; i < 2; ++i) s.Rows.push_back(s.Rows.back());
                  },
                  {},
                  {},
                  {"Ban.Kb", "DayKs", "Hb", "KbXZ", "Ks", "Tea", "YsKb"}},
        ApplyCase{"WeeksTwoToOneAnsweredNo",
                  [](SystemSetState& s) {
                    s.Weeks = QStringLiteral("1");
                    s.KbName = kName;
                  },
                  {Answer::No},
                  {WeeksQuestion()},
                  {"KbName"}},
        ApplyCase{"WeeksTwoToOneAnsweredYes",
                  [](SystemSetState& s) { s.Weeks = QStringLiteral("1"); },
                  {Answer::Yes},
                  {WeeksQuestion()},
                  {"Ban.Kb", "Ban.Kms", "KbXZ", "Tea", "WeekNum", "YsKb"}},
        ApplyCase{"WeeksFiveRefused",
                  [](SystemSetState& s) {
                    s.Weeks = QStringLiteral("5");
                    s.KbName = kName;
                  },
                  {},
                  {msg::BadWeeks()},
                  {"KbName"}},
        ApplyCase{"WeeksNotANumberRefused",
                  [](SystemSetState& s) { s.Weeks = QStringLiteral("abc"); }, {}, {msg::BadWeeks()}, {}},
        ApplyCase{"BadLimitRefusesAllFourOthersApplied",
                  [](SystemSetState& s) {
                    s.Limits[0] = QStringLiteral("3");
                    s.Limits[2] = QStringLiteral("40000");
                    s.Options[1] = true;
                  },
                  {},
                  {msg::BadLimits()},
                  {"OptionStr", "Options"}},
        ApplyCase{"LimitsAndName",
                  [](SystemSetState& s) {
                    s.Limits = {QStringLiteral("6"), QStringLiteral(" 4 "), QStringLiteral("0"), QStringLiteral("2")};
                    s.KbName = QStringLiteral("  ") + kName + QStringLiteral(" ");
                  },
                  {},
                  {},
                  {"KbName", "Limits"}}),
    [](const testing::TestParamInfo<ApplyCase>& i) { return std::string(i.param.name); });

TEST(ApplySettings, KindsTextShowsTheAsciiCommaAndNewKinds) {
  Settled f;
  f.s.Kinds = QStringLiteral("正课，早自习");
  ApplySettings(f.d, f.s);
  EXPECT_EQ(f.s.Kinds, QStringLiteral("正课,早自习"));
  EXPECT_EQ(f.d.KeXZ, (QStringList{QStringLiteral("正课"), QStringLiteral("早自习")}));
}

TEST(ApplySettings, CaptionFollowsTheTrimmedNameBeforeTheWeeksQuestion) {
  Settled f;
  f.s.KbName = QStringLiteral(" 2024秋 ");
  f.s.Weeks = QStringLiteral("1");
  f.prompt.answers = {Answer::No};
  QString nameAtCaption;
  size_t questionsAtCaption = 99;
  ApplySettings(f.d, f.s, [&] {
    nameAtCaption = f.d.KbName;
    questionsAtCaption = f.prompt.asked.size();
  });
  EXPECT_EQ(nameAtCaption, QStringLiteral("2024秋"));
  EXPECT_EQ(questionsAtCaption, 0u);
  EXPECT_EQ(f.prompt.asked.size(), 1u);
}

TEST(ApplySettings, PeriodRowsBecomeThePeriods) {
  Settled f;
  f.s.Rows[1] = {QStringLiteral("一"), QStringLiteral("下午课"), QStringLiteral("False"), {}, {}};
  PeriodRow added{QStringLiteral("第8节"), QStringLiteral("下午课"), QStringLiteral("True"), {}, {}};
  f.s.Rows.push_back(added);
  ApplySettings(f.d, f.s);
  ASSERT_EQ(f.d.DayKs, 8);
  EXPECT_EQ(f.d.Ks[1].Name, QStringLiteral("一"));
  EXPECT_EQ(f.d.Ks[1].Type, 1);
  EXPECT_FALSE(f.d.Ks[1].Lt);
  EXPECT_EQ(f.d.Ks[7].Name, QStringLiteral("第8节"));
  EXPECT_TRUE(f.d.Ks[7].Lt);
  EXPECT_EQ(f.d.Ks[7].XZ, 0);
  // The new period's slots exist, empty and regular.
  ASSERT_EQ(f.d.YsKb.size(), SlotCount(f.d));
  ASSERT_EQ(f.d.KbXZ.size(), SlotCount(f.d));
  EXPECT_EQ(f.d.YsKb[static_cast<size_t>(MakeNjs(f.d, 7, 1, 1))], QString());
  EXPECT_EQ(f.d.KbXZ[static_cast<size_t>(MakeNjs(f.d, 7, 1, 1))], 0);
}

// A double lesson placed by hand across periods whose flags then part stays as
// two single lessons; redoing its placement does not pair them again, while a
// pair within a block that stays is kept.
TEST(ApplySettings, PartedFlagsLeaveSingleLessonsThatRedoKeepsSingle) {
  Settled f;
  Document& d = f.d;
  const int first = MakeNjs(d, 1, 2, 0), second = MakeNjs(d, 2, 2, 0);     // 第一节, 第二节 Tuesday
  const int pm1 = MakeNjs(d, 4, 3, 0), pm2 = MakeNjs(d, 5, 3, 0);          // the afternoon block
  for (int njs : {first, second, pm1, pm2}) {
    d.history().SetDqPoint(0);
    SetKe(d, 0, njs, njs == first || njs == second ? 0 : 1, false, false);
  }
  auto marks = [&] {
    std::vector<int> m;
    for (int njs : {first, second, pm1, pm2}) m.push_back(d.Ban[0].Kb[static_cast<size_t>(njs)].Lt);
    return m;
  };
  ASSERT_EQ(marks(), (std::vector<int>{1, 2, 1, 2}));
  f.s.Rows[2].Lt = QStringLiteral("False");
  ApplySettings(d, f.s);
  EXPECT_EQ(marks(), (std::vector<int>{0, 0, 1, 2}));
  EXPECT_EQ(d.Ban[0].Kb[static_cast<size_t>(first)].Km, QStringLiteral("语文"));
  EXPECT_EQ(d.Ban[0].Kb[static_cast<size_t>(second)].Km, QStringLiteral("语文"));
  EXPECT_EQ(AuditConsistency(d), QStringList());

  d.history().MovePre(0);
  d.history().MovePre(0);
  d.history().MovePre(0);  // the second 语文 taken back
  EXPECT_TRUE(d.Ban[0].Kb[static_cast<size_t>(second)].Km.isEmpty());
  d.history().MoveNext(0);
  d.history().MoveNext(0);
  d.history().MoveNext(0);
  EXPECT_EQ(d.Ban[0].Kb[static_cast<size_t>(second)].Km, QStringLiteral("语文"));
  EXPECT_EQ(marks(), (std::vector<int>{0, 0, 1, 2}));
  EXPECT_EQ(AuditConsistency(d), QStringList());
}

// After 课性质设置 changed the cycle the dialog stays open; its next apply must
// still put every preset in its own cell.
TEST(ApplySettings, SecondApplyAfterCycleChangeKeepsEveryPreset) {
  Settled f;
  const QStringList subjects{QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("音乐"),
                             QStringLiteral("电脑"), QStringLiteral("自动"), QString()};
  for (int c = 0; c < f.d.DayKs * 7; ++c) SaveYsCell(f.s, c, subjects[c % subjects.size()]);
  f.s.Weeks = QStringLiteral("1");
  f.prompt.answers = {Answer::Yes};
  ApplySettings(f.d, f.s);  // 课性质设置
  ASSERT_EQ(f.d.WeekNum, 1);
  EXPECT_EQ(f.s.YsWeeks, 1);
  ApplySettings(f.d, f.s);  // 确定
  ASSERT_EQ(f.d.YsKb.size(), static_cast<size_t>(f.d.DayKs * 7));
  for (int c = 0; c < f.d.DayKs * 7; ++c)
    EXPECT_EQ(f.d.YsKb[static_cast<size_t>(c)], subjects[c % subjects.size()]) << "cell " << c;
  EXPECT_EQ(f.prompt.asked.size(), 1u);
}

}  // namespace
}  // namespace kb
