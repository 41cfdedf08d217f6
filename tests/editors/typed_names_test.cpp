// Names typed into the sheets' 新建 and 改名 boxes and the tree's 新建教室 and
// 新建科目: a name the document's lists cannot keep is refused with the
// name-entry boxes' message and offered again.
#include <gtest/gtest.h>

#include <QMenu>
#include <functional>

#include "editors/ban_sheet.h"
#include "editors/grade_sheet.h"
#include "editors/group_sheet.h"
#include "editors/name_entry.h"
#include "editors/room_sheet.h"
#include "editors/tea_sheet.h"
#include "editors_support.h"
#include "fixtures/doc_dump.h"
#include "fixtures/template_school.h"
#include "mainwin/KbMain.h"

namespace kb {
namespace {

// Opens one sheet on the template school, gives it the input box and runs one command.
using RunCommand = std::function<void(Document& d, const AskTextFn& ask)>;

// A named case: the text the ask answers, and the command that asks for it.
struct TypedNameCase {
  std::string name;
  QString typed;
  RunCommand run;
};

template <class Sheet>
RunCommand On(std::function<void(Sheet&)> open, void (Sheet::*command)()) {
  // Builds the sheet on the document and opens it, then installs the ask before running the
  // command. Any questions the opening itself asks are answered by the document's prompt, not by
  // ask.
  return [open, command](Document& d, const AskTextFn& ask) {
    Sheet s(d);
    open(s);
    s.AskText = ask;
    (s.*command)();
  };
}

// The main window's input box answering through ask.
class AskInput final : public InputBox {
 public:
  explicit AskInput(const AskTextFn& ask) : ask_(ask) {}
  QString Ask(const QString& prompt, const QString& text) override { return ask_(prompt, text); }

 private:
  // Held by reference. The AskTextFn must outlive this box; in OnTree both live in the same call.
  const AskTextFn& ask_;
};

// 新建 on the tree's folder `key`.
RunCommand OnTree(const char* key) {
  // Runs 新建 on a tree folder through a real main window. The window's input box is answered by the
  // same ask as the sheets.
  return [key](Document& d, const AskTextFn& ask) {
    test::App();
    KbMain w(d);
    AskInput input(ask);
    w.SetInputBox(&input);
    w.TreeMouseUp(QString::fromLatin1(key), Qt::RightButton, QPoint());
    w.Menu_Right()->hide();
    w.Menu_R_Add_Click();
  };
}

// Each opener shows the part of its sheet that the command works on.
const auto kGrade = [](GradeSheet& s) { s.ShowLj(); };
const auto kRoom = [](RoomSheet& s) { s.ShowJs(); };
const auto kTeacher = [](TeaSheet& s) { s.Open(); };
const auto kClass = [](BanSheet& s) { s.Open(); };
const auto kGroup = [](GroupSheet& s) { s.ShowGp(); };

class TypedNames : public ::testing::TestWithParam<TypedNameCase> {};

// The first ask answers with a blank plus the typed text, and every later ask cancels. So a
// refused name is offered exactly twice. The second offer must be the typed text alone, with the
// blank stripped. Only one question goes to the prompt, and the document must end equal to its
// dump at the first ask.
TEST_P(TypedNames, ASeparatorIsRefusedWithTheMessageAndOfferedAgain) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  // Opening the class sheet writes its day distributions: compare after it.
  QStringList before;
  QStringList offered;
  int asks = 0;
  const AskTextFn ask = [&](const QString&, const QString& text) {
    // Taken inside the first ask, after the sheet has opened. Only what the refused command itself
    // wrote would show up against it.
    if (asks++ == 0) before = test::Dump(d);
    offered << text;
    return asks == 1 ? QStringLiteral(" ") + GetParam().typed : QString();  // then cancelled
  };
  GetParam().run(d, ask);
  ASSERT_EQ(offered.size(), 2);
  EXPECT_EQ(offered[1], GetParam().typed) << "offered again without the spaces";
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, SeparatorInNameMessage());
  EXPECT_EQ(test::Dump(d), before);
}

// Bars and commas are refused in grade, room, teacher and class names. The tree's folders Mjs and
// Mgp take rooms and subjects, where "|" lists several names.
INSTANTIATE_TEST_SUITE_P(
    Sheets, TypedNames,
    ::testing::Values(
        TypedNameCase{"NewGradeWithBar", QStringLiteral("X|Y"), On<GradeSheet>(kGrade, &GradeSheet::Command1_Click)},
        TypedNameCase{"RenameGradeWithComma", QStringLiteral("初,一"), On<GradeSheet>(kGrade, &GradeSheet::Command3_Click)},
        TypedNameCase{"NewRoomWithComma", QStringLiteral("机,房"), On<RoomSheet>(kRoom, &RoomSheet::Command4_Click)},
        TypedNameCase{"RenameRoomWithBar", QStringLiteral("机|房"), On<RoomSheet>(kRoom, &RoomSheet::Command6_Click)},
        TypedNameCase{"RenameTeacherWithComma", QStringLiteral("A,B"), On<TeaSheet>(kTeacher, &TeaSheet::Command6_Click)},
        TypedNameCase{"RenameTeacherWithBar", QStringLiteral("A|B"), On<TeaSheet>(kTeacher, &TeaSheet::Command6_Click)},
        TypedNameCase{"RenameClassWithBar", QStringLiteral("一|班"), On<BanSheet>(kClass, &BanSheet::Command15_Click)},
        TypedNameCase{"RenameClassWithComma", QStringLiteral("一,班"), On<BanSheet>(kClass, &BanSheet::Command15_Click)},
        // "|" separates several subjects there: only the comma is refused, and the whole text with it.
        TypedNameCase{"NewSubjectsWithComma", QStringLiteral("书法|体,育"), On<GroupSheet>(kGroup, &GroupSheet::Command4_Click)},
        TypedNameCase{"TreeNewRoomsWithComma", QStringLiteral("机房|微,机"), OnTree("Mjs")},
        TypedNameCase{"TreeNewSubjectsWithComma", QStringLiteral("书法|体,育"), OnTree("Mgp")}),
    test::CaseName());

// The first answer 初|二 is refused with one question. The second answer 初二 is taken, and the
// sheet's name comes out as 初二级.
TEST(TypedNames, TheCorrectedTextIsTaken) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  GradeSheet s(d);
  s.ShowLj();
  QStringList answers{QStringLiteral("初|二"), QStringLiteral("初二")};
  s.AskText = [&](const QString&, const QString&) { return answers.takeFirst(); };
  s.Command1_Click();
  EXPECT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(s.Name(), QStringLiteral("初二级"));
}

// Saving the class sheet (Command1) with a bar in its name box asks one question that carries the
// separator message. Answering No keeps the sheet open with its text, and the class keeps its old
// name.
TEST(TypedNames, AClassNameBoxWithASeparatorFailsTheSaveWithTheReason) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  BanSheet s(d);
  s.Open();
  const QString name = d.Ban[0].Name;
  s.Text1 = QStringLiteral("一|班");
  prompt.answers = {Answer::No};
  s.Command1_Click();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_TRUE(prompt.asked[0].first.contains(SeparatorInNameMessage())) << prompt.asked[0].first.toStdString();
  EXPECT_FALSE(s.Closed) << "No keeps the sheet open with the text";
  EXPECT_EQ(s.Text1, QStringLiteral("一|班"));
  EXPECT_EQ(d.Ban[0].Name, name);
}

}  // namespace
}  // namespace kb
