/*
 * Checks the captions, tooltips and ink colours that TimetableWindowTexts gives timetable cells,
 * mostly over a two-week cycle where a cell's weeks can differ. The fixture adds lessons to the
 * small school so that one cell agrees or disagrees across weeks. A parameterised table then reads
 * each case's caption and feeds that caption to GetKbTip. With DispZou at -1 (all weeks), weeks
 * that differ show "..." and the tooltip joins each week's text with "/". Further tests cover
 * window captions, short class names, merged lessons, deleted entities, one-week cycles, ink and
 * shown weekdays.
 */
#include <gtest/gtest.h>

#include "fixtures/small_school.h"
#include "model/cycle_shape.h"
#include "model/document.h"
#include "model/lookups.h"
#include "views/timetable_window_texts.h"

using namespace kb;
using namespace kb::small;

namespace {

// Day numbers for the day argument of Slot and Cell; 0 is not used for Monday here.
const int kMon = 1, kTue = 2;

// The small school with alternate weeks:
// - 一年级一班 Monday 第一节: 语文 in week 1, 数学 in week 2;
// - 张老师 Tuesday 第三节: 语文 of 一班 in week 1, of 二班 in week 2;
// - 张老师 also teaches 一班's 英语: Tuesday 第一节 语文 then 英语, one class, one teacher;
// - 张老师 Tuesday 第四节: free in week 1, 语文 of 二班 in week 2.
class TimetableWindowFixture : public ::testing::Test {
 protected:
  Document d;
  // Slot(period, day, week) names one week's slot and Cell(period, day) the grid cell shared by
  // all weeks, so each pair of Put calls on one Cell gives that cell two week values.
  void SetUp() override {
    MakeSmallSchool(d);
    // Makes 张老师 the teacher of class kA's subject at Kms[2], so the Tuesday 第一节 cell has one
    // teacher in both weeks.
    d.Ban[kA].Kms[2].Tea = QStringLiteral("张老师");
    Put(d, kA, Slot(0, kMon, 0), QStringLiteral("语文"));
    Put(d, kA, Slot(0, kMon, 1), QStringLiteral("数学"));
    Put(d, kA, Slot(2, kTue, 0), QStringLiteral("语文"));
    Put(d, kB, Slot(2, kTue, 1), QStringLiteral("语文"));
    Put(d, kA, Slot(0, kTue, 0), QStringLiteral("语文"));
    Put(d, kA, Slot(0, kTue, 1), QStringLiteral("英语"));
    Put(d, kB, Slot(3, kTue, 1), QStringLiteral("语文"));  // 张老师 free in week 1 only
  }
  // Index of 张老师 in the teacher list, for building his window.
  int Zhang() const { return FindTea(d, QStringLiteral("张老师")); }
};

struct TextCase {
  const char* name;
  bool teacher;  // 张老师's window, else 一年级一班's
  int cell;
  // DispLR picks what a cell shows (the cases use 0 to 4); DispZou picks the week, -1 for all
  // weeks, 0 and 1 for a single week.
  int DispLR, DispZou;
  const char* caption;
  const char* tip;
};

// Prints only the case name when a case fails, instead of the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
// Uses each case's name as the test suffix, so every name must be a distinct identifier.
std::string CaseName(const ::testing::TestParamInfo<TextCase>& p) { return p.param.name; }

class TimetableWindowCells : public TimetableWindowFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TimetableWindowCells, CaptionAndTooltip) {
  const TextCase& c = GetParam();
  // A teacher index of -1 gives 一年级一班's window; otherwise the window is 张老师's.
  const TimetableWindowTexts t(d, c.teacher ? Zhang() : -1, kA);
  const QString caption = t.CellText(c.cell, c.DispZou, c.DispLR);
  EXPECT_EQ(caption, QString::fromUtf8(c.caption));
  // The tooltip is built from the caption just produced, so the two are checked together.
  EXPECT_EQ(t.GetKbTip(c.cell, c.DispLR, caption), QString::fromUtf8(c.tip));
}

