// The class subject dialog: its boxes, the pickers it opens and the text 确定 builds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "editors/Editors.h"
#include "editors/SelectTea.h"
#include "editors/SetKm.h"
#include "editors/ban_sheet.h"
#include "editors/kmset.h"
#include "editors/selectTs.h"
#include "editors/set_km_fields.h"
#include "editors_support.h"
#include "fixtures/consistency_audit.h"
#include "model/lookups.h"

namespace kb {
namespace {

// w is the cycle passed to CountChoices, count is the expected number of choices and last is the
// final one.
struct ChoiceCase {
  const char* name;
  int w;
  int count;
  QString last;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class CountBoxChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CountBoxChoices, StepByTheCycleUpToAHundred) {
  const QStringList c = CountChoices(GetParam().w);
  EXPECT_EQ(c.size(), GetParam().count);
  EXPECT_EQ(c.front(), QStringLiteral("0"));
  EXPECT_EQ(c.back(), GetParam().last);
  // Choices step by w from 0 up to 100. For w 3 that gives 0, 3, …, 99, which is 34 entries ending
  // at 99.
  EXPECT_EQ(c[1], QString::number(GetParam().w));
}

INSTANTIATE_TEST_SUITE_P(Cases, CountBoxChoices,
                         ::testing::Values(ChoiceCase{"OneWeek", 1, 101, QStringLiteral("100")},
                                           ChoiceCase{"TwoWeeks", 2, 51, QStringLiteral("100")},
                                           ChoiceCase{"ThreeWeeks", 3, 34, QStringLiteral("99")},
                                           ChoiceCase{"FourWeeks", 4, 26, QStringLiteral("100")}),
                         test::CaseName());

// Records the tree nodes the document adds.
struct NodeLog : DocumentObserver {
  QStringList added;
  // Each added node is logged as Act followed by InTxt, such as Sgp书法; the third argument is
  // ignored.
  void Treeview1Add(const QString& InTxt, const QString& Act, const QString&) override { added << Act + InTxt; }
};

struct SetKmFixture : ::testing::Test {
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
    d.Observer = &nodes;
    ed = std::make_unique<Editors>(d, nullptr);
  }
  // TheSet is set before show because the boxes are filled from it when the dialog is shown.
  SetKm& Open(const QString& theSet) {
    SetKm& dlg = ed->setKm();
    dlg.TheSet = theSet;
    dlg.show();
    return dlg;
  }
  Document d;
  test::ScriptedPrompt prompt;
  NodeLog nodes;
  std::unique_ptr<Editors> ed;
};

TEST_F(SetKmFixture, ShowsTheFieldsAndOkBuildsKPlusSevenFields) {
  // Class 1, row 3 is 电脑, taught by Dumira in 微机室, with a two-week cycle, so each count box offers
  // 0 to 100 in steps of 2, which is 51 choices.
  SetKm& dlg = Open(KmsetToStr(d, 1, 3));
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("科目设置"));
  EXPECT_EQ(dlg.Label1()->text(), QStringLiteral("一年级二班"));
  EXPECT_EQ(dlg.Frame1()->title(), QStringLiteral("2周总课时数(节)"));
  EXPECT_EQ(dlg.Combo1()->currentText(), QStringLiteral("电脑"));
  EXPECT_EQ(dlg.Text2()->text(), QStringLiteral("Dumira"));
  EXPECT_EQ(dlg.Combo3()->currentText(), QStringLiteral("微机室"));
  ASSERT_EQ(dlg.KindRows(), 3);
  EXPECT_EQ(dlg.Label6(0)->text(), QStringLiteral("正课"));
  EXPECT_EQ(dlg.Label6(2)->text(), d.KeXZ[2]);
  EXPECT_EQ(dlg.Combo2(0)->currentText(), QStringLiteral("4"));
  EXPECT_EQ(dlg.Combo2(1)->count(), 51);
  dlg.Combo2(1)->setEditText(QStringLiteral("2"));
  dlg.Command1_Click();
  // The output is an empty field, 0, then subject, teacher, room and requirement, then one count
  // per KeXZ entry. With three kinds that makes 9 fields.
  EXPECT_EQ(dlg.TheSet, QStringLiteral(",0,电脑,Dumira,微机室,,4,2,0"));
  EXPECT_EQ(dlg.TheSet.split(u',').size(), static_cast<int>(d.KeXZ.size()) + 6);
}

