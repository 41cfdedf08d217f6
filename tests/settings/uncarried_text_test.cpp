// Texts the saved document cannot carry (control characters other than tab and
// line breaks, U+FFFE/U+FFFF, lone surrogates), pasted into every box that puts
// a name or text into the document: refused there with the box's reason, the
// document unchanged and still saved; characters it carries stay accepted.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "editors/Editors.h"
#include "editors/NewNameBox.h"
#include "editors/SelectGroup.h"
#include "editors/SelectTea.h"
#include "editors/SetBan.h"
#include "editors/SetClassRom.h"
#include "editors/SetGroup.h"
#include "editors/SetKCts.h"
#include "editors/SetKeJs.h"
#include "editors/SetKm.h"
#include "editors/SetLj.h"
#include "editors/SetTea.h"
#include "files/document_writer.h"
#include "model/room_teacher_ops.h"
#include "settings/NewSystemForm.h"
#include "settings/SystemSet.h"
#include "settings_support.h"

namespace kb {
namespace {

// The main window on the template school with the editors, their input boxes
// and modal dialogs scripted.
struct Env {
  Document d;
  test::ScriptedPrompt prompt;
  test::ScriptedInput input;
  std::unique_ptr<KbMain> win;
  std::unique_ptr<Editors> ed;
  std::unique_ptr<NewSystemForm> wizard;
  QStringList before;  // the document as the box was pressed
  Env() {
    win = test::TemplateWindow(d, prompt);
    d.KbName = QStringLiteral("原课表");
    AddJs(d, QStringLiteral("机房"), QString());
    ed = std::make_unique<Editors>(d, win.get());
    ed->SetInputBox(&input);
    ed->SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  }
  ~Env() {
    if (SystemSet* s = SystemSet::Instance()) delete s;
  }
  // Taken once the window is open: opening a sheet may write (a class sheet
  // its day distributions), pressing must not.
  void Snap() { before = test::Dump(d); }
};

// Pasted at the end of a box, as Ctrl+V inserts the clipboard's text.
void Paste(QLineEdit* box, const QString& text) {
  box->end(false);
  box->insert(text);
}
void Paste(QComboBox* box, const QString& text) { Paste(box->lineEdit(), text); }
void Paste(QPlainTextEdit* box, const QString& text) {
  box->moveCursor(QTextCursor::End);
  box->insertPlainText(text);
}

// An entry point: opens its window, pastes `text` into the box, snaps the
// document and presses 确定 or 创建; `refusal` is what the user is told.
struct EntryPoint {
  std::string name;
  QString refusal;
  std::function<void(Env&, const QString& text)> run;
};

// A 新建 box of the navigation tree or the sheets.
EntryPoint NameBox(std::string name, NewNameBox& (Editors::*box)()) {
  return {std::move(name), QStringLiteral("名字中有不能保存的字符！"), [box](Env& e, const QString& text) {
            NewNameBox& b = (*e.ed.*box)();
            b.ljStr = QStringLiteral("一年级");
            b.Load();
            b.show();
            Paste(b.Text1(), text);
            e.Snap();
            b.Command1_Click();
            EXPECT_TRUE(b.isVisible()) << "the box stays open for correction";
          }};
}

// 改名 through the input box, answered with the text, then cancelled when
// offered again: `open` opens the sheet, `press` presses 改名.
EntryPoint Rename(std::string name, std::function<void(Env&)> open, std::function<void(Env&)> press) {
  return {std::move(name), QStringLiteral("名字中有不能保存的字符！"), [open, press](Env& e, const QString& text) {
            open(e);
            e.input.answers = {text};
            e.Snap();
            press(e);
            ASSERT_EQ(e.input.offered.size(), 2) << "offered again";
            EXPECT_EQ(e.input.offered[1], text);
          }};
}

SetBan& ClassSheet(Env& e) {
  e.ed->OpenSetBan(0);
  return e.ed->setBan();
}
SetTea& TeacherSheet(Env& e) {
  e.ed->OpenSetTea(0);
  return e.ed->setTea();
}
SetClassRom& RoomSheet(Env& e) {
  e.ed->OpenSetClassRom(0);
  return e.ed->setClassRom();
}

// A box of the class sheet, then 确定; the save's failure question is answered No.
EntryPoint ClassBox(std::string name, QLineEdit* (SetBan::*box)() const, QString refusal) {
  return {std::move(name), std::move(refusal), [box](Env& e, const QString& text) {
            SetBan& s = ClassSheet(e);
            Paste((s.*box)(), text);
            e.Snap();
            e.prompt.answers = {Answer::No};
            s.Button(QStringLiteral("Command1"))->click();
            EXPECT_TRUE(s.isVisible()) << "No keeps the sheet open";
          }};
}

// A box of a sheet or dialog, then its 确定, after which it stays open.
template <class W>
EntryPoint Box(std::string name, QString refusal, std::function<W&(Env&)> open, QLineEdit* (W::*box)() const,
               void (W::*ok)()) {
  return {std::move(name), std::move(refusal), [open, box, ok](Env& e, const QString& text) {
            W& w = open(e);
            Paste((w.*box)(), text);
            e.Snap();
            (w.*ok)();
            EXPECT_TRUE(w.isVisible()) << "stays open with the text";
            EXPECT_TRUE((w.*box)()->text().endsWith(text));
          }};
}

// The editors' dialog `get`, shown (after `prepare`).
template <class W>
std::function<W&(Env&)> Shown(W& (Editors::*get)(), std::function<void(W&)> prepare = {}) {
  return [get, prepare](Env& e) -> W& {
    W& w = (*e.ed.*get)();
    if (prepare) prepare(w);
    w.show();
    return w;
  };
}

// A box of the wizard's first page, then 下一步: the page stays.
template <class B>
EntryPoint WizardBox(std::string name, QString refusal, B* NewSystemForm::*box, const QString& before = {}) {
  return {std::move(name), std::move(refusal), [box, before](Env& e, const QString& text) {
            e.wizard = std::make_unique<NewSystemForm>(e.d, e.win.get());
            Paste(e.wizard.get()->*box, before + text);
            e.Snap();
            e.wizard->Command2->click();
            EXPECT_EQ(e.wizard->Page(), 0);
          }};
}
EntryPoint WizardGrade() {
  return {"WizardGradeName", QStringLiteral("年级名中有不能保存的字符！"), [](Env& e, const QString& text) {
            e.wizard = std::make_unique<NewSystemForm>(e.d, e.win.get());
            Paste(e.wizard->Text2[0], text);
            e.Snap();
            e.wizard->Command2->click();
            EXPECT_EQ(e.wizard->Page(), 0);
          }};
}

// 系统设置's boxes, then 确定: the dialog stays open.
EntryPoint SettingsBox(std::string name, QString refusal, QLineEdit* (SystemSet::*box)() const, QString lead) {
  return {std::move(name), std::move(refusal), [box, lead](Env& e, const QString& text) {
            SystemSet* s = SystemSet::Open(e.d, *e.win);
            Paste((s->*box)(), lead + text);
            e.Snap();
            s->Command1Click();
            EXPECT_TRUE(s->isVisible());
          }};
}

const QString kName = QStringLiteral("名字中有不能保存的字符！");

std::vector<EntryPoint> EntryPoints() {
  return {
      NameBox("NewTeacherBox", &Editors::newTeacher),
      NameBox("NewGroupBox", &Editors::newGp),
      NameBox("NewClassBox", &Editors::newBan),
      Rename("RenameClass", ClassSheet, [](Env& e) { e.ed->setBan().Button(QStringLiteral("Command15"))->click(); }),
      Rename("RenameTeacher", TeacherSheet, [](Env& e) { e.ed->setTea().Command6_Click(); }),
      Rename("RenameClassroom", RoomSheet, [](Env& e) { e.ed->setClassRom().Command6_Click(); }),
      ClassBox("ClassName", &SetBan::Text1, QStringLiteral("班名字修改失败！--") + kName),
      ClassBox("ClassShortName", &SetBan::Text2, QStringLiteral("班简称修改失败！--简称中有不能保存的字符！")),
      Box<SetTea>("TeacherPinyin", QStringLiteral("拼音码中有不能保存的字符！"), TeacherSheet, &SetTea::Text4,
                  &SetTea::Command2_Click),
      Box<SetLj>("GradeShortName", QStringLiteral("简称中有不能保存的字符！"),
                 [](Env& e) -> SetLj& {
                   e.ed->OpenSetLj(0);
                   return e.ed->setLj();
                 },
                 &SetLj::Text2, &SetLj::Command4_Click),
      Box<SetGroup>("GroupPinyin", QStringLiteral("拼音码中有不能保存的字符！"),
                    [](Env& e) -> SetGroup& {
                      e.ed->OpenSetGroup(0);
                      return e.ed->setGroup();
                    },
                    &SetGroup::Text4, &SetGroup::Command1_Click),
      Box<SetKCts>("MergedLessonSubject", QStringLiteral("课程名称中有不能保存的字符！"),
                   [](Env& e) -> SetKCts& {
                     e.ed->OpenSetKCts();
                     return e.ed->setKCts();
                   },
                   &SetKCts::Text1, &SetKCts::Command1_Click),
      {"ClassSubjectDialog", kName,
       [](Env& e, const QString& text) {
         SetKm& k = e.ed->setKm();
         k.TheSet.clear();
         k.show();
         Paste(k.Combo1(), text);
         e.Snap();
         k.Command1_Click();
         EXPECT_TRUE(k.isVisible());
       }},
      Box<SelectTea>("TeacherPicker", kName, Shown(&Editors::selectTea), &SelectTea::Text1,
                     &SelectTea::Command1_Click),
      Box<SelectGroup>("GroupPicker", kName, Shown(&Editors::selectGroup), &SelectGroup::Text1,
                       &SelectGroup::Command1_Click),
      Box<SetKeJs>("PeriodName", kName,
                   Shown<SetKeJs>(&Editors::setKeJs, [](SetKeJs& p) { p.JsStr = QStringLiteral("1|第1节|True|上午课|||"); }),
                   &SetKeJs::Text1, &SetKeJs::Command1_Click),
      SettingsBox("SettingsTimetableName", QStringLiteral("课表名字中有不能保存的字符！"), &SystemSet::Text3, {}),
      SettingsBox("SettingsLessonKinds", QStringLiteral("课的类型的名字中有不能保存的字符！"), &SystemSet::Text4,
                  QStringLiteral(",甲")),
      WizardBox("WizardTimetableName", QStringLiteral("课表名字中有不能保存的字符！"), &NewSystemForm::Text1),
      WizardBox("WizardSubjects", QStringLiteral("科目中有不能保存的字符！"), &NewSystemForm::Text5),
      WizardBox("WizardTeachers", QStringLiteral("教师名字中有不能保存的字符！"), &NewSystemForm::Text4,
                QStringLiteral("老师七")),
      WizardBox("WizardRooms", QStringLiteral("特殊教室中有不能保存的字符！"), &NewSystemForm::Text12),
      WizardGrade(),
  };
}

struct Pasted {
  std::string name;
  QString text;
};

const Pasted kUncarried[] = {{"U0001", QStringLiteral("甲") + QChar(0x0001)},
                             {"Nul", QStringLiteral("甲") + QChar(0x0000)},
                             {"UFFFF", QStringLiteral("甲") + QChar(0xFFFF)},
                             {"LoneSurrogate", QStringLiteral("甲") + QChar(0xD800)}};

void PrintTo(const EntryPoint& e, std::ostream* os) { *os << e.name; }
void PrintTo(const Pasted& p, std::ostream* os) { *os << p.name; }

using Case = std::tuple<EntryPoint, Pasted>;

class UncarriedText : public ::testing::TestWithParam<Case> {};

TEST_P(UncarriedText, IsRefusedWithItsReasonAndTheDocumentStaysSavable) {
  const auto& [entry, pasted] = GetParam();
  Env e;
  entry.run(e, pasted.text);
  const QStringList asked = test::Asked(e.prompt);
  ASSERT_FALSE(asked.isEmpty()) << "nothing told";
  EXPECT_TRUE(asked[0].contains(entry.refusal)) << asked[0].toStdString();
  EXPECT_EQ(test::Dump(e.d), e.before);
  QByteArray out;
  DocumentWriter w;
  EXPECT_TRUE(w.write(e.d, &out)) << w.errorString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, UncarriedText,
                         ::testing::Combine(::testing::ValuesIn(EntryPoints()), ::testing::ValuesIn(kUncarried)),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return std::get<0>(i.param).name + "_" + std::get<1>(i.param).name;
                         });

// Tab, U+007F, U+2028, a zero-width space and a bidi mark are carried: taken
// as before, and the document saves.
TEST(UncarriedText, CharactersTheDocumentCarriesAreTaken) {
  for (const char16_t c : {u'\t', u'\x7F', u'\u2028', u'\u200B', u'\u202E'}) {
    SCOPED_TRACE(static_cast<int>(c));
    Env e;
    const QString name = QStringLiteral("甲") + QChar(c) + QStringLiteral("乙");
    NewNameBox& b = e.ed->newTeacher();
    b.Load();
    b.show();
    Paste(b.Text1(), name);
    b.Command1_Click();
    EXPECT_TRUE(e.prompt.asked.empty());
    ASSERT_GE(b.NewTeaid, 0);
    EXPECT_EQ(e.d.Tea[static_cast<size_t>(b.NewTeaid)].Name, name);
    SystemSet* s = SystemSet::Open(e.d, *e.win);
    s->Text3()->setText(name);
    s->Command1Click();
    EXPECT_EQ(e.d.KbName, name);
    QByteArray out;
    DocumentWriter w;
    EXPECT_TRUE(w.write(e.d, &out)) << w.errorString().toStdString();
  }
}

}  // namespace
}  // namespace kb
