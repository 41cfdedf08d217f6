// The name-entry boxes: what 创建 adds for each kind of name, and the box itself.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "editors/NewNameBox.h"
#include "editors/name_entry.h"
#include "editors_support.h"
#include "model/grade_class_ops.h"
#include "model/lookups.h"

namespace kb {
namespace {

// One row per call to CreateNames: the kind and grade passed in, the expected close flag and
// message, the names expected to be appended and the expected value of the result field.
struct NameCase {
  const char* name;
  NameKind kind;
  QString grade;
  QString text;  // as the box passes it: the whole text trimmed
  bool close;
  QString message;
  QStringList added;  // new names, in order
  int result;         // the result field afterwards (it starts at 99)
  bool noGrade = false;  // every grade deleted first
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// Collects the names of the list that `kind` targets, in stored order, so that comparing with
// before + added shows the new names were appended, in order, and nothing else changed.
QStringList Names(const Document& d, NameKind kind) {
  QStringList n;
  switch (kind) {
    case NameKind::Ban:
      for (const BanRec& b : d.Ban) n << b.Name;
      break;
    case NameKind::Gp:
      for (const GpRec& g : d.Gp) n << g.Name;
      break;
    case NameKind::Teacher:
      for (const TeaRec& t : d.Tea) n << t.Name;
      break;
  }
  return n;
}

// The grade deleted by the no-grade cases.
const QString kGradeName = QStringLiteral("一年级");

class NameEntry : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameEntry, AddsEachPartOrRefusesTheWholeText) {
  const NameCase& c = GetParam();
  Document d;
  fixtures::MakeTemplateSchool(d);
  if (c.noGrade) {
    ASSERT_GE(DelLj(d, kGradeName), 0);
  }
  const QStringList before = Names(d, c.kind);
  // 99 is never an index in the template school, so a 99 left afterwards shows that CreateNames
  // did not write the result.
  int result = 99;
  const NameEntryOutcome o = CreateNames(d, c.kind, c.grade, c.text, &result);
  EXPECT_EQ(o.close, c.close);
  EXPECT_EQ(o.message, c.message);
  EXPECT_EQ(Names(d, c.kind), before + c.added);
  EXPECT_EQ(result, c.result);
}

const QString kGrade = QStringLiteral("一年级");
const QString kBar = QStringLiteral("名字中不能有“,”或“|”！");

// The result is the index of the last name handled, whether new or found. TwoClasses: the grade's
// classes are 0 and 1, 三班 becomes 2 and 四班 becomes 3, so the result is 3. A comma anywhere refuses
// the whole text, parts before it included. An empty class text keeps the box open while an empty
// teacher text closes it, and in both the result is left untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameEntry,
    ::testing::Values(
        NameCase{"TwoClasses", NameKind::Ban, kGrade, QStringLiteral("三班|四班"), true, {},
                 {QStringLiteral("三班"), QStringLiteral("四班")}, 3},
        NameCase{"ExistingClass", NameKind::Ban, kGrade, QStringLiteral("二班"), true, {}, {}, 1},
        NameCase{"TrailingBarKeepsTheClassMade", NameKind::Ban, kGrade, QStringLiteral("三班|"), true, {},
                 {QStringLiteral("三班")}, 2},
        NameCase{"UnknownGrade", NameKind::Ban, QStringLiteral("二年级"), QStringLiteral("三班"), false,
                 QStringLiteral("没有找到你提供的年级！"), {}, 99},
        NameCase{"GradeIsNotTrimmed", NameKind::Ban, QStringLiteral("一年级 "), QStringLiteral("三班"), false,
                 QStringLiteral("没有找到你提供的年级！"), {}, 99},
        NameCase{"NoGradeAtAll", NameKind::Ban, QString(), QStringLiteral("乙班"), false,
                 QStringLiteral("请先建立年级，再在年级中新建班。"), {}, 99, true},
        NameCase{"EmptyClassTextStaysOpen", NameKind::Ban, kGrade, QString(), false, {}, {}, 99},
        NameCase{"PartsKeepTheirSpaces", NameKind::Teacher, {}, QStringLiteral("王| 李"), true, {},
                 {QStringLiteral("王"), QStringLiteral(" 李")}, 5},
        NameCase{"ExistingTeacher", NameKind::Teacher, {}, QStringLiteral("Besko"), true, {}, {}, 1},
        NameCase{"EmptyTeacherText", NameKind::Teacher, {}, QString(), true, {}, {}, 99},
        NameCase{"BlankPartsSkipped", NameKind::Teacher, {}, QStringLiteral("|王|| |"), true, {},
                 {QStringLiteral("王")}, 4},
        NameCase{"CommaRefusesEverything", NameKind::Teacher, {}, QStringLiteral("王|李,张"), false, kBar, {}, 99},
        NameCase{"CommaInAClass", NameKind::Ban, kGrade, QStringLiteral("三,班"), false, kBar, {}, 99},
        NameCase{"Group", NameKind::Gp, {}, QStringLiteral("理科组|文科组"), true, {},
                 {QStringLiteral("理科组"), QStringLiteral("文科组")}, 5}),
    test::CaseName());

// A group made through CreateNames is not a subject and has Main 0; the result pointer may be
// null.
TEST(NameEntryGroups, AreTeacherGroupsOfKindZero) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  CreateNames(d, NameKind::Gp, {}, QStringLiteral("理科组"), nullptr);
  // The cast assumes FindGp found the group just created.
  const GpRec& g = d.Gp[static_cast<size_t>(FindGp(d, QStringLiteral("理科组")))];
  EXPECT_FALSE(g.IsKm);
  EXPECT_EQ(g.Main, 0);
}