TEST_F(SetKmFixture, AnEmptyTextShowsEmptyBoxesAndABlankSubjectGivesEmpty) {
  SetKm& dlg = Open(QString());
  EXPECT_TRUE(dlg.Label1()->text().isEmpty());
  EXPECT_TRUE(dlg.Combo1()->currentText().isEmpty());
  EXPECT_TRUE(dlg.Combo2(0)->currentText().isEmpty());
  // A subject of only spaces counts as blank, so 确定 returns an empty TheSet and closes.
  dlg.Combo1()->setEditText(QStringLiteral("   "));
  dlg.Command1_Click();
  EXPECT_TRUE(dlg.TheSet.isEmpty());
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(SetKmFixture, AnUnlistedSubjectIsAddedAtOkAndATrimmedOneIsNot) {
  SetKm& dlg = Open(QString());
  const size_t before = d.Gp.size();
  // " 语文 " matches the listed 语文 once trimmed, so no group is added.
  dlg.Combo1()->setEditText(QStringLiteral(" 语文 "));
  dlg.Command1_Click();
  EXPECT_EQ(d.Gp.size(), before) << "a listed subject with spaces around it";
  EXPECT_TRUE(dlg.TheSet.startsWith(QStringLiteral(",0,语文,")));
  // Command1 closed the dialog, so it is shown again before the second entry.
  dlg.show();
  // 书法 is unlisted, so 确定 adds it as a subject group with Main 0 and a tree node Sgp书法.
  dlg.Combo1()->setEditText(QStringLiteral("书法"));
  dlg.Command1_Click();
  const int gp = FindGp(d, QStringLiteral("书法"));
  ASSERT_GE(gp, 0);
  EXPECT_TRUE(d.Gp[static_cast<size_t>(gp)].IsKm);
  EXPECT_EQ(d.Gp[static_cast<size_t>(gp)].Main, 0);
  EXPECT_TRUE(nodes.added.contains(QStringLiteral("Sgp书法")));
}

struct RefuseCase {
  const char* name;
  QString subject, teacher, room, count;
};
void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }

class SetKmRefuses : public SetKmFixture, public ::testing::WithParamInterface<RefuseCase> {};

// Each bad entry gets exactly one message. The dialog stays open, TheSet and the group count are
// unchanged, and Command2 closes it afterwards.
TEST_P(SetKmRefuses, WithAMessageAndTheDialogOpen) {
  const QString in = KmsetToStr(d, 0, 0);
  SetKm& dlg = Open(in);
  const size_t gp = d.Gp.size();
  dlg.Combo1()->setEditText(GetParam().subject);
  dlg.Text2()->setText(GetParam().teacher);
  dlg.Combo3()->setEditText(GetParam().room);
  dlg.Combo2(0)->setEditText(GetParam().count);
  dlg.Command1_Click();
  EXPECT_EQ(prompt.asked.size(), 1u);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.TheSet, in);
  EXPECT_EQ(d.Gp.size(), gp);
  dlg.Command2_Click();
}

// A comma is refused in the subject, teacher and room because the output is comma-separated, and a
// bar is refused in the subject. The subject 自动, a count that is not a number and the count 40000
// are refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetKmRefuses,
    ::testing::Values(RefuseCase{"AutoSubject", QStringLiteral("自动"), {}, {}, {}},
                      RefuseCase{"BarSubject", QStringLiteral("体|育"), {}, {}, {}},
                      RefuseCase{"CommaSubject", QStringLiteral("体,育"), {}, {}, {}},
                      RefuseCase{"CommaTeacher", QStringLiteral("语文"), QStringLiteral("A,B"), {}, {}},
                      RefuseCase{"CommaRoom", QStringLiteral("语文"), {}, QStringLiteral("1,2"), {}},
                      RefuseCase{"CountNotANumber", QStringLiteral("语文"), {}, {}, QStringLiteral("abc")},
                      RefuseCase{"CountTooLarge", QStringLiteral("语文"), {}, {}, QStringLiteral("40000")}),
    test::CaseName());

// The teacher typed for a class's subject row: trimmed, empty for none, and a
// name no teacher has refused with a message naming it (the runs would place
// such a teacher without any clash check).
struct TeacherCase {
  const char* name;
  QString typed;
  bool refused;
  QString stored;  // the teacher the row gets
};
void PrintTo(const TeacherCase& c, std::ostream* os) { *os << c.name; }

class TypedTeacher : public SetKmFixture, public ::testing::WithParamInterface<TeacherCase> {
 protected:
  bool Refused() const { return GetParam().refused; }
  // The message names the trimmed text, so " Aldre " is reported as Aldre.
  void ExpectRefusalOnly() {
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].first, QStringLiteral("没有找到教师“%1”！").arg(GetParam().typed.trimmed()));
  }
};

TEST_P(TypedTeacher, InTheSubjectDialog) {
  const QString in = KmsetToStr(d, 0, 0);
  SetKm& dlg = Open(in);
  dlg.Text2()->setText(GetParam().typed);
  dlg.Command1_Click();
  if (Refused()) {
    ExpectRefusalOnly();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.TheSet, in);
    dlg.Command2_Click();
  } else {
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_FALSE(dlg.isVisible());
    // Field 3 of the output holds the stored teacher.
    EXPECT_EQ(dlg.TheSet.split(u',').value(3), GetParam().stored);
  }
}