// For example, ClassSubjectFolded: Monday 第一节 holds 语文 in week 1 and 数学 in week 2, so all weeks
// give "..." with tip "语文/数学", while week 0 or 1 alone gives that week's subject.
// WeekBeyondCycleFoldsAll shows that week 5 falls back to all weeks.
INSTANTIATE_TEST_SUITE_P(
    SmallSchool, TimetableWindowCells,
    ::testing::Values(
        TextCase{"ClassSubjectFolded", false, Cell(0, kMon), 0, -1, "...", "语文/数学"},
        TextCase{"ClassSubjectWeekOne", false, Cell(0, kMon), 0, 0, "语文", "语文"},
        TextCase{"ClassSubjectWeekTwo", false, Cell(0, kMon), 0, 1, "数学", "数学"},
        TextCase{"ClassTeacherFolded", false, Cell(0, kMon), 1, -1, "...", "张老师/李老师"},
        TextCase{"ClassBothAlwaysAgrees", false, Cell(0, kMon), 3, -1, "语 张", "语 张"},
        TextCase{"ClassBothWeekTwo", false, Cell(0, kMon), 3, 1, "数 李", "数 李"},
        TextCase{"ClassRoomFoldedEmpty", false, Cell(0, kMon), 2, -1, "", ""},
        TextCase{"ClassPreset", false, Cell(0, kMon), 4, -1, "自动", "自动"},
        TextCase{"TeacherOtherClassFolds", true, Cell(2, kTue), 0, -1, "...", "语文/语文"},
        TextCase{"TeacherClassesInTooltip", true, Cell(2, kTue), 3, -1, "...", "一年级一班/一年级二班"},
        TextCase{"TeacherClassAndInitialNoBlank", true, Cell(2, kTue), 1, 0, "一年级一班语", "一年级一班语"},
        TextCase{"TeacherClassWeekTwo", true, Cell(2, kTue), 3, 1, "一年级二班", "一年级二班"},
        TextCase{"TeacherFoldComparesTeacherNotSubject", true, Cell(0, kTue), 1, -1, "一年级一班语", "一年级一班语"},
        TextCase{"TeacherSubjectsDisagree", true, Cell(0, kTue), 0, -1, "...", "语文/英语"},
        TextCase{"TeacherFreeSlotEmpty", true, Cell(1, kMon), 0, -1, "", ""},
        TextCase{"TeacherFreeInWeekOneShowsNothingInAllWeeks", true, Cell(3, kTue), 0, -1, "", ""},
        TextCase{"TeacherBusyInWeekTwoOnly", true, Cell(3, kTue), 0, 1, "语文", "语文"},
        TextCase{"TeacherFreeWeekLeavesItsPlace", true, Cell(2, kTue), 2, -1, "...", "/"},
        TextCase{"WeekBeyondCycleFoldsAll", false, Cell(0, kMon), 0, 5, "...", "语文/数学"}),
    CaseName);

// Window captions keep the full class name even with ShortBanName set, and an index with no record
// gives an empty caption.
TEST_F(TimetableWindowFixture, CaptionsUseFullNamesAndNothingForAMissingEntity) {
  d.ShortBanName = true;
  EXPECT_EQ(TimetableWindowTexts(d, -1, kB).Caption(), QStringLiteral("一年级二班的课表"));
  EXPECT_EQ(TimetableWindowTexts(d, Zhang(), -1).Caption(), QStringLiteral("张老师的课表"));
  EXPECT_EQ(TimetableWindowTexts(d, -1, 9).Caption(), QString());
  EXPECT_EQ(TimetableWindowTexts(d, 99, -1).Caption(), QString());
}

// With ShortBanName set, teacher cells use the short class name, e.g. "一.一" before the subject
// initial.
TEST_F(TimetableWindowFixture, ShortClassNamesInTeacherCells) {
  d.ShortBanName = true;
  const TimetableWindowTexts t(d, Zhang(), -1);
  EXPECT_EQ(t.CellText(Cell(2, kTue), 0, 1), QStringLiteral("一.一语"));
  EXPECT_EQ(t.CellText(Cell(2, kTue), 1, 3), QStringLiteral("一.二"));
}

