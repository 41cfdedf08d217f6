/*
 * Tests the cell-level editing calls on the small-school fixture. Put and SetKe fill a class cell,
 * set its double-lesson marks and write the teacher's slot. SetKe with kKmClear, ClearKe and
 * ClearBanKb empty cells again. Each test builds a fresh document in SetUp, drives these calls,
 * then reads class cells, teacher slot arrays and the move history; most end by requiring
 * AuditConsistency to report nothing. The merged-lesson cases check two things: a cell held by the
 * merged lesson is left alone, and the teacher's merged slot, which holds Hb index 0, is never
 * taken for class 0.
 */
#include <gtest/gtest.h>

#include "fixtures/case_names.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/small_school.h"
#include "model/cell_primitives.h"
#include "model/document.h"
#include "model/lookups.h"
#include "model/move_history.h"

using namespace kb;
using namespace kb::small;

namespace {

const int kMon = 1;
const QString kYuwen = QStringLiteral("语文"), kShuxue = QStringLiteral("数学");

class CellPrimitives : public ::testing::Test {
 protected:
  Document d;
  void SetUp() override { MakeSmallSchool(d); }
  // The helpers index the document directly; Teacher uses FindTea's result as is, so it needs a
  // name the fixture holds.
  BanSlot& Cell(int ban, int njs) { return d.Ban[static_cast<size_t>(ban)].Kb[static_cast<size_t>(njs)]; }
  TeaRec& Teacher(const QString& name) { return d.Tea[static_cast<size_t>(FindTea(d, name))]; }
  // Joins the audit's findings with newlines, so a consistent document compares equal to the empty
  // string.
  std::string Audit() { return AuditConsistency(d).join(u'\n').toStdString(); }
};

// Double-lesson marks after placing 语文 at period `at` of Monday, with single
// 语文 lessons already at the periods in `singles`: the marks of periods 0 to 5.
struct PairCase {
  const char* what;
  std::vector<int> singles;
  std::vector<std::pair<int, int>> pairs;  // an existing double lesson (upper, lower)
  int at;
  // Expected Lt of Monday periods 0 to 5 in class kA after the last placement: 1 marks an upper
  // half, 2 a lower half, 0 a lesson without a pair or an empty cell.
  std::vector<int> marks;
};

// Lets gtest print a parameter by its description instead of dumping the struct.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.what; }

class DoubleLessons : public CellPrimitives, public ::testing::WithParamInterface<PairCase> {};

TEST_P(DoubleLessons, MarksFollowBlocks) {
  const PairCase& c = GetParam();
  // Singles go in first and each pair's halves in order, so an existing pair already carries its 1
  // and 2 before c.at is placed.
  for (int p : c.singles) Put(d, kA, Slot(p, kMon), kYuwen);
  for (auto [u, l] : c.pairs) {
    Put(d, kA, Slot(u, kMon), kYuwen);
    Put(d, kA, Slot(l, kMon), kYuwen);
  }
  Put(d, kA, Slot(c.at, kMon), kYuwen);
  std::vector<int> marks;
  for (int p = 0; p < 6; ++p) marks.push_back(Cell(kA, Slot(p, kMon)).Lt);
  EXPECT_EQ(marks, c.marks) << c.what;
  EXPECT_EQ(Audit(), "");
}

// In the last case the pair (0, 1) is marked 1, 2; placing at 2 finds the cell above already a
// lower half, tries the empty cell at 3, and leaves 2 single, so the marks stay {1, 2, 0, 0, 0,
// 0}.
INSTANTIATE_TEST_SUITE_P(
    SmallSchool, DoubleLessons,
    ::testing::Values(PairCase{"pairs with the lesson above", {0}, {}, 1, {1, 2, 0, 0, 0, 0}},
                      PairCase{"pairs with the lesson below", {4}, {}, 3, {0, 0, 0, 1, 2, 0}},
                      PairCase{"between two singles: the one above only", {3}, {}, 4, {0, 0, 0, 1, 2, 0}},
                      PairCase{"above in another block: no pair", {1}, {}, 2, {0, 0, 0, 0, 0, 0}},
                      PairCase{"the lesson above stands alone in its block: no pair", {2}, {}, 3, {0, 0, 0, 0, 0, 0}},
                      PairCase{"above already a second half: the cell below is tried", {}, {{0, 1}}, 2,
                               {1, 2, 0, 0, 0, 0}}),
    kb::test::NameFrom<&PairCase::what>());

TEST_F(CellPrimitives, EmptyingOneHalfLeavesTheOtherSingle) {
  Put(d, kA, Slot(0, kMon), kYuwen);
  Put(d, kA, Slot(1, kMon), kYuwen);
  // Clearing the lower half of the 0/1 pair must drop the upper half's mark to 0 and free 张老师's
  // slot; the cleared cell's preset becomes the automatic marker.
  SetKe(d, kA, Slot(1, kMon), kKmClear, false, true);
  EXPECT_EQ(Cell(kA, Slot(0, kMon)).Km, kYuwen);
  EXPECT_EQ(Cell(kA, Slot(0, kMon)).Lt, 0);
  EXPECT_EQ(Cell(kA, Slot(1, kMon)).Ys, QStringLiteral("自动"));
  EXPECT_EQ(Teacher(QStringLiteral("张老师")).Kb[static_cast<size_t>(Slot(1, kMon))], -1);
  EXPECT_EQ(Audit(), "");
}

TEST_F(CellPrimitives, PlacingOverALessonFreesItsTeacherAndWritesTheNewOne) {
  const int s = Slot(2, kMon);
  Put(d, kA, s, kYuwen);
  // Placing 物理 over 语文 must swap the teacher and room in the cell and move the teacher slot from
  // 张老师 to 王老师 in one step.
  Put(d, kA, s, QStringLiteral("物理"));
  EXPECT_EQ(Cell(kA, s).Tea, QStringLiteral("王老师"));
  EXPECT_EQ(Cell(kA, s).Js, QStringLiteral("实验室"));
  EXPECT_EQ(Teacher(QStringLiteral("张老师")).Kb[static_cast<size_t>(s)], -1);
  EXPECT_EQ(Teacher(QStringLiteral("王老师")).Kb[static_cast<size_t>(s)], kA);
}

TEST_F(CellPrimitives, TeacherBusyInClassZeroIsDisplaced) {
  const int s = Slot(2, kMon);
  Put(d, kA, s, kShuxue);  // 李老师 teaches class 0 there
  // A class with its own presets and a fixed 数学 preset in that cell, so the test can see the
  // displacement reset the preset to 自动 and record the old one.
  d.Ban[kA].UseOwnYs = true;
  Cell(kA, s).Ys = kShuxue;
  d.history().Clear();
  // 李老师 already holds s through class kA, so placing 数学 in kB first empties kA's cell; clearing
  // the history beforehand makes the displacement item 1 and the placement item 2, since items are
  // read from index 1 here.
  SetKe(d, kB, s, 1, false, false);
  EXPECT_TRUE(Cell(kA, s).Km.isEmpty());
  EXPECT_EQ(Cell(kA, s).Ys, QStringLiteral("自动"));
  EXPECT_EQ(Cell(kB, s).Km, kShuxue);
  EXPECT_EQ(Teacher(QStringLiteral("李老师")).Kb[static_cast<size_t>(s)], kB);
  EXPECT_EQ(Audit(), "");
  // The displaced lesson is a change of its own, recorded before the placement.
  ASSERT_EQ(d.history().Count(), 2);
  const RecItem& gone = d.history().RecItems()[1];
  EXPECT_EQ(gone.ban, kA);
  EXPECT_EQ(gone.OldKmC, kShuxue);
  EXPECT_TRUE(gone.KmC.isEmpty());
  EXPECT_EQ(gone.OldYs, kShuxue);
  EXPECT_EQ(gone.YsC, QStringLiteral("自动"));
  EXPECT_EQ(d.history().RecItems()[2].ban, kB);
}

TEST_F(CellPrimitives, ClearingWithKeepYsRecordsAndEmptiesThePreset) {
  const int s = Slot(2, kMon);
  // With keepYs true, kKmClear empties the preset and still adds a history item whose old and new
  // subjects are both empty.
  SetKe(d, kA, s, kKmClear, true, false);
  ASSERT_EQ(d.history().Count(), 1);
  EXPECT_TRUE(d.history().RecItems()[1].KmC.isEmpty());
  EXPECT_TRUE(d.history().RecItems()[1].OldKmC.isEmpty());
  EXPECT_TRUE(Cell(kA, s).Ys.isEmpty());
  SetKe(d, kA, s, kKmAuto, true, false);
  EXPECT_EQ(Cell(kA, s).Ys, QStringLiteral("自动"));
  // keepYs writes the subject only for a class with its own presets.
  SetKe(d, kA, s, 0, true, false);
  EXPECT_EQ(Cell(kA, s).Ys, QStringLiteral("自动"));
  d.Ban[kA].UseOwnYs = true;
  SetKe(d, kA, s, 1, true, false);
  EXPECT_EQ(Cell(kA, s).Ys, kShuxue);
}

TEST_F(CellPrimitives, EveryWeekIsOneItemAndNoRecRecordsNothing) {
  // The fixture has two weeks, and each week's cell becomes its own history item, hence a count of
  // 2; week 1 is read through Slot's third argument.
  SetKeAllZou(d, kA, Slot(2, kMon), 0, false, false);
  EXPECT_EQ(d.history().Count(), 2);
  EXPECT_EQ(Cell(kA, Slot(2, kMon, 1)).Km, kYuwen);
  // With the last argument true the same kind of call adds no item.
  SetKeAllZou(d, kA, Slot(3, kMon), 0, false, true);
  EXPECT_EQ(d.history().Count(), 2);
}

TEST_F(CellPrimitives, OutOfRangeCallsChangeNothing) {
  const int maxNjs = 8 * 7 * 2 - 1;
  // Each tuple puts one argument out of range: a negative class, a negative slot, class 2, one
  // slot past maxNjs, or subject 9; none may touch the document or the history.
  for (auto [ban, njs, km] : {std::tuple{-1, 0, 0}, {kA, -1, 0}, {2, 0, 0}, {kA, maxNjs + 1, 0}, {kA, Slot(2, kMon), 9}}) {
    SetKe(d, ban, njs, km, true, false);
    ClearKe(d, ban, njs, true);
  }
  ClearBanKb(d, 7, -1);
  EXPECT_EQ(d.history().Count(), 0);
  EXPECT_TRUE(Cell(kA, Slot(2, kMon)).Km.isEmpty());
  EXPECT_EQ(Audit(), "");
}

// The merged lesson: index 0 in Hb, the same number as class 0.
TEST_F(CellPrimitives, MergedLessonTeacherIsNeverDisplaced) {
  const int s = Slot(kMergedPeriod, kMergedDay);
  Put(d, kA, s, QStringLiteral("英语"));
  d.history().Clear();
  // 孙老师 teaches 音乐 but is bound to the merged lesson at s, so the placement is refused outright:
  // kA keeps 英语, kB keeps 体育, and no item is recorded.
  SetKe(d, kA, s, FindBanKm(d, kA, QStringLiteral("音乐")), true, false);  // 孙老师 is in the merged lesson
  EXPECT_EQ(Cell(kA, s).Km, QStringLiteral("英语"));
  EXPECT_EQ(Cell(kB, s).Km, QStringLiteral("体育"));
  EXPECT_EQ(Teacher(QStringLiteral("孙老师")).Dk[static_cast<size_t>(s)], 1);
  EXPECT_EQ(Teacher(QStringLiteral("孙老师")).Kb[static_cast<size_t>(s)], 0);
  EXPECT_EQ(d.history().Count(), 0);
  EXPECT_EQ(Audit(), "");
}

TEST_F(CellPrimitives, MergedCellIsLeftToTheMergedLesson) {
  const int s = Slot(kMergedPeriod, kMergedDay);
  // kB's cell at the merged slot belongs to the merged lesson, so both placing subject 0 and
  // clearing through SetKe leave it as it was and record nothing.
  SetKe(d, kB, s, 0, true, false);
  SetKe(d, kB, s, kKmClear, true, false);
  EXPECT_EQ(Cell(kB, s).Km, QStringLiteral("体育"));
  EXPECT_EQ(Cell(kB, s).Tea, QStringLiteral("孙老师"));
  EXPECT_EQ(d.history().Count(), 0);
  EXPECT_EQ(Audit(), "");
}

TEST_F(CellPrimitives, ClearKeOfAMergedCellLeavesTheTeachersMergedSlot) {
  const int s = Slot(kMergedPeriod, kMergedDay);
  ClearKe(d, kB, s, true);  // the merged-lesson rebuild clears its cells this way
  // Unlike SetKe, ClearKe does empty the merged cell, but it keeps 孙老师's merged slot (Kb 0, Dk 1)
  // as it was.
  EXPECT_TRUE(Cell(kB, s).Km.isEmpty());
  EXPECT_EQ(Teacher(QStringLiteral("孙老师")).Kb[static_cast<size_t>(s)], 0);
  EXPECT_EQ(Teacher(QStringLiteral("孙老师")).Dk[static_cast<size_t>(s)], 1);
}

TEST_F(CellPrimitives, ClearBanKbModes) {
  d.Ban[kB].UseOwnYs = true;
  const int fixed = Slot(0, kMon), free = Slot(2, kMon);
  Cell(kB, fixed).Ys = kShuxue;
  Put(d, kB, fixed, kShuxue);
  Put(d, kB, free, kYuwen);
  Cell(kB, Slot(0, 0)).Ys = QString();  // a weekend cell without lessons stays empty

  // Mode 0 keeps a lesson whose cell holds a fixed subject preset and the merged lesson, and
  // clears only lessons under the automatic preset.
  ClearBanKb(d, kB, 0);
  EXPECT_EQ(Cell(kB, fixed).Km, kShuxue);
  EXPECT_TRUE(Cell(kB, free).Km.isEmpty());
  EXPECT_EQ(Teacher(QStringLiteral("张老师")).Kb[static_cast<size_t>(free)], -1);
  EXPECT_EQ(Cell(kB, Slot(kMergedPeriod, kMergedDay)).Km, QStringLiteral("体育"));
  EXPECT_EQ(Audit(), "");

  // Mode -1 clears the fixed lesson too and resets presets to 自动, except that a cell whose preset
  // was empty stays empty; the merged lesson survives both modes.
  ClearBanKb(d, kB, -1);
  EXPECT_TRUE(Cell(kB, fixed).Km.isEmpty());
  EXPECT_EQ(Cell(kB, fixed).Ys, QStringLiteral("自动"));
  EXPECT_TRUE(Cell(kB, Slot(0, 0)).Ys.isEmpty());
  EXPECT_EQ(Teacher(QStringLiteral("李老师")).Kb[static_cast<size_t>(fixed)], -1);
  const int merged = Slot(kMergedPeriod, kMergedDay);
  EXPECT_EQ(Cell(kB, merged).Km, QStringLiteral("体育"));
  EXPECT_EQ(Cell(kB, merged).Ys, QStringLiteral("自动"));
  EXPECT_EQ(Audit(), "");
}

TEST_F(CellPrimitives, ClearBanKbKeepsTheMergedSlotWhoseIndexEqualsTheClass) {
  // 孙老师's merged slot holds Hb index 0; clearing class 0 must not read it as its own.
  ClearBanKb(d, kA, -1);
  const int s = Slot(kMergedPeriod, kMergedDay);
  // Kb 0 here is the merged lesson's index, so clearing class 0 has to leave both the slot and its
  // Dk mark in place.
  EXPECT_EQ(Teacher(QStringLiteral("孙老师")).Kb[static_cast<size_t>(s)], 0);
  EXPECT_EQ(Teacher(QStringLiteral("孙老师")).Dk[static_cast<size_t>(s)], 1);
  EXPECT_EQ(Audit(), "");
}

TEST_F(CellPrimitives, ClearBanKbUnpairsTheHalfItKeeps) {
  d.Ban[kB].UseOwnYs = true;
  const int upper = Slot(0, kMon), lower = Slot(1, kMon);
  Cell(kB, upper).Ys = kYuwen;  // the upper half is fixed, the lower automatic
  Put(d, kB, upper, kYuwen);
  Put(d, kB, lower, kYuwen);
  // Upper half fixed and lower half automatic: mode 0 clears the lower, so the upper half it keeps
  // must lose its mark 1.
  ASSERT_EQ(Cell(kB, upper).Lt, 1);
  ClearBanKb(d, kB, 0);
  EXPECT_EQ(Cell(kB, upper).Km, kYuwen);
  EXPECT_EQ(Cell(kB, upper).Lt, 0);
  EXPECT_EQ(Audit(), "");
  // A later lesson below is not unpaired by the stale mark.
  Put(d, kB, lower, kYuwen);
  EXPECT_EQ(Cell(kB, upper).Lt, 1);
  EXPECT_EQ(Audit(), "");
}

}  // namespace
