// The classroom and grade sheets' load, store and commands without a window.
#include <gtest/gtest.h>

#include "editors/grade_sheet.h"
#include "editors/room_sheet.h"
#include "editors_support.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/reference_audit.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"
#include "model/room_teacher_ops.h"

namespace kb {
namespace {

// The sheets are used without a window: tests set their text fields and call their command methods
// directly.
struct SheetsTest : ::testing::Test {
  void SetUp() override {
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
  }
  // Both audits return an empty list when they find nothing wrong in the document.
  void ExpectSound() {
    EXPECT_EQ(AuditConsistency(d), QStringList());
    EXPECT_EQ(fixtures::AuditReferences(d), QStringList());
  }
  // An input box answering `answer` and keeping the default texts offered.
  auto Answer(const QString& answer) {
    // The lambda captures this, so it must not be called after the fixture is gone.
    return [this, answer](const QString&, const QString& text) {
      offered << text;
      return answer;
    };
  }
  Document d;
  test::ScriptedPrompt prompt;
  QStringList offered;
};

// --- classrooms ---

struct CapacityCase {
  std::string name;
  QString typed;
  bool stored;
  int value;
  // Defaults to the out-of-range message; cases whose text holds no number pass kNoNumber instead.
  QString refusal = QStringLiteral("能同时上课的班数超出了范围！");
};

const QString kNoNumber = QStringLiteral("能同时上课的班数必须是数字（0表示不限制）！");

struct CapacityTable : SheetsTest, ::testing::WithParamInterface<CapacityCase> {};

TEST_P(CapacityTable, TheNumberAtTheStartIsStoredWithinSixteenBitsElseRefused) {
  RoomSheet s(d);
  s.Crom = FindJs(d, QStringLiteral("微机室"));
  s.ShowJs();
  // Set after ShowJs so that loading cannot overwrite it; a refused save must leave this 3.
  d.Js[s.Crom].BanNum = 3;
  s.Text3 = GetParam().typed;
  EXPECT_EQ(s.Command1_Click(), GetParam().stored);
  EXPECT_EQ(d.Js[s.Crom].BanNum, GetParam().stored ? GetParam().value : 3);
  if (GetParam().stored) {
    EXPECT_TRUE(prompt.asked.empty());
  } else {
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].first, GetParam().refusal);
    EXPECT_EQ(s.Text3, GetParam().typed);  // the sheet stays as typed
  }
}

// The number at the start of the text is read and the rest is dropped: "7班" stores 7. Halves go to
// the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Empty or blank text means 0, a lone sign
// counts as no number, and 32767.5 rounds to 32768, which is outside the 16-bit range and so is
// refused.
INSTANTIATE_TEST_SUITE_P(RoomSheet, CapacityTable,
                         ::testing::Values(CapacityCase{"letters", "abc", false, 0, kNoNumber},
                                           CapacityCase{"empty_means_no_limit", "", true, 0},
                                           CapacityCase{"blank_means_no_limit", " \t ", true, 0},
                                           CapacityCase{"sign_only", " -", false, 0, kNoNumber},
                                           CapacityCase{"zero_means_no_limit", "0", true, 0},
                                           CapacityCase{"point_then_digit", ".6", true, 1},
                                           CapacityCase{"half_down_to_even", "2.5", true, 2},
                                           CapacityCase{"half_up_to_even", "3.5", true, 4},
                                           CapacityCase{"number_then_text", "7班", true, 7},
                                           CapacityCase{"lowest", "-32768", true, -32768},
                                           CapacityCase{"beyond_16_bits", "99999", false, 0},
                                           CapacityCase{"rounds_beyond", "32767.5", false, 0}),
                         test::CaseName{});

TEST_F(SheetsTest, ClassroomListsItsClassSubjectsAndStepsThroughTheList) {
  AddJs(d, QStringLiteral("实验室"), QString());
  RoomSheet s(d);
  s.Crom = 0;
  s.ShowJs();
  // One row per class entry that uses the room, holding the class and subject, then the teacher.
  ASSERT_EQ(s.Rows.size(), 2u);
  EXPECT_EQ(s.Rows[0], (RoomRow{QStringLiteral("一年级一班 电脑"), QStringLiteral("Dumira")}));
  s.Text2 = QStringLiteral("1");
  // On the first room ↑ returns before storing, so the typed requirement is not written.
  s.Command12_Click();  // ↑ on the first: nothing, not even a store
  EXPECT_EQ(d.Js[0].TsStr, QString());
  // ↓ stores the shown requirement into TsStr and then moves to the next room, which no entry
  // uses.
  s.Command11_Click();
  EXPECT_EQ(d.Js[0].TsStr, QStringLiteral("1"));
  EXPECT_EQ(s.Text1, QStringLiteral("实验室"));
  EXPECT_TRUE(s.Rows.empty());
}

