// The wizard's first page: its check on edits of the default texts, and the
// working lists it builds.
#include <gtest/gtest.h>

#include "fixtures/case_names.h"

#include <functional>

#include "settings/wizard_first_page.h"
#include "settings/wizard_texts.h"

namespace kb {
namespace {

// One row of the parameterised table: an edit applied to the default texts, and the message
// CheckStep must then return.
struct FirstPageCase {
  const char* name;
  // Receives the texts by reference and changes them in place before the check runs; an empty
  // lambda keeps the defaults.
  std::function<void(FirstPageTexts&)> edit;
  QString message;  // "" when the page passes
};

// GoogleTest calls this to print a failing parameter, so only the case name appears in the output.
void PrintTo(const FirstPageCase& c, std::ostream* os) { *os << c.name; }

class FirstPageCheck : public ::testing::TestWithParam<FirstPageCase> {};

// Every case starts from the defaults and seeds the state with a known name, so the last
// expectation can tell whether CheckStep wrote into the state.
TEST_P(FirstPageCheck, RefusesOrPasses) {
  FirstPageTexts t = FirstPageTexts::Defaults();
  GetParam().edit(t);
  WizardState s;
  s.KbNameStr = QStringLiteral("之前的状态");
  // CheckStep returns an empty string when the page passes, otherwise the text of the first
  // refusal it meets.
  const QString msg = CheckStep(t, s);
  EXPECT_EQ(msg, GetParam().message);
  // A refusal leaves the state as it was; a pass replaces it.
  EXPECT_EQ(s.KbNameStr == QStringLiteral("之前的状态"), !msg.isEmpty());
}

// The argument is the offending name as the check sees it, so a grade name carries the appended 级,
// as in "0,6级".
QString Bad(const char* name) { return wizard_msg::BadName(QString::fromUtf8(name)); }

INSTANTIATE_TEST_SUITE_P(
    Edits, FirstPageCheck,
    ::testing::Values(
        FirstPageCase{"Defaults", [](FirstPageTexts&) {}, QString()},
        // The class count is checked while the grades are read, before any other check.
        FirstPageCase{"NoClassesAndNoName",
                      [](FirstPageTexts& x) {
                        // The class count of the second grade is set to zero while the name is
                        // also blanked; NoClass wins, although EmptyName alone would give NoName.
                        x.Text3[1] = QStringLiteral("0");
                        x.Text1 = QStringLiteral("   ");
                      },
                      wizard_msg::NoClass()},
        FirstPageCase{"EmptyClassCount", [](FirstPageTexts& x) { x.Text3[2].clear(); }, wizard_msg::NoClass()},
        FirstPageCase{"NoGrade", [](FirstPageTexts& x) { x.Text2 = {}; }, wizard_msg::NoGrade()},
        FirstPageCase{"EmptyName", [](FirstPageTexts& x) { x.Text1 = QStringLiteral("  "); }, wizard_msg::NoName()},
        FirstPageCase{"TeacherTwice",
                      [](FirstPageTexts& x) { x.Text4 = QStringLiteral("老师一,老师一,老师二,老师三,老师四"); },
                      wizard_msg::FewTeachers()},
        FirstPageCase{"FiveTeachers",
                      [](FirstPageTexts& x) { x.Text4 = QStringLiteral("甲,乙,丙,丁,戊"); }, QString()},
        FirstPageCase{"TwoSubjects",
                      [](FirstPageTexts& x) { x.Text5 = QStringLiteral("语文, 数学 ,语文"); },
                      wizard_msg::FewSubjects()},
        FirstPageCase{"OnePeriod", [](FirstPageTexts& x) { x.Text6 = QStringLiteral("1"); }, wizard_msg::FewPeriods()},
        FirstPageCase{"PeriodsEmpty", [](FirstPageTexts& x) { x.Text6.clear(); }, wizard_msg::FewPeriods()},
        FirstPageCase{"TwoPeriods",
                      [](FirstPageTexts& x) {
                        // The morning count is lowered to 1 so that it stays within the two
                        // periods, leaving only the lower bound of the period count under test.
                        x.Text6 = QStringLiteral("2");
                        x.Text8 = QStringLiteral("1");
                      },
                      QString()},
        FirstPageCase{"ThirtyPeriods", [](FirstPageTexts& x) { x.Text6 = QStringLiteral("30"); }, QString()},
        FirstPageCase{"ThirtyOnePeriods", [](FirstPageTexts& x) { x.Text6 = QStringLiteral("31"); },
                      wizard_msg::ManyPeriods()},
        FirstPageCase{"MorningAbovePeriods", [](FirstPageTexts& x) { x.Text8 = QStringLiteral("9"); },
                      wizard_msg::MorningTooLong()},
        // The Part's six come before the periods' upper bound.
        FirstPageCase{"MorningAboveThirtyOne",
                      [](FirstPageTexts& x) {
                        // 31 periods alone give ManyPeriods (ThirtyOnePeriods); adding a morning
                        // count of 32 turns the message into MorningTooLong.
                        x.Text6 = QStringLiteral("31");
                        x.Text8 = QStringLiteral("32");
                      },
                      wizard_msg::MorningTooLong()},
        FirstPageCase{"MorningZero", [](FirstPageTexts& x) { x.Text8 = QStringLiteral("0"); }, QString()},
        FirstPageCase{"MorningEmpty", [](FirstPageTexts& x) { x.Text8.clear(); }, QString()},
        FirstPageCase{"MorningEqual", [](FirstPageTexts& x) { x.Text8 = QStringLiteral("8"); }, QString()},
        FirstPageCase{"GradeWithoutSuffix", [](FirstPageTexts& x) { x.Text2[3] = QStringLiteral("初一"); x.Text3[3] = QStringLiteral("1"); },
                      QString()},
        FirstPageCase{"CountWithoutName", [](FirstPageTexts& x) { x.Text3[5] = QStringLiteral("4"); }, QString()},
        FirstPageCase{"SameGrade",
                      [](FirstPageTexts& x) {
                        // The check appends 级, so "06" becomes "06级", the name of the default
                        // first grade; the count makes the fourth grade take part, as in
                        // GradeWithoutSuffix.
                        x.Text2[3] = QStringLiteral("06");
                        x.Text3[3] = QStringLiteral("1");
                      },
                      wizard_msg::SameGrade(QStringLiteral("06级"))},
        FirstPageCase{"BarInTeacher", [](FirstPageTexts& x) { x.Text4 += QStringLiteral("王|李"); }, Bad("王|李")},
        FirstPageCase{"CommaInGrade", [](FirstPageTexts& x) { x.Text2[0] = QStringLiteral("0,6"); }, Bad("0,6级")},
        FirstPageCase{"BarInRoom", [](FirstPageTexts& x) { x.Text12 = QStringLiteral("操场|微机室"); }, Bad("操场|微机室")},
        // A name of blanks only is told as blank, whatever the blank.
        FirstPageCase{"FullWidthBlankTeacher",
                      [](FirstPageTexts& x) { x.Text4 = QStringLiteral("甲，乙，\u3000，丙，丁，戊"); },
                      wizard_msg::BlankName()},
        FirstPageCase{"TabSubject", [](FirstPageTexts& x) { x.Text5 += QStringLiteral("\t"); }, wizard_msg::BlankName()},
        FirstPageCase{"NoBreakSpaceRoom", [](FirstPageTexts& x) { x.Text12 = QStringLiteral("操场,\u00a0"); },
                      wizard_msg::BlankName()},
        // The three added refusals come in the order periods, names, same grade.
        FirstPageCase{"PeriodsBeforeNames",
                      [](FirstPageTexts& x) {
                        // Each edit alone is refused, by ManyPeriods or by BadName, so the
                        // expected message shows which check runs first.
                        x.Text6 = QStringLiteral("31");
                        x.Text5 += QStringLiteral("音|乐");
                      },
                      wizard_msg::ManyPeriods()},
        FirstPageCase{"NamesBeforeSameGrade",
                      [](FirstPageTexts& x) {
                        // "06级" already ends in 级 and so stays as typed, duplicating the first
                        // grade; the bar in a subject is still reported first.
                        x.Text2[1] = QStringLiteral("06级");
                        x.Text5 += QStringLiteral("音|乐");
                      },
                      Bad("音|乐")}),
    test::NameFrom<&FirstPageCase::name>());

// A passing check rewrites the list boxes in place and fills every working list of the state from
// the defaults.
TEST(FirstPage, DefaultsBuildTheWorkingLists) {
  FirstPageTexts t = FirstPageTexts::Defaults();
  WizardState s;
  // ASSERT, because the expectations below index into lists that only a pass builds.
  ASSERT_EQ(CheckStep(t, s), QString());
  // The trailing line break became a comma; the empty last part is ignored.
  EXPECT_EQ(t.Text5, QStringLiteral("语文,数学,英语,"));
  EXPECT_EQ(t.Text4, QStringLiteral("老师一,老师二,老师三,老师四,老师五,老师六,"));
  EXPECT_EQ(s.KbNameStr, QStringLiteral("2006-2007学年度第一学期"));
  EXPECT_EQ(s.KmList, (QStringList{QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("英语")}));
  ASSERT_EQ(s.TeaList.size(), 6u);
  EXPECT_EQ(s.TeaList[5].Name, QStringLiteral("老师六"));
  // A teacher starts with one empty assignment entry, not an empty list.
  EXPECT_EQ(s.TeaList[5].Rk, QStringList{QString()});
  EXPECT_EQ(s.JsList, (QStringList{QStringLiteral("操场"), QStringLiteral("微机室")}));
  ASSERT_EQ(s.LjList.size(), 3u);
  EXPECT_EQ(s.LjList[2].Name, QStringLiteral("08级"));
  // Classes per grade, in grade order; their sum, 5, is the length of BanList.
  EXPECT_EQ(s.BanNumList, (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(s.BanList, (QStringList{QStringLiteral("06级1班"), QStringLiteral("06级2班"), QStringLiteral("07级1班"),
                                    QStringLiteral("07级2班"), QStringLiteral("08级1班")}));
  // Maps each class to its grade's index: "07级2班" at position 3 maps to grade 1.
  EXPECT_EQ(s.BanLj, (std::vector<int>{0, 0, 1, 1, 2}));
  EXPECT_EQ(s.KsNum, 8);
  EXPECT_EQ(s.SwKsNum, 5);
  for (const LjKsRec& g : s.LjList) {
    ASSERT_EQ(g.Kms.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(g.Kms[k].Km, s.KmList[static_cast<qsizetype>(k)]);
      EXPECT_EQ(g.Kms[k].ZkKs, 1);  // the weeks number
      // No self-study lessons are counted at the start, only the regular one.
      EXPECT_EQ(g.Kms[k].ZzxKs + g.Kms[k].WzxKs, 0);
      EXPECT_TRUE(g.Kms[k].Js.isEmpty());
    }
  }
  // The second page starts from its defaults.
  EXPECT_EQ(s.KsKind.size(), 8);
  // 8 periods times 7 days gives 56 cells.
  EXPECT_EQ(s.KbCells.size(), 56u);
}

TEST(FirstPage, ListTextsAndNames) {
  FirstPageTexts t = FirstPageTexts::Defaults();
  // Mixed line breaks, a full-width comma, a repeated 语文 and a trailing space, all in one box.
  t.Text5 = QStringLiteral("  语文\r\n数学\r英语\n语文，物理 \n");
  // A repeated room, padded copies and empty parts, which must all reduce to two rooms.
  t.Text12 = QStringLiteral("操场, 操场 ,微机室,,");
  // Surrounding spaces are trimmed before 级 is appended, giving "初一级".
  t.Text2[0] = QStringLiteral(" 初一 ");
  // A name already ending in 级 gets no second one.
  t.Text2[1] = QStringLiteral("高一级");
  t.Text2[2] = QStringLiteral("初级一级");  // "级" inside the name
  // Padded on purpose: the weeks are read as 3 for the counts, while WeeksText keeps the text as
  // typed.
  t.Text7 = QStringLiteral(" 3 ");
  WizardState s;
  ASSERT_EQ(CheckStep(t, s), QString());
  // CRLF, CR and LF are one break each; only spaces are trimmed.
  EXPECT_EQ(t.Text5, QStringLiteral("语文,数学,英语,语文,物理 ,"));
  // The second 语文 is dropped and first-seen order kept; the list entry has no trailing space,
  // although the box text keeps it.
  EXPECT_EQ(s.KmList, (QStringList{QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("英语"),
                                   QStringLiteral("物理")}));
  EXPECT_EQ(s.JsList, (QStringList{QStringLiteral("操场"), QStringLiteral("微机室")}));
  EXPECT_EQ(s.LjList[0].Name, QStringLiteral("初一级"));
  EXPECT_EQ(s.LjList[1].Name, QStringLiteral("高一级"));
  EXPECT_EQ(s.LjList[2].Name, QStringLiteral("初级一级"));
  // The class name is the grade name plus the class number and 班, whatever the grade name
  // contains.
  EXPECT_EQ(s.BanList[4], QStringLiteral("初级一级1班"));
  EXPECT_EQ(s.BanLj[4], 2);
  EXPECT_EQ(s.LjList[0].Kms[0].ZkKs, 3);
  EXPECT_EQ(s.WeeksText, QStringLiteral(" 3 "));

  // No room typed: one empty entry.
  t.Text12 = QStringLiteral(" , ");
  // The same state is checked again, so the room list below is rebuilt, not appended to.
  ASSERT_EQ(CheckStep(t, s), QString());
  // With only blank parts typed, the list holds a single empty entry rather than being empty.
  EXPECT_EQ(s.JsList, QStringList{QString()});
}

// Even when the check refuses, the list boxes have already been rewritten to their normalised
// form.
TEST(FirstPage, ARefusalStillShowsTheNormalisedBoxes) {
  FirstPageTexts t = FirstPageTexts::Defaults();
  t.Text1.clear();
  WizardState s;
  EXPECT_EQ(CheckStep(t, s), wizard_msg::NoName());
  EXPECT_EQ(t.Text5, QStringLiteral("语文,数学,英语,"));
  // The room box gets no trailing comma, unlike the subject and teacher boxes.
  EXPECT_EQ(t.Text12, QStringLiteral("操场,微机室"));
}

// Step heads and help texts are looked up by page index, from 0 to 4.
TEST(WizardTexts, HeadsAndHelp) {
  EXPECT_EQ(WizardStepHead(0), QStringLiteral("共五步 第一步\n 设置课表基本信息"));
  EXPECT_EQ(WizardStepHead(4), QStringLiteral("共五步 第五步\n 设置课表保存位置"));
  const QString help1 = WizardHelpText(0);
  EXPECT_TRUE(help1.startsWith(QStringLiteral("    请在这一页填写最基本的数据,")));
  EXPECT_TRUE(help1.contains(QStringLiteral("请在\"几周一个循环排课\"中填写\"2\".\n\n    此处的教师名单")));
  // The first page's help has exactly three blank-line paragraph breaks.
  EXPECT_EQ(help1.count(QStringLiteral("\n\n")), 3);
  EXPECT_TRUE(WizardHelpText(3).contains(QStringLiteral("\n\n   如果你的学校规模较大")));
  EXPECT_EQ(WizardHelpText(4), QStringLiteral("    这是新建系统的最后一步，请在最上面设置课表文件保存的位置，中间显示的是课表信息．"));
}

}  // namespace
}  // namespace kb
