// The editors' dialogs on a screen smaller than they are (a scale factor of 2
// on a 1024 x 600 screen): each within the screen, its last row of buttons in
// view where it has one and every button within reach.
#include <gtest/gtest.h>

#include <functional>

#include "editors/Editors.h"
#include "editors/SelectGroup.h"
#include "editors/SelectKM4.h"
#include "editors/SelectTea.h"
#include "editors/SetBan.h"
#include "editors/SetClassRom.h"
#include "editors/SetGroup.h"
#include "editors/SetKCts.h"
#include "editors/SetLj.h"
#include "editors/SetTea.h"
#include "editors_support.h"
#include "mainwin/small_screen.h"
#include "model/lookups.h"

namespace kb {
namespace {

// name becomes the test's suffix through CaseName. open builds the dialog on the given Editors and
// document and returns it for checking.
struct DialogCase {
  std::string name;
  std::function<QDialog&(Editors&, Document&)> open;
};

struct SmallScreenDialogs : ::testing::TestWithParam<DialogCase> {};

// Each case builds its own application object, template school, scripted asker and parentless
// Editors, so no case sees another's state.
TEST_P(SmallScreenDialogs, FitWithEveryButtonInReach) {
  test::App();
  Document d;
  fixtures::MakeTemplateSchool(d);
  test::ScriptedPrompt prompt;
  d.Asker = &prompt;
  Editors ed(d, nullptr);
  QDialog& dlg = GetParam().open(ed, d);
  // The second argument is empty, so only the conditions named at the head of the file are
  // checked: the dialog fits the screen, its last button row is in view, and every button is
  // reachable.
  test::ExpectFitsSmallScreen(dlg, {});
  // The dialog is hidden before the Editors and the document it reads go out of scope at the end
  // of the case.
  dlg.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Editors, SmallScreenDialogs,
    ::testing::Values(DialogCase{"class_sheet",
                                 [](Editors& ed, Document&) -> QDialog& {
                                   ed.OpenSetBan(0);
                                   return ed.setBan();
                                 }},
                      DialogCase{"teacher_sheet",
                                 [](Editors& ed, Document&) -> QDialog& {
                                   ed.OpenSetTea(0);
                                   return ed.setTea();
                                 }},
                      DialogCase{"room_sheet",
                                 [](Editors& ed, Document&) -> QDialog& {
                                   ed.OpenSetClassRom(0);
                                   return ed.setClassRom();
                                 }},
                      DialogCase{"grade_sheet",
                                 [](Editors& ed, Document&) -> QDialog& {
                                   ed.OpenSetLj(0);
                                   return ed.setLj();
                                 }},
                      DialogCase{"group_sheet",
                                 [](Editors& ed, Document& d) -> QDialog& {
                                   // The group sheet is opened on 语文 by name rather than by a
                                   // fixed index.
                                   ed.OpenSetGroup(FindGp(d, QStringLiteral("语文")));
                                   return ed.setGroup();
                                 }},
                      DialogCase{"merged_lessons",
                                 [](Editors& ed, Document&) -> QDialog& {
                                   ed.OpenSetKCts();
                                   return ed.setKCts();
                                 }},
                      DialogCase{"assignment_chooser", [](Editors& ed, Document&) -> QDialog& { return ed.selectKM4(); }},
                      DialogCase{"group_picker", [](Editors& ed, Document&) -> QDialog& { return ed.selectGroup(); }}),
    test::CaseName());

}  // namespace
}  // namespace kb