TEST_F(SheetsTest, ClassroomCommandsActOnTheDocumentAtOnce) {
  RoomSheet s(d);
  s.ShowJs();
  s.AskText = Answer(QStringLiteral("微机室"));
  // Answering with a name that already exists shows that room and adds nothing.
  s.Command4_Click();  // an existing name: shown, nothing made
  EXPECT_EQ(d.Js.size(), 1u);
  s.AskText = Answer(QStringLiteral(" 机房 "));
  // Rename offers the current name, trims the answer and renames the room in every class entry
  // that uses it.
  s.Command6_Click();
  EXPECT_EQ(offered.back(), QStringLiteral("微机室"));
  EXPECT_EQ(s.Text1, QStringLiteral("机房"));
  EXPECT_EQ(d.Ban[0].Kms[3].Js, QStringLiteral("机房"));
  // Delete clears the room from the entries; with no room left the sheet shows an empty name and
  // capacity "0".
  s.Command5_Click();
  EXPECT_EQ(d.Ban[0].Kms[3].Js, QString());
  EXPECT_EQ(s.Text1, QString());
  EXPECT_EQ(s.Text3, QStringLiteral("0"));
  ExpectSound();
}

TEST_F(SheetsTest, AClassroomIndexNamingNothingActsOnNothing) {
  RoomSheet s(d);
  // Index 7 names no room, so the sheet loads blank.
  s.Crom = 7;
  s.ShowJs();
  EXPECT_EQ(s.Text1, QString());
  s.AskText = Answer(QStringLiteral("机房"));
  s.Command6_Click();
  s.Command5_Click();
  EXPECT_TRUE(s.Command1_Click());
  EXPECT_EQ(d.Js[0].Name, QStringLiteral("微机室"));
  // Neither rename nor delete asked for anything, and the save still reports success.
  EXPECT_TRUE(offered.isEmpty());
}

TEST_F(SheetsTest, AClassroomDeletedElsewhereIsNotWritten) {
  AddJs(d, QStringLiteral("实验室"), QString());
  RoomSheet s(d);
  s.Crom = 1;
  s.ShowJs();
  // SaveJs finds the shown room again by name, so the index follows it from 1 to 0.
  DelJs(d, QStringLiteral("微机室"));  // the shown classroom moves to index 0
  s.Text3 = QStringLiteral("5");
  EXPECT_TRUE(s.SaveJs());
  EXPECT_EQ(s.Crom, 0);
  EXPECT_EQ(d.Js[0].BanNum, 5);
  DelJs(d, QStringLiteral("实验室"));
  // Once the shown room is gone, SaveJs returns false and blanks the sheet.
  EXPECT_FALSE(s.SaveJs());
  EXPECT_EQ(s.Text1, QString());
}

TEST_F(SheetsTest, CommandsOnARecordGoneElsewhereShowTheClampedOne) {
  AddJs(d, QStringLiteral("实验室"), QString());
  RoomSheet room(d);
  room.Crom = 1;
  room.ShowJs();
  DelJs(d, QStringLiteral("实验室"));
  // The stale index is clamped to the last room and that room is shown.
  room.Command11_Click();  // ↓ on a classroom that is gone
  EXPECT_EQ(room.Crom, 0);
  EXPECT_EQ(room.Text1, d.Js[0].Name);
  AddLj(d, QStringLiteral("二年级"));
  GradeSheet grade(d);
  grade.lj = 1;
  grade.ShowLj();
  DelLj(d, QStringLiteral("二年级"));
  const QString before = d.Lj[0].Name;
  // The clamped grade, 0, is shown instead, and it is not deleted.
  grade.Command2_Click();  // 删除 of a grade that is gone deletes nothing
  EXPECT_EQ(d.Lj[0].Name, before);
  EXPECT_EQ(grade.lj, 0);
  EXPECT_EQ(grade.Text1, before);
}

// --- grades ---

struct ShortCase {
  std::string name;
  QString typed;
  QString stored;
};

struct ShortTable : SheetsTest, ::testing::WithParamInterface<ShortCase> {};

// Moving to the next grade stores the typed short name in the grade and in its classes: "初一年级" and
// "初一" both become "初一.". A short name another grade already holds leaves the old "一." in place.
TEST_P(ShortTable, ShortNamesAreStoredOnTheMove) {
  AddLj(d, QStringLiteral("二年级"));
  GradeSheet s(d);
  s.ShowLj();
  s.Text2 = GetParam().typed;
  s.Command8_Click();
  EXPECT_EQ(d.Lj[0].Short, GetParam().stored);
  EXPECT_EQ(d.Ban[0].LjShort, GetParam().stored);
  EXPECT_EQ(s.lj, 1);
}

INSTANTIATE_TEST_SUITE_P(GradeSheet, ShortTable,
                         ::testing::Values(ShortCase{"grade_word", "初一年级", "初一."},
                                           ShortCase{"bare", "初一", "初一."},
                                           ShortCase{"taken_by_another_grade", "二.", "一."}),
                         test::CaseName{});