TEST_P(TypedTeacher, InTheClassSheetsRows) {
  BanSheet sheet(d);
  sheet.ban = 0;
  sheet.Open();
  const size_t rows = sheet.Rows.size();
  const QString typed = GetParam().typed;
  // EditKmset is replaced by a lambda returning a 书法 row with the typed teacher, so Command3 adds
  // that row without a dialog.
  sheet.EditKmset = [typed](const QString&) { return QStringLiteral(",0,书法,%1,,,2,0,0").arg(typed); };
  sheet.Command3_Click();
  if (Refused()) {
    ExpectRefusalOnly();
    EXPECT_EQ(sheet.Rows.size(), rows);
    return;
  }
  ASSERT_EQ(sheet.Rows.size(), rows + 1);
  EXPECT_EQ(sheet.Rows.back().Tea, GetParam().stored);
  sheet.Command1_Click();
  const int e = FindBanKm(d, 0, QStringLiteral("书法"));
  ASSERT_GE(e, 0);
  EXPECT_EQ(d.Ban[0].Kms[static_cast<size_t>(e)].Tea, GetParam().stored);
  // Once stored, the document must pass the consistency audit with no findings.
  EXPECT_EQ(AuditConsistency(d), QStringList());
}

// " Aldre " trims to a name no teacher has, while " Aldren" trims to Aldren and is kept.
INSTANTIATE_TEST_SUITE_P(Cases, TypedTeacher,
                         ::testing::Values(TeacherCase{"Unknown", QStringLiteral("鬼"), true, {}},
                                           TeacherCase{"UnknownAfterTrimming", QStringLiteral(" Aldre "), true, {}},
                                           TeacherCase{"LeadingSpace", QStringLiteral(" Aldren"), false, QStringLiteral("Aldren")},
                                           TeacherCase{"Empty", QString(), false, QString()},
                                           TeacherCase{"OnlySpaces", QStringLiteral("  "), false, QString()},
                                           TeacherCase{"Existing", QStringLiteral("Corvel"), false, QStringLiteral("Corvel")}),
                         test::CaseName());

TEST_F(SetKmFixture, TeacherAndRequirementBoxesOpenTheirPickers) {
  int teaGs = 0;
  QString tsIn;
  // The runner answers the teacher picker with Corvel and the requirement grid with "1||1",
  // recording what each one received.
  ed->SetModalRunner([&](QDialog& dlg) {
    if (auto* pick = qobject_cast<SelectTea*>(&dlg)) {
      teaGs = pick->teaGs;
      pick->teaString = QStringLiteral("Corvel");
    } else if (auto* grid = qobject_cast<selectTs*>(&dlg)) {
      tsIn = grid->TsString;
      grid->TsString = QStringLiteral("1||1");
    }
    return 1;
  });
  // The first two input fields come out as empty and 0 whatever they held, while the empty room
  // and the trailing empty counts pass through unchanged.
  SetKm& dlg = Open(QStringLiteral("0,1,数学,Besko,,|1,6,,"));
  dlg.Text2_Click();
  EXPECT_EQ(teaGs, 1);
  EXPECT_EQ(dlg.Text2()->text(), QStringLiteral("Corvel"));
  dlg.Text1_Click();
  EXPECT_EQ(tsIn, QStringLiteral("|1"));
  EXPECT_EQ(dlg.Text1()->text(), QStringLiteral("1||1"));
  dlg.Command1_Click();
  EXPECT_EQ(dlg.TheSet, QStringLiteral(",0,数学,Corvel,,1||1,6,,"));
}

TEST_F(SetKmFixture, ReadOnlyTeacherLastsOneOpening) {
  bool opened = false;
  ed->SetModalRunner([&](QDialog&) {
    opened = true;
    return 0;
  });
  SetKm& dlg = ed->setKm();
  dlg.TheSet = KmsetToStr(d, 0, 0);
  // EditTea 1 disables the teacher box and makes its click open nothing, but only for this
  // opening. Command2 resets it to 0, so the next show enables the box again.
  dlg.EditTea = 1;
  dlg.show();
  EXPECT_FALSE(dlg.Text2()->isEnabled());
  dlg.Text2_Click();
  EXPECT_FALSE(opened);
  dlg.Command2_Click();
  EXPECT_EQ(dlg.EditTea, 0);
  dlg.show();
  EXPECT_TRUE(dlg.Text2()->isEnabled());
  dlg.Command2_Click();
}

TEST_F(SetKmFixture, TheResultWritesBackThroughTheCodec) {
  SetKm& dlg = Open(KmsetToStr(d, 0, 2));
  dlg.Combo2(0)->setEditText(QStringLiteral("8"));
  dlg.Command1_Click();
  // StrtoKmset writes the result into class 0, row 2 and returns 2 here. The new count 8 is
  // stored, and the untouched teacher is kept.
  EXPECT_EQ(StrtoKmset(d, 0, 2, dlg.TheSet), 2);
  EXPECT_EQ(d.Ban[0].Kms[2].XZ[0].Ks, 8);
  EXPECT_EQ(d.Ban[0].Kms[2].Tea, QStringLiteral("Corvel"));
}

}  // namespace
}  // namespace kb
