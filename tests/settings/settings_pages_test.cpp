// The pages of the system settings dialog without a window: the period list,
// the preset grid's click rules and school days, and the option pages.
#include <gtest/gtest.h>

#include "model/slots.h"
#include "settings/settings_apply.h"
#include "settings/settings_options.h"
#include "settings/settings_periods.h"
#include "settings/settings_presets.h"
#include "settings/settings_texts.h"
#include "settings_support.h"

namespace kb {
namespace {

const QString kAm = QStringLiteral("上午课");
const QString kPm = QStringLiteral("下午课");
const QString kAuto = QStringLiteral("自动");

struct Template {
  Document d;
  test::ScriptedPrompt prompt;
  SystemSetState s;
  Template() {
    fixtures::MakeTemplateSchool(d);
    d.KbName = QStringLiteral("原课表");  // an empty name is refused as a whole
    d.Asker = &prompt;
    s = LoadSettings(d);
  }
};

QStringList Times(const SystemSetState& s) {
  QStringList t;
  for (const PeriodRow& r : s.Rows) t << r.Time;
  return t;
}

// --- period list ---

TEST(PeriodList, AddTakesTheLastRowsHalfAndFlag) {
  Template f;
  f.s.Rows.clear();
  ASSERT_TRUE(AddPeriodRow(f.d, f.s));
  EXPECT_EQ(f.s.Rows[0].Name, QStringLiteral("第1节"));
  EXPECT_EQ(f.s.Rows[0].Time, kAm);
  EXPECT_EQ(f.s.Rows[0].Lt, QStringLiteral("True"));
  f.s.Rows[0].Time = kPm;
  f.s.Rows[0].Lt = QStringLiteral("False");
  ASSERT_TRUE(AddPeriodRow(f.d, f.s));
  EXPECT_EQ(f.s.Rows[1].Name, QStringLiteral("第2节"));
  EXPECT_EQ(f.s.Rows[1].Time, kPm);
  EXPECT_EQ(f.s.Rows[1].Lt, QStringLiteral("False"));
  RemovePeriodRow(f.s);
  RemovePeriodRow(f.s);
  RemovePeriodRow(f.s);  // empty: nothing
  EXPECT_TRUE(f.s.Rows.empty());
}

TEST(PeriodList, StopsAtThirtyRows) {
  Template f;
  while (f.s.Rows.size() < 30) ASSERT_TRUE(AddPeriodRow(f.d, f.s));
  EXPECT_TRUE(f.prompt.asked.empty());
  EXPECT_FALSE(AddPeriodRow(f.d, f.s));
  EXPECT_EQ(f.s.Rows.size(), 30u);
  EXPECT_EQ(test::Asked(f.prompt), QStringList{msg::MaxPeriods()});
  // Thirty periods apply and the grid's buffer holds them all.
  SaveYsCell(f.s, 29 * 7 + 6, QStringLiteral("语文"));
  ApplySettings(f.d, f.s);
  EXPECT_EQ(f.d.DayKs, 30);
  EXPECT_EQ(f.d.YsKb[static_cast<size_t>(MakeNjs(f.d, 29, 6, 1))], QStringLiteral("语文"));
}

TEST(PeriodList, RowTextCarriesFlagThenHalf) {
  Template f;
  f.s.Rows[4].Start = QStringLiteral("14:00");
  EXPECT_EQ(PeriodRowText(f.s, 4), QStringLiteral("5|第一节|False|下午课|14:00|"));
  EXPECT_EQ(PeriodRowText(f.s, 7), QString());
}

TEST(PeriodList, HalfOfDayRule) {
  Template f;  // 早自习, three mornings, two afternoons, 晚自习 (pm)
  f.s.Rows.resize(6);
  for (auto& r : f.s.Rows) r.Time = kAm;
  SetPeriodRowText(f.s, 3, QStringLiteral("4|第四节|True|下午课||"));
  EXPECT_EQ(Times(f.s), (QStringList{kAm, kAm, kAm, kPm, kPm, kPm}));
  EXPECT_EQ(f.s.Rows[3].Name, QStringLiteral("第四节"));

  for (auto& r : f.s.Rows) r.Time = kPm;
  SetPeriodRowText(f.s, 3, QStringLiteral("4|第四节|True|上午课|||"));
  EXPECT_EQ(Times(f.s), (QStringList{kAm, kAm, kAm, kAm, kPm, kPm}));

  // A cancelled period row dialog hands back the text it got: the row stays, the rule still runs.
  for (auto& r : f.s.Rows) r.Time = kPm;
  f.s.Rows[3].Time = kAm;
  const PeriodRow before = f.s.Rows[3];
  SetPeriodRowText(f.s, 3, PeriodRowText(f.s, 3));
  EXPECT_EQ(Times(f.s), (QStringList{kAm, kAm, kAm, kAm, kPm, kPm}));
  EXPECT_EQ(f.s.Rows[3].Name, before.Name);
  EXPECT_EQ(f.s.Rows[3].Lt, before.Lt);
}

// --- preset grid ---

TEST(PresetGrid, LeftClicksCycleSubjectsThenEmptyThenAuto) {
  Template f;  // subjects 语文, 数学, 音乐, 电脑
  const int cell = 7 * 2 + 3;
  SaveYsCell(f.s, cell, QStringLiteral("音乐"));
  QStringList seen;
  for (int i = 0; i < 4; ++i) {
    ClickYsCell(f.d, f.s, cell, true);
    seen << YsCaption(f.s, cell);
  }
  EXPECT_EQ(seen, (QStringList{QStringLiteral("电脑"), QString(), kAuto, QStringLiteral("语文")}));
  SaveYsCell(f.s, cell, QStringLiteral("不是科目"));
  ClickYsCell(f.d, f.s, cell, true);
  EXPECT_EQ(YsCaption(f.s, cell), QStringLiteral("语文"));

  // Any other button: a subject empties the cell, empty becomes 自动.
  SaveYsCell(f.s, cell, QStringLiteral("数学"));
  ClickYsCell(f.d, f.s, cell, false);
  EXPECT_EQ(YsCaption(f.s, cell), QString());
  ClickYsCell(f.d, f.s, cell, false);
  EXPECT_EQ(YsCaption(f.s, cell), kAuto);
}

TEST(PresetGrid, WithoutSubjectsTheCycleIsEmptyAndAuto) {
  Document d;
  d.Gp.assign(1, GpRec{});
  EXPECT_EQ(YsCycle(d), (QStringList{QString(), kAuto}));
  EXPECT_EQ(NextYsCaption(d, kAuto), QString());
}

TEST(PresetGrid, TwoWeekCellShowsWeekZeroAndAClickWritesBoth) {
  Template f;  // two weeks
  const int clicked = 7 * 1 + 2;
  const int untouched = 7 * 1 + 3;
  f.s.YsBuf[static_cast<size_t>(clicked * 2)] = QStringLiteral("语文");
  f.s.YsBuf[static_cast<size_t>(clicked * 2 + 1)] = QStringLiteral("数学");
  f.s.YsBuf[static_cast<size_t>(untouched * 2)] = QStringLiteral("音乐");
  f.s.YsBuf[static_cast<size_t>(untouched * 2 + 1)] = QString();
  EXPECT_EQ(YsCaption(f.s, clicked), QStringLiteral("语文"));
  ClickYsCell(f.d, f.s, clicked, true);
  ApplySettings(f.d, f.s);
  EXPECT_EQ(f.d.YsKb[static_cast<size_t>(MakeNjs(f.d, 1, 2, 0))], QStringLiteral("数学"));
  EXPECT_EQ(f.d.YsKb[static_cast<size_t>(MakeNjs(f.d, 1, 2, 1))], QStringLiteral("数学"));
  EXPECT_EQ(f.d.YsKb[static_cast<size_t>(MakeNjs(f.d, 1, 3, 0))], QStringLiteral("音乐"));
  EXPECT_EQ(f.d.YsKb[static_cast<size_t>(MakeNjs(f.d, 1, 3, 1))], QString());
}

TEST(PresetGrid, HeadingsToggleFromTheirFirstCell) {
  Template f;
  NoteYsGridBuilt(f.s);  // seven rows of cells exist
  // Row 2: Sunday is empty, so all seven become 自动.
  SaveYsCell(f.s, 7 * 2 + 4, QStringLiteral("语文"));
  ClickYsRowHeading(f.s, 2);
  for (int c = 14; c < 21; ++c) EXPECT_EQ(YsCaption(f.s, c), kAuto) << c;
  // Column Monday: its first cell is 自动, so every created cell of the column empties,
  // also those of rows removed from the list since the grid was built.
  f.s.Rows.resize(3);
  ClickYsColumnHeading(f.s, 1);
  for (int p = 0; p < 7; ++p) EXPECT_EQ(YsCaption(f.s, p * 7 + 1), QString()) << p;
  EXPECT_EQ(YsCaption(f.s, 7 * 7 + 1), QString());
}

TEST(PresetGrid, RemovedRowComesBackWithItsCells) {
  Template f;
  SaveYsCell(f.s, 6 * 7 + 2, QStringLiteral("电脑"));
  RemovePeriodRow(f.s);
  ASSERT_TRUE(AddPeriodRow(f.d, f.s));
  EXPECT_EQ(YsCaption(f.s, 6 * 7 + 2), QStringLiteral("电脑"));
}

struct DaysCase {
  const char* name;
  std::vector<int> days;  // weekdays holding a preset
  int start, count;
};
void PrintTo(const DaysCase& c, std::ostream* os) { *os << c.name; }

class SchoolDays : public testing::TestWithParam<DaysCase> {};

TEST_P(SchoolDays, SpanOfThePresets) {
  Template f;
  f.d.StartWeekDay = 2;
  f.d.WeekDays = 4;
  for (QString& e : f.s.YsBuf) e.clear();
  for (int day : GetParam().days) SaveYsCell(f.s, 3 * 7 + day, QStringLiteral("语文"));
  ApplySettings(f.d, f.s);
  EXPECT_EQ(f.d.StartWeekDay, GetParam().start);
  EXPECT_EQ(f.d.WeekDays, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Presets, SchoolDays,
                         testing::Values(DaysCase{"MondayToFriday", {1, 2, 3, 4, 5}, 1, 5},
                                         DaysCase{"MondayAndWednesday", {1, 3}, 1, 3},
                                         DaysCase{"SundayAndSaturday", {0, 6}, 0, 7},
                                         // No preset at all: the school days keep their values.
                                         DaysCase{"EmptyGrid", {}, 2, 4}),
                         [](const testing::TestParamInfo<DaysCase>& i) { return std::string(i.param.name); });

// --- limits, options, print options ---

TEST(OptionPages, PrintDefaultIsWrittenOnLoad) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  d.PrintOptStr.clear();
  const SystemSetState s = LoadSettings(d);  // and then cancelled
  EXPECT_EQ(d.PrintOptStr, DefaultPrintOptStr());
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(s.Print[i], i % 3 == 0) << i;
}

TEST(OptionPages, PrintTextAlwaysTwelveCharacters) {
  struct Case {
    const char* stored;
    const char* loaded;   // the twelve boxes as loaded
    const char* applied;  // after ticking every visible box
  };
  const Case cases[] = {
      {"100100100100", "100100100100", "111111111100"},
      {"100100100111", "100100100111", "111111111111"},  // the hidden boxes keep what was loaded
      {"0110", "111100100100", "111111111100"},          // short: the missing positions read unticked
      {"1x1x01100111", "101101100111", "111111111111"},  // a non-digit reads unticked
  };
  for (const Case& c : cases) {
    Document d;
    fixtures::MakeTemplateSchool(d);
    d.KbName = QStringLiteral("原课表");  // an empty name is refused as a whole
    d.PrintOptStr = QString::fromLatin1(c.stored);
    SystemSetState s = LoadSettings(d);
    QString loaded;
    for (bool b : s.Print) loaded += b ? u'1' : u'0';
    EXPECT_EQ(loaded, QString::fromLatin1(c.loaded)) << c.stored;
    for (size_t i : {1, 2, 4, 5, 7, 8}) s.Print[i] = true;
    ApplyPrintOptions(d, s);
    EXPECT_EQ(d.PrintOptStr, QString::fromLatin1(c.applied)) << c.stored;
  }
}

TEST(OptionPages, OptionsAndTheirText) {
  Template f;
  f.d.Options[7] = 1;
  ApplyOptions(f.d, f.s);
  EXPECT_EQ(f.d.OptionStr, QStringLiteral("0|0|0|0|0|0"));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f.d.Options[static_cast<size_t>(i)], 0);
  EXPECT_EQ(f.d.Options[7], 1);  // beyond the six items: untouched
  f.s.Options[0] = f.s.Options[4] = true;
  ApplyOptions(f.d, f.s);
  EXPECT_EQ(f.d.OptionStr, QStringLiteral("1|0|0|0|1|0"));
  EXPECT_TRUE(f.d.Opt(0));
  EXPECT_TRUE(f.d.Opt(4));
  const SystemSetState again = LoadSettings(f.d);
  EXPECT_EQ(again.Options, f.s.Options);
}

TEST(OptionPages, LimitsAcceptWholeNumbersZeroTo32767Only) {
  const char* bad[] = {"", "abc", "-1", "2.5", "32768", "3x"};
  for (const char* t : bad) {
    Template f;
    f.d.TeaMaxKs = 5;
    f.s.Limits = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QString::fromLatin1(t)};
    EXPECT_FALSE(ApplyTeacherLimits(f.d, f.s)) << t;
    EXPECT_EQ(f.d.TeaMaxKs, 5) << t;
    EXPECT_EQ(test::Asked(f.prompt), QStringList{msg::BadLimits()}) << t;
  }
  Template f;
  f.s.Limits = {QStringLiteral("0"), QStringLiteral("32767"), QStringLiteral(" 3"), QStringLiteral("4 ")};
  EXPECT_TRUE(ApplyTeacherLimits(f.d, f.s));
  EXPECT_EQ(f.d.TeaMaxKs, 0);
  EXPECT_EQ(f.d.TeaMaxZk, 32767);
  EXPECT_EQ(f.d.TeaMaxSwZk, 3);
  EXPECT_EQ(f.d.TeaMaxXwZk, 4);
}

}  // namespace
}  // namespace kb