TEST_F(TimetableWindowFixture, MergedSlotShowsTheFirstClassOfTheMergedLesson) {
  // 孙老师's merged slot holds merged lesson 0, which is also class 0's index.
  const TimetableWindowTexts t(d, FindTea(d, QStringLiteral("孙老师")), -1);
  const int cell = Cell(kMergedPeriod, kMergedDay);
  EXPECT_EQ(t.KbBan()[static_cast<size_t>(Slot(kMergedPeriod, kMergedDay, 0))], kB);
  EXPECT_EQ(t.CellText(cell, -1, 0), QStringLiteral("体育"));
  EXPECT_EQ(t.CellText(cell, 0, 1), QStringLiteral("一年级二班体"));
  // Once the merged lesson lists only a class the school lacks, the cell shows nothing.
  d.Hb[0].Bans = {QStringLiteral("三年级九班")};
  EXPECT_EQ(TimetableWindowTexts(d, FindTea(d, QStringLiteral("孙老师")), -1).CellText(cell, -1, 0), QString());
}

// A class index past the list, no entity at all, or a teacher index past the list: every cell in
// every display mode stays empty.
TEST_F(TimetableWindowFixture, DeletedEntityDrawsAnEmptyGrid) {
  for (const auto& [tea, ban] : {std::pair{-1, 2}, std::pair{-1, -1}, std::pair{6, -1}}) {
    const TimetableWindowTexts t(d, tea, ban);
    for (int i = 0; i < kPeriods * 7; ++i)
      for (int lr = 0; lr <= 4; ++lr) ASSERT_EQ(t.CellText(i, -1, lr), QString()) << tea << " " << ban << " " << i;
  }
}

// With one week, every DispZou value shows the single week's lesson.
TEST_F(TimetableWindowFixture, OneWeekCycleNeverFolds) {
  SetWeekNum(d, 1);
  Put(d, kA, Cell(0, kMon), QStringLiteral("语文"));
  const TimetableWindowTexts t(d, -1, kA);
  EXPECT_EQ(t.CellText(Cell(0, kMon), -1, 0), QStringLiteral("语文"));
  EXPECT_EQ(t.CellText(Cell(0, kMon), 0, 0), QStringLiteral("语文"));
  // A week mode left from the longer cycle names no slot: all weeks then.
  EXPECT_EQ(t.CellText(Cell(0, kMon), 1, 0), QStringLiteral("语文"));
}

// 自动 is grey wherever it is drawn, another lesson kind such as 自习 is blue, and an ordinary subject
// is black.
TEST_F(TimetableWindowFixture, GreyForAutoBlueForOtherLessonKinds) {
  const TimetableWindowTexts t(d, -1, kA);
  using Ink = TimetableWindowTexts::Ink;
  EXPECT_EQ(t.CellInk(Cell(0, kMon), QStringLiteral("自动")), Ink::Grey);
  EXPECT_EQ(t.CellInk(Cell(6, kMon), QStringLiteral("自动")), Ink::Grey);
  EXPECT_EQ(t.CellInk(Cell(6, kMon), QStringLiteral("自习")), Ink::Blue);
  EXPECT_EQ(t.CellInk(Cell(0, kMon), QStringLiteral("语文")), Ink::Black);
}

TEST(ShownWeekdays, NeverPastSaturday) {
  Document d;
  MakeSmallSchool(d);
  // In each row, shown equals min(days, 7 - start): start 3 with 6 days gives 4, and start 6 with
  // 2 days gives 1.
  for (const auto& [start, days, shown] : {std::tuple{1, 5, 5}, std::tuple{3, 6, 4}, std::tuple{0, 7, 7}, std::tuple{6, 2, 1}}) {
    d.StartWeekDay = start;
    d.WeekDays = days;
    EXPECT_EQ(ShownWeekdays(d), shown) << start << "+" << days;
  }
}

}  // namespace
