// The limits table and the lesson-kind grid without their windows.
#include <gtest/gtest.h>

#include "model/cycle_shape.h"
#include "model/slots.h"
#include "settings/settings_kind_grid.h"
#include "settings/settings_limits_table.h"
#include "settings/settings_texts.h"
#include "settings_support.h"

namespace kb {
namespace {

// Each test builds its own template school, so edits never carry over from one test to the next.
// Unlike the page tests, no settings state is loaded and the name is left as the template sets it.
struct Template {
  Document d;
  test::ScriptedPrompt prompt;
  Template() {
    fixtures::MakeTemplateSchool(d);
    // Every question the code under test asks goes to the scripted prompt. Tests read the texts
    // from prompt.asked and script answers in prompt.answers.
    d.Asker = &prompt;
  }
};

// --- limits table ---

TEST(LimitsTable, LoadsFortyRowsWithRowOneSelected) {
  Template f;
  // The table skips document index 0, so table row r-1 shows index r. Index 40 therefore lands in
  // Rows[39], and column 4 is MaxJg.
  f.d.MaxJg[40] = 9;
  const LimitsTable t = LoadKeShi(f.d);
  EXPECT_EQ(t.SelRow, 1);
  EXPECT_EQ(t.Rows.size(), 40u);
  EXPECT_EQ(t.Rows[0][0], QString::number(f.d.MaxDay[1]));
  EXPECT_EQ(t.Rows[39][4], QStringLiteral("9"));
  EXPECT_EQ(t.AllKinds, f.d.AllKindsInWeek);
}

TEST(LimitsTable, EditsGoToTheSelectedRowOnlyUntilSaved) {
  Template f;
  LimitsTable t = LoadKeShi(f.d);
  const int before = f.d.MaxAm[6];
  // Selection takes the document index, so row 6 is edited in Rows[5]; column 1 of the edit is
  // MaxAm.
  SelectKeShiRow(t, 6);
  EditKeShiCell(t, 1, QStringLiteral("3"));
  EXPECT_EQ(t.Rows[5][1], QStringLiteral("3"));
  // Both 0 and 41 lie outside 1..40, so neither call moves SelRow from 6.
  SelectKeShiRow(t, 0);  // a click selecting no row changes nothing
  SelectKeShiRow(t, 41);
  EXPECT_EQ(t.SelRow, 6);
  EXPECT_EQ(f.d.MaxAm[6], before);
  // SaveKeShi returns 0 when every cell is good; only then does MaxAm[6] take the edited 3.
  EXPECT_EQ(SaveKeShi(f.d, t), 0);
  EXPECT_EQ(f.d.MaxAm[6], 3);
}

TEST(LimitsTable, ComputeWritesAtOnceAndReloads) {
  Template f;  // five school days
  f.d.MaxDay.fill(0);
  f.d.MaxLt[6] = 17;
  f.d.AllKindsInWeek = false;
  LimitsTable t = LoadKeShi(f.d);
  t.AllKinds = true;
  SelectKeShiRow(t, 12);
  EditKeShiCell(t, 0, QStringLiteral("8"));
  // Computing writes the document at once and reloads the table from it. The unsaved AllKinds tick
  // therefore falls back to the document's false, the selection returns to 1, and row 12 shows the
  // document's value again rather than the typed 8.
  ComputeKeShi(f.d, t);  // then 取消: nothing more happens
  EXPECT_FALSE(t.AllKinds);
  EXPECT_EQ(t.SelRow, 1);
  EXPECT_EQ(f.d.MaxDay[0], 0);
  const int six[] = {f.d.MaxDay[6], f.d.MaxAm[6], f.d.MaxPm[6], f.d.MaxLt[6], f.d.MaxJg[6]};
  const int one[] = {f.d.MaxDay[1], f.d.MaxAm[1], f.d.MaxPm[1], f.d.MaxLt[1], f.d.MaxJg[1]};
  // With five school days, index 6 comes out as 2,2,2,3,0, so the 17 in MaxLt[6] is replaced by 3;
  // the reloaded Rows[5][3] shows that 3.
  EXPECT_EQ(std::vector<int>(std::begin(six), std::end(six)), (std::vector<int>{2, 2, 2, 3, 0}));
  EXPECT_EQ(std::vector<int>(std::begin(one), std::end(one)), (std::vector<int>{1, 1, 1, 0, 2}));
  EXPECT_EQ(t.Rows[5][3], QStringLiteral("3"));
  EXPECT_EQ(t.Rows[11][0], QString::number(f.d.MaxDay[12]));
}

TEST(LimitsTable, SaveStoresAsTypedRoundingHalvesToEven) {
  Template f;
  // Index 0 is not in the table, so these two values must come through the save unchanged.
  f.d.MaxDay[0] = 7;
  f.d.MaxJg[0] = -3;
  LimitsTable t = LoadKeShi(f.d);
  t.AllKinds = true;
  SelectKeShiRow(t, 2);
  EditKeShiCell(t, 0, QStringLiteral("-1"));
  // Cells keep a minus sign and may reach 32767. Fractions round half to even: 2.5 is stored as 2,
  // and 3.5 as 4.
  EditKeShiCell(t, 1, QStringLiteral("2.5"));
  EditKeShiCell(t, 2, QStringLiteral("3.5"));
  EditKeShiCell(t, 3, QStringLiteral("32767"));
  EXPECT_EQ(SaveKeShi(f.d, t), 0);
  EXPECT_TRUE(f.d.AllKindsInWeek);
  EXPECT_EQ(f.d.MaxDay[2], -1);
  EXPECT_EQ(f.d.MaxAm[2], 2);
  EXPECT_EQ(f.d.MaxPm[2], 4);
  EXPECT_EQ(f.d.MaxLt[2], 32767);
  EXPECT_EQ(f.d.MaxDay[0], 7);
  EXPECT_EQ(f.d.MaxJg[0], -3);
  // A save with only good cells asks the prompt nothing.
  EXPECT_TRUE(f.prompt.asked.empty());
}

TEST(LimitsTable, BadCellRefusedWithItsRowSelected) {
  // Empty text, letters, values past either end of the 16-bit range, and a comma decimal are each
  // refused.
  for (const char* bad : {"", "abc", "32768", "-32769", "1,5"}) {
    Template f;
    LimitsTable t = LoadKeShi(f.d);
    const auto before = test::Dump(f.d);
    t.AllKinds = !f.d.AllKindsInWeek;
    SelectKeShiRow(t, 3);
    EditKeShiCell(t, 0, QStringLiteral("1"));
    SelectKeShiRow(t, 9);
    EditKeShiCell(t, 4, QString::fromLatin1(bad));
    SelectKeShiRow(t, 1);
    // The save returns the bad row's document index, 9, and selects it again. The dump matches in
    // full, so neither the good edit on index 3 nor the AllKinds flip is written.
    EXPECT_EQ(SaveKeShi(f.d, t), 9) << bad;
    EXPECT_EQ(t.SelRow, 9) << bad;
    EXPECT_EQ(test::Dump(f.d), before) << bad;
    EXPECT_EQ(test::Asked(f.prompt), QStringList{msg::BadKeShi()}) << bad;
  }
}

// --- lesson-kind grid ---

TEST(KindGrid, CaptionsFromWeekZero) {
  Template f;  // 正课, 早自习, 晚自习; two weeks
  f.d.KbXZ[static_cast<size_t>(MakeNjs(f.d, 2, 3, 0))] = 2;
  f.d.KbXZ[static_cast<size_t>(MakeNjs(f.d, 2, 3, 1))] = 1;
  // 7 is past the three kinds (正课 0, 早自习 1, 晚自习 2), and the caption shows the first kind, 正课. The
  // week-1 value beside 2 is ignored, since captions come from week 0.
  f.d.KbXZ[static_cast<size_t>(MakeNjs(f.d, 2, 4, 0))] = 7;  // no such kind
  const KindGrid g = LoadKindGrid(f.d);
  // 49 captions are seven periods by seven days, with a cell at period*7+day.
  ASSERT_EQ(g.Captions.size(), 49u);
  EXPECT_EQ(g.Captions[0], QStringLiteral("早自习"));  // period 0 is 早自习
  EXPECT_EQ(g.Captions[2 * 7 + 3], QStringLiteral("晚自习"));
  EXPECT_EQ(g.Captions[2 * 7 + 4], QStringLiteral("正课"));
}

TEST(KindGrid, ClicksStepAndWrap) {
  Template f;
  KindGrid g = LoadKindGrid(f.d);
  g.Captions[10] = QStringLiteral("晚自习");
  // A click steps to the next kind and wraps from the last, 晚自习, back to 正课.
  ClickKindCell(f.d, g, 10);
  EXPECT_EQ(g.Captions[10], QStringLiteral("正课"));
  g.Captions[11] = QStringLiteral("补课");  // no longer a kind
  // A caption that names no kind starts the cycle again at 正课.
  ClickKindCell(f.d, g, 11);
  EXPECT_EQ(g.Captions[11], QStringLiteral("正课"));

  // Row 2: its Sunday cell is 正课, so all seven become 早自习 whatever they showed.
  g.Captions[2 * 7 + 5] = QStringLiteral("晚自习");
  // The row's first cell, index 14, decides the new caption for the whole row; the 晚自习 placed in
  // cell 19 does not.
  ClickKindRow(f.d, g, 2);
  for (int c = 14; c < 21; ++c) EXPECT_EQ(g.Captions[static_cast<size_t>(c)], QStringLiteral("早自习")) << c;
  // Column Tuesday: its top cell is 早自习, so the whole column becomes 晚自习.
  ClickKindColumn(f.d, g, 2);
  for (int p = 0; p < 7; ++p) EXPECT_EQ(g.Captions[static_cast<size_t>(p * 7 + 2)], QStringLiteral("晚自习")) << p;
}

TEST(KindGrid, SaveMakesEveryWeekEqual) {
  Template f;
  const size_t w0 = static_cast<size_t>(MakeNjs(f.d, 3, 1, 0));
  const size_t w1 = static_cast<size_t>(MakeNjs(f.d, 3, 1, 1));
  f.d.KbXZ[w0] = 1;
  f.d.KbXZ[w1] = 2;
  KindGrid g = LoadKindGrid(f.d);
  const auto unchanged = f.d.KbXZ;
  ClickKindRow(f.d, g, 0);  // and then 取消: nothing written
  EXPECT_EQ(f.d.KbXZ, unchanged);
  g = LoadKindGrid(f.d);
  // Saving writes the week-0 caption into every week of the slot, so w1's 2 becomes 1.
  SaveKindGrid(f.d, g);
  EXPECT_EQ(f.d.KbXZ[w0], 1);
  EXPECT_EQ(f.d.KbXZ[w1], 1);
}

TEST(KindGrid, SaveAfterTheShapeChangedWhileOpen) {
  Template f;
  KindGrid g = LoadKindGrid(f.d);
  for (QString& c : g.Captions) c = QStringLiteral("早自习");
  g.Captions[1] = QStringLiteral("晚自习");
  // Meanwhile the settings dialog cut the day to five periods, dropped 晚自习 and
  // went to one week.
  SetDayKs(f.d, 5);
  // Both slot buffers follow the new period count before the week change.
  f.d.YsKb.resize(SlotCount(f.d));
  f.d.KbXZ.resize(SlotCount(f.d));
  SetKeXZStr(f.d, QStringLiteral("正课,早自习"));
  // A Yes is scripted for the prompt before the week count drops to one.
  f.prompt.answers = {Answer::Yes};
  SetWeekNum(f.d, 1);
  const int before = f.d.KbXZ[1];
  SaveKindGrid(f.d, g);
  // 5 periods by 7 days by 1 week gives 35 slots. Captions from the grid's old 49 beyond them are
  // not written.
  ASSERT_EQ(f.d.KbXZ.size(), 35u);
  EXPECT_EQ(f.d.KbXZ[1], before);  // its caption names no kind now
  // 早自习 is kind 1 in the new list 正课,早自习.
  for (size_t c = 2; c < 35; ++c) EXPECT_EQ(f.d.KbXZ[c], 1) << c;
}

}  // namespace
}  // namespace kb
