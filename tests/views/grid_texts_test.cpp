// What the cells of the class and teacher grid show, on the small school:
// captions per content and week mode, folds with their tooltips, the count
// texts beside the cards and the fore colours of a redraw.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/small_school.h"
#include "fixtures/case_names.h"
#include "mainwin/mainwin_support.h"
#include "model/lookups.h"
#include "views/grid_colors.h"
#include "views/grid_texts.h"
#include "views/kb_grid_model.h"

namespace kb {
namespace {

using namespace kb::small;

// Indexes into the small school's teacher list; the merged-period rows use kSun and the recolour
// test uses kWang.
constexpr int kZhang = 0, kSun = 5, kWang = 3;  // 张老师, 孙老师, 王老师

// One table row: tea or ban picks a teacher or class grid with the other left at -1, dispLR and
// dispZou go into the model's content and week modes, setup edits the school, and period and
// weekday locate the one cell whose caption, tip and fore colour are checked.
struct CellCase {
  const char* name;
  int tea, ban, dispLR, dispZou;
  std::function<void(Document&)> setup;
  int period, weekday;
  QString caption, tip;
  // Black unless a row names a colour, so only the grey and blue rows give a sixth value.
  BgrColor fore = kGridBlack;
};
// gtest prints a failing parameter through this, so a failure shows the row's name.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

// 语文 in class A on Monday period 1 in both weeks.
void ChineseBothWeeks(Document& d) {
  Put(d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  Put(d, kA, Slot(1, 1, 1), QStringLiteral("语文"));
}
// The same lessons as ChineseBothWeeks, but the document asks for short class names.
void ShortNames(Document& d) {
  ChineseBothWeeks(d);
  d.ShortBanName = true;
}
// The two weeks differ, so every folding mode has to compare them.
void ChineseThenMaths(Document& d) {
  Put(d, kA, Slot(1, 1, 0), QStringLiteral("语文"));
  Put(d, kA, Slot(1, 1, 1), QStringLiteral("数学"));
}
// Only the second week has a lesson; the third Slot argument is the week index, counted from 0.
void ChineseSecondWeekOnly(Document& d) { Put(d, kA, Slot(1, 1, 1), QStringLiteral("语文")); }
void Nothing(Document&) {}
// Class A uses its own presets: period 1 gets a subject, period 6 an evening subject, and period 2
// an empty preset.
void Presets(Document& d) {
  d.Ban[kA].UseOwnYs = true;
  d.Ban[kA].Kb[Slot(1, 1, 0)].Ys = QStringLiteral("物理");
  d.Ban[kA].Kb[Slot(6, 1, 0)].Ys = QStringLiteral("自习");
  d.Ban[kA].Kb[Slot(2, 1, 0)].Ys.clear();
}
void Evening(Document& d) { Put(d, kA, Slot(6, 2, 0), QStringLiteral("自习")); }
// The weeks differ in subject; the content 2 row expects one folded caption because both weeks
// name the same room.
void LabTwoWeeksSameRoom(Document& d) {
  Put(d, kA, Slot(1, 1, 0), QStringLiteral("物理"));
  Put(d, kA, Slot(1, 1, 1), QStringLiteral("化学"));
}

// In the folding rows, weeks that differ show "..." and the tip joins the weeks with "/": 语文 then
// 数学 gives 语文/数学, and a free first week gives /语文. With content 3 on a class grid, differing
// subjects still fold to "语 张".
const CellCase kCells[] = {
    {"TeacherContent1ShortClassAndSubject", kZhang, -1, 1, 1, ShortNames, 1, 1, "一.一 语", "一.一 语"},
    {"TeacherContent1ShortEvenWithoutShortBanName", kZhang, -1, 1, 0, ChineseBothWeeks, 1, 1, "一.一 语", "一.一 语"},
    {"TeacherContent1Merged", kSun, -1, 1, 1, Nothing, kMergedPeriod, kMergedDay, "合 体", "合 体"},
    {"TeacherContent3ShortBanName", kZhang, -1, 3, 1, ShortNames, 1, 1, "一.一", "一.一"},
    {"TeacherContent3LongName", kZhang, -1, 3, 1, ChineseBothWeeks, 1, 1, "一年级一班", "一年级一班"},
    {"TeacherContent3Merged", kSun, -1, 3, 0, Nothing, kMergedPeriod, kMergedDay, "合班", "合班"},
    {"TeacherContent0Merged", kSun, -1, 0, 0, Nothing, kMergedPeriod, kMergedDay, "体育", "体育"},
    {"TeacherFreeWeek0FoldsToDotsWithLeadingSeparator", kZhang, -1, 0, 0, ChineseSecondWeekOnly, 1, 1, "...",
     "/语文"},
    {"TeacherFreeSlotIsEmpty", kZhang, -1, 1, 1, Nothing, 1, 1, "", ""},
    {"ClassContent3FirstCharacters", -1, kA, 3, 1, ChineseBothWeeks, 1, 1, "语 张", "语 张"},
    {"ClassContent3EmptyCell", -1, kA, 3, 1, Nothing, 1, 1, "", ""},
    {"ClassContent1Expanded", -1, kA, 1, -1, ChineseBothWeeks, 1, 1, "张老师", "张老师"},
    {"ClassContent1AllWeeks", -1, kA, 1, 0, ChineseBothWeeks, 1, 1, "张老师", "张老师"},
    {"ClassContent1OneWeek", -1, kA, 1, 2, ChineseBothWeeks, 1, 1, "张老师", "张老师"},
    {"ClassFoldContent3ComparesOwningClass", -1, kA, 3, 0, ChineseThenMaths, 1, 1, "语 张", "语 张"},
    {"ClassFoldContent0DiffersWithTip", -1, kA, 0, 0, ChineseThenMaths, 1, 1, "...", "语文/数学"},
    {"ClassFoldContent0Agrees", -1, kA, 0, 0, ChineseBothWeeks, 1, 1, "语文", "语文"},
    {"ClassFoldContent2SameRoomAgrees", -1, kA, 2, 0, LabTwoWeeksSameRoom, 1, 1, "实验室", "实验室"},
    {"PresetAutoIsGrey", -1, kA, 4, 1, Nothing, 1, 1, "自动", "自动", kGridGrey},
    {"PresetSubjectRegularIsBlack", -1, kA, 4, 1, Presets, 1, 1, "物理", "物理"},
    {"PresetSubjectEveningIsBlue", -1, kA, 4, 1, Presets, 6, 1, "自习", "自习", kGridBlue},
    {"PresetEmptyIsEmpty", -1, kA, 4, 1, Presets, 2, 1, "", ""},
    {"EveningLessonIsBlue", -1, kA, 0, 1, Evening, 6, 2, "自习", "自习", kGridBlue},
};

class CellTexts : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTexts, CaptionTipAndColour) {
  test::App();
  const CellCase& c = GetParam();
  // setup runs after MakeSmallSchool, so it changes the fixture school and does not replace it.
  Document d;
  MakeSmallSchool(d);
  c.setup(d);
  KbGridModel m;
  m.st.tea = c.tea;
  m.st.ban = c.ban;
  m.st.DispLR = c.dispLR;
  m.st.DispZou = c.dispZou;
  // Rebuild fills Surface from the document and from the state fields set just above.
  m.Rebuild(d);
  // CellSlot turns period and weekday into an index into LabKB; at() throws on an index past the
  // end.
  const GridCell& cell = m.Surface.LabKB.at(static_cast<size_t>(m.CellSlot(d, c.period, c.weekday)));
  EXPECT_TRUE(cell.Visible);
  EXPECT_EQ(cell.Caption(), c.caption);
  EXPECT_EQ(cell.Tip, c.tip);
  EXPECT_EQ(cell.ForeColor(), c.fore);
  // No case changes the background, so each one expects white.
  EXPECT_EQ(cell.BackColoR(), kSurfaceWhite);
}

// NameFrom names each generated test after the row's name field.
INSTANTIATE_TEST_SUITE_P(SmallSchool, CellTexts, ::testing::ValuesIn(kCells),
                         test::NameFrom<&CellCase::name>{});

TEST(GridTexts, GetBanNameAndFirstCharacter) {
  Document d;
  MakeSmallSchool(d);
  EXPECT_EQ(GetBanName(d, kA), QStringLiteral("一年级一班"));
  d.ShortBanName = true;
  EXPECT_EQ(GetBanName(d, kA), QStringLiteral("一.一"));
  // An index of -1, and an index with no class such as 2, both give an empty name.
  EXPECT_EQ(GetBanName(d, -1), QString());
  EXPECT_EQ(GetBanName(d, 2), QString());
  EXPECT_EQ(FirstChar(QString()), QString());
  EXPECT_EQ(FirstChar(QStringLiteral("𠀀文")), QStringLiteral("𠀀"));  // a surrogate pair stays whole
}

TEST(GridTexts, CountLinesBesideTheCards) {
  test::App();
  Document d;
  MakeSmallSchool(d);
  Put(d, kA, Slot(1, 1, 0), QStringLiteral("化学"));
  Put(d, kA, Slot(1, 1, 1), QStringLiteral("化学"));
  Put(d, kA, Slot(1, 2, 0), QStringLiteral("音乐"));
  Put(d, kA, Slot(1, 2, 1), QStringLiteral("音乐"));
  KbGridModel m;
  m.st.tea = -1;
  m.st.ban = kA;
  m.Rebuild(d);
  const auto& kc = m.Surface.LabKC2;
  EXPECT_EQ(kc[4].Caption, QStringLiteral("正课:2  刘老师"));
  EXPECT_EQ(kc[4].ForeColor, kGridBlack);
  EXPECT_EQ(kc[5].Caption, QStringLiteral("总数:2:0: 孙老师"));
  EXPECT_EQ(kc[5].ForeColor, kGridGrey);
  EXPECT_EQ(kc[6].Caption, QStringLiteral("晚自习:4  "));
  // An over-placed kind lowers the sum: grey while another kind has lessons left.
  d.Ban[kA].Kms[5].XZ[1].Ks = 1;
  Put(d, kA, Slot(1, 3, 0), QStringLiteral("音乐"));
  Put(d, kA, Slot(1, 3, 1), QStringLiteral("音乐"));
  m.Rebuild(d);
  // After the change the middle number goes from 0 to 1, and the line stays grey.
  EXPECT_EQ(m.Surface.LabKC2[5].Caption, QStringLiteral("总数:2:1: 孙老师"));
  EXPECT_EQ(m.Surface.LabKC2[5].ForeColor, kGridGrey);
}

TEST(GridTexts, RecolourDropsPreviewsOfHiddenCellsToo) {
  test::App();
  Document d;
  MakeSmallSchool(d);
  KbGridModel m;
  m.st.tea = kWang;
  m.st.ban = -1;
  m.st.DispZou = 1;
  m.Rebuild(d);
  // With DispZou 1 only the first week shows, so the week index 1 cell is the hidden one.
  GridCell& shown = m.Surface.LabKB[Slot(2, 2, 0)];
  GridCell& hidden = m.Surface.LabKB[Slot(2, 2, 1)];  // week 2 is not shown
  ASSERT_FALSE(hidden.Visible);
  // Both cells get the caption and colour of a drag preview, and the first card below gets the
  // selection colour.
  for (GridCell* c : {&shown, &hidden}) {
    c->SetCaption(QStringLiteral("一.一 物"));
    c->SetForeColor(kPreviewText);
  }
  m.Surface.Labkc[0].SetBackColoR(kSelectedCell);
  // ReColorKb clears captions and fore colours on hidden cells as well as shown ones, and it sets
  // the card's background back to white.
  m.ReColorKb(d);
  for (GridCell* c : {&shown, &hidden}) {
    EXPECT_EQ(c->Caption(), QString());
    EXPECT_EQ(c->ForeColor(), kGridBlack);
  }
  EXPECT_EQ(m.Surface.Labkc[0].BackColoR(), kSurfaceWhite);
}

}  // namespace
}  // namespace kb