struct NewNameBoxFixture : ::testing::Test {
  // App() provides the application the widgets need, and the scripted prompt stands in as Asker so
  // that messages are recorded in `asked`.
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.Asker = &prompt;
  }
  Document d;
  test::ScriptedPrompt prompt;
};

TEST_F(NewNameBoxFixture, EnterRunsCreateAndTheWholeTextIsTrimmed) {
  NewNameBox box(d, NameKind::Teacher);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("新增一个教师"));
  // Starting at -1 makes it visible that creation wrote the new teacher's index.
  box.NewTeaid = -1;
  box.show();
  box.Text1()->setText(QStringLiteral(" 王| 李 "));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Return is sent to the line edit itself, where it runs creation as the button would.
  QCoreApplication::sendEvent(box.Text1(), &enter);
  // Only the ends of the whole text are trimmed, so the inner space survives and the second
  // teacher is created as " 李".
  EXPECT_EQ(box.Text1()->text(), QStringLiteral("王| 李"));
  EXPECT_GE(FindTea(d, QStringLiteral("王")), 0);
  // The box reports the index of the last teacher it created.
  EXPECT_EQ(box.NewTeaid, FindTea(d, QStringLiteral(" 李")));
  EXPECT_FALSE(box.isVisible());
}

TEST_F(NewNameBoxFixture, ClassBoxListsGradesShowsTheGivenOneAndStaysOpenOnAMessage) {
  NewNameBox box(d, NameKind::Ban);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("新建班"));
  box.ljStr = QStringLiteral("一年级一班");  // a class key names no grade
  box.NewBanid = -1;
  box.show();
  // The combo lists the one grade, yet shows the preset ljStr as its text until an item is chosen.
  ASSERT_EQ(box.Combo1()->count(), 1);
  EXPECT_EQ(box.Combo1()->currentText(), QStringLiteral("一年级一班"));
  box.Text1()->setText(QStringLiteral("三班"));
  box.Command1_Click();
  // An unmatched grade is reported once through the prompt, the box stays open and NewBanid stays
  // -1.
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("没有找到你提供的年级！"));
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(box.NewBanid, -1);
  box.Combo1()->setCurrentIndex(0);
  box.Command1_Click();
  // The new class is found by grade name and class name joined, as the key in ljStr shows.
  EXPECT_EQ(box.NewBanid, FindBan(d, QStringLiteral("一年级三班")));
  EXPECT_FALSE(box.isVisible());
}

}  // namespace
}  // namespace kb