TEST_F(SheetsTest, GradeRenameFollowsIntoItsClassesAndRefusesItsOwnName) {
  GradeSheet s(d);
  s.ShowLj();
  ASSERT_EQ(s.Rows.size(), 2u);
  EXPECT_EQ(s.Rows[1].Ban, QStringLiteral("二班"));
  s.AskText = Answer(QStringLiteral("一年级"));
  // Renaming to its own name is refused; the offered list shows the prompt was asked once.
  s.Command3_Click();
  EXPECT_EQ(offered, QStringList{QStringLiteral("一年级")});
  s.AskText = Answer(QStringLiteral("初二"));
  s.Command3_Click();
  // The saved name gains 级, and it follows into the class records' LjName.
  EXPECT_EQ(s.Text1, QStringLiteral("初二级"));
  EXPECT_EQ(d.Ban[0].LjName, QStringLiteral("初二级"));
  ExpectSound();
}

TEST_F(SheetsTest, NewGradeOnAnEmptyListKeepsItsOwnShortName) {
  // With no grade left, the sheet loads blank.
  DelLj(d, QStringLiteral("一年级"));
  GradeSheet s(d);
  s.ShowLj();
  EXPECT_EQ(s.Text1, QString());
  s.AskText = Answer(QStringLiteral("初三"));
  s.Command1_Click();
  EXPECT_EQ(s.Text1, QStringLiteral("初三级"));
  // The new grade's short name is made from its own name, since no shown short name is stored
  // first.
  EXPECT_EQ(d.Lj[0].Short, QStringLiteral("初三."));
}

TEST_F(SheetsTest, NewGradeStoresTheShownShortNameFirstAndDeleteTakesTheClasses) {
  GradeSheet s(d);
  s.ShowLj();
  s.Text2 = QStringLiteral("低");
  s.AskText = Answer(QStringLiteral("二年级"));
  s.Command1_Click();
  // The short name typed on the sheet goes to the grade shown before the new one is made.
  EXPECT_EQ(d.Lj[0].Short, QStringLiteral("低."));
  EXPECT_EQ(s.Text1, QStringLiteral("二年级"));
  // Command7 brings the sheet back to 一年级, as the delete that follows shows.
  s.Command7_Click();
  s.Command2_Click();  // 一年级 with both classes
  EXPECT_EQ(FindLj(d, QStringLiteral("一年级")), -1);
  // Deleting the grade also deletes its two classes.
  EXPECT_EQ(d.Ban.size(), 1u);
  EXPECT_EQ(s.Text1, QStringLiteral("二年级"));
  ExpectSound();
}

// After 删除 the sheet shows the record that takes the deleted one's place,
// with its rows, as it would when opened on it.
TEST_F(SheetsTest, AfterADeleteTheNextRecordShowsWithItsRows) {
  ASSERT_GE(AddLj(d, QStringLiteral("二年级")), 0);
  ASSERT_GE(AddBan(d, QStringLiteral("二年级"), QStringLiteral("一班")), 0);
  GradeSheet grade(d);
  grade.lj = FindLj(d, QStringLiteral("一年级"));
  grade.ShowLj();
  grade.Command2_Click();
  ASSERT_EQ(grade.Text1, QStringLiteral("二年级"));
  // A sheet opened directly on the grade that takes the deleted one's place gives the rows to
  // compare against.
  GradeSheet fresh(d);
  fresh.lj = FindLj(d, QStringLiteral("二年级"));
  fresh.ShowLj();
  EXPECT_FALSE(fresh.Rows.empty());
  EXPECT_EQ(grade.Rows, fresh.Rows);

  ASSERT_GE(FindJs(d, QStringLiteral("微机室")), 0);
  // Entry 0 of class 0 is given the room so that the room sheet has rows to compare.
  d.Ban[0].Kms[0].Js = QStringLiteral("微机室");
  RoomSheet room(d);
  room.Crom = FindJs(d, QStringLiteral("微机室"));
  room.ShowJs();
  const std::vector<RoomRow> rows = room.Rows;
  ASSERT_FALSE(rows.empty());
  room.AskText = Answer(QStringLiteral("RoomA"));
  // Making RoomA shows it, and deleting it returns the sheet to 微机室 with the same rows.
  room.Command4_Click();
  ASSERT_EQ(room.Text1, QStringLiteral("RoomA"));
  room.Command5_Click();
  ASSERT_EQ(room.Text1, QStringLiteral("微机室"));
  EXPECT_EQ(room.Rows, rows);
  ExpectSound();
}

TEST_F(SheetsTest, AGradeIndexNamingNothingActsOnNothing) {
  GradeSheet s(d);
  // Index 4 names no grade, so rename, delete and Command4 act on nothing and the typed short name
  // "x" is not stored.
  s.lj = 4;
  s.ShowLj();
  s.AskText = Answer(QStringLiteral("初二"));
  s.Text2 = QStringLiteral("x");
  s.Command3_Click();
  s.Command2_Click();
  s.Command4_Click();
  EXPECT_EQ(d.Lj[0].Name, QStringLiteral("一年级"));
  EXPECT_EQ(d.Lj[0].Short, QStringLiteral("一."));
}

}  // namespace
}  // namespace kb
