// The wizard's window, its navigation, the first page and the finish.
#include "settings/NewSystemForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "editors/dialog_look.h"
#include "files/file_messages.h"
#include "files/window/FileOption.h"
#include "mainwin/HelpForm.h"
#include "mainwin/screen_fit.h"
#include "model/tree_rebuild.h"
#include "settings/wizard_finish.h"
#include "settings/wizard_lessons.h"
#include "settings/wizard_schedule.h"
#include "settings/wizard_texts.h"

namespace kb {

namespace {

// Index of the fifth page, the save page. ShowStep refuses pages past it, and reaching it disables
// 下一步.
constexpr int kLastPage = 4;

QLabel* MakeLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A box for a number of at most four digits.
QLineEdit* MakeNumberBox(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  // Zero digits is accepted, so a box may be left empty while typing.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
  return e;
}

QPushButton* MakeButton(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  // Enter in a box must not press a button (取消 least of all).
  b->setAutoDefault(false);
  // Without this, a button could become the default and Enter in any box would press it.
  b->setDefault(false);
  return b;
}

}  // namespace

// The pages are added in step order, so a stack index is the page number that Page, ShowStep,
// WizardStepHead and WizardHelpText all use.
NewSystemForm::NewSystemForm(Document& d, QWidget* owner) : QDialog(owner), d_(d), owner_(owner) {
  SetFixedDialogFlags(*this);
  setObjectName(QStringLiteral("NewSystemForm"));
  setWindowTitle(QStringLiteral("新建一个系统"));
  setModal(true);
  // Command8_Click checks ShowHelp before calling it, so a caller may replace it or clear it.
  ShowHelp = &HelpForm::Pop;

  Picture1 = new QStackedWidget(this);
  Picture1->addWidget(BuildBasicPage());
  Picture1->addWidget(BuildSchedulePage());
  Picture1->addWidget(BuildLessonsPage());
  Picture1->addWidget(BuildTeachersPage());
  Picture1->addWidget(BuildSavePage());

  LabHead = MakeLabel(QString(), this);
  LabHead->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 255); }"));
  QFont headFont = LabHead->font();
  headFont.setBold(true);
  LabHead->setFont(headFont);
  Command1 = MakeButton(QStringLiteral("上一步"), this);
  Command2 = MakeButton(QStringLiteral("下一步"), this);
  Command3 = MakeButton(QStringLiteral("取消"), this);
  Command8 = MakeButton(QStringLiteral("帮助"), this);
  connect(Command1, &QPushButton::clicked, this, &NewSystemForm::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &NewSystemForm::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &NewSystemForm::Command3_Click);
  connect(Command8, &QPushButton::clicked, this, &NewSystemForm::Command8_Click);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(LabHead, 1);
  for (QPushButton* b : {Command1, Command2, Command3, Command8}) bottom->addWidget(b);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(Picture1, 1);
  lay->addLayout(bottom);
  setFixedSize(640, 500);

  // The boxes must hold their defaults before the first page is shown; ShowStep(0) then sets its
  // header.
  ShowPageTexts(FirstPageTexts::Defaults());
  ShowStep(0);
  if (owner) move(owner->frameGeometry().center() - rect().center());
  FitOnShow(*this);
}

void NewSystemForm::keyPressEvent(QKeyEvent* e) {
  // Only keys that PressFocusedButton does not take reach QDialog's own handling.
  if (!PressFocusedButton(*this, *e)) QDialog::keyPressEvent(e);
}

void NewSystemForm::Run(Document& d, QWidget* owner) {
  // The form lives on the stack; exec blocks until Finish accepts or 取消 rejects.
  NewSystemForm f(d, owner);
  f.exec();
}

// --- navigation ---

int NewSystemForm::Page() const { return Picture1->currentIndex(); }

void NewSystemForm::ShowStep(int page) {
  // Out-of-range pages are ignored, so Page()+1 and Page()-1 can never move past either end.
  if (page < 0 || page > kLastPage) return;
  Picture1->setCurrentIndex(page);
  SetStepHead(page);
  // On a small screen the pages share one scroll area: each opens at its top.
  ScrollToStart(*this);
}

void NewSystemForm::SetStepHead(int page) { LabHead->setText(WizardStepHead(page)); }

// Each case prepares the page after the one shown: page 0 sets up the schedule, 1 the lessons, 2
// the teachers, 3 the save summary.
bool NewSystemForm::CheckStep() {
  switch (Page()) {
    case 0: {
      FirstPageTexts t = PageTexts();
      const QString msg = kb::CheckStep(t, state_);
      // Whatever kb::CheckStep leaves in these three texts is written back into the boxes, even
      // when the page is refused.
      Text5->setPlainText(t.Text5);
      Text4->setPlainText(t.Text4);
      Text12->setText(t.Text12);
      if (!msg.isEmpty()) {
        d_.prompt().Message(msg);
        return false;
      }
      InitZxStep();
      return true;
    }
    case 1:
      SetKindFlags(state_);
      InitKsStep();
      return true;
    case 2:
      InitTeaStep();
      return true;
    case 3:
      InitSaveStep();
      return true;
    // The last page has no next page to prepare.
    default:
      Command2->setEnabled(false);
      return true;
  }
}

void NewSystemForm::UpdateCommand3() {
  // 下一步 is disabled only on the last page, so 取消 turns into 完成 there. Command3_Click tells Finish
  // from reject by this caption.
  Command3->setText(Command2->isEnabled() ? QStringLiteral("取消") : QStringLiteral("完成"));
}

void NewSystemForm::Command2_Click() {
  // Trace: on page 3, CheckStep fills the summary, ShowStep(4) runs, 下一步 is disabled and Command3
  // now reads 完成.
  if (!CheckStep()) return;
  if (Page() != kLastPage) ShowStep(Page() + 1);
  if (Page() != 0) Command1->setEnabled(true);
  if (Page() == kLastPage) Command2->setEnabled(false);
  UpdateCommand3();
}

void NewSystemForm::Command1_Click() {
  // Going back runs no check and keeps the working state. 下一步 is re-enabled because a page reached
  // by going back always has one after it.
  if (Page() != 0) ShowStep(Page() - 1);
  if (Page() == 0) Command1->setEnabled(false);
  Command2->setEnabled(true);
  UpdateCommand3();
}

void NewSystemForm::Command3_Click() {
  if (Command3->text() == QStringLiteral("完成")) {
    Finish();
  } else {
    reject();
  }
}

void NewSystemForm::Command8_Click() {
  if (ShowHelp) ShowHelp(WizardHelpText(Page()));
}

// --- page 1 ---

QWidget* NewSystemForm::BuildBasicPage() {
  auto* page = new QWidget;
  Text1 = new QLineEdit(page);
  Text5 = new QPlainTextEdit(page);
  Text4 = new QPlainTextEdit(page);
  for (QPlainTextEdit* e : {Text5, Text4}) {
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box instead of typing a tab character into it.
    e->setTabChangesFocus(true);
  }
  Text12 = new QLineEdit(page);

  auto* left = new QVBoxLayout;
  left->addWidget(MakeLabel(QStringLiteral("所有科目(用\",\"号或者回车分开)"), page));
  left->addWidget(Text5, 1);
  left->addWidget(MakeLabel(QStringLiteral("所有教师名字(用\",\"号或者回车分开)"), page));
  left->addWidget(Text4, 2);
  left->addWidget(MakeLabel(QStringLiteral("特殊教室"), page));
  left->addWidget(Text12);

  auto* grades = new QGridLayout;
  grades->addWidget(MakeLabel(QStringLiteral("年级名"), page), 0, 0);
  grades->addWidget(MakeLabel(QStringLiteral("班数"), page), 0, 1);
  // Text2[m] and Text3[m] form one grade row: its name and its class count.
  for (int m = 0; m < kWizardGradeRows; ++m) {
    Text2[static_cast<size_t>(m)] = new QLineEdit(page);
    Text3[static_cast<size_t>(m)] = MakeNumberBox(page);
    Text3[static_cast<size_t>(m)]->setFixedWidth(56);
    grades->addWidget(Text2[static_cast<size_t>(m)], m + 1, 0);
    grades->addWidget(Text3[static_cast<size_t>(m)], m + 1, 1);
  }
  Text6 = MakeNumberBox(page);
  Text8 = MakeNumberBox(page);
  Text7 = MakeNumberBox(page);
  auto* numbers = new QGridLayout;
  const std::array<std::pair<const char*, QLineEdit*>, 3> rows = {{{"日课时（含早晚自习）", Text6},
                                                                   {"上午课时（含早自习）", Text8},
                                                                   {"几周一个循环排课", Text7}}};
  for (int r = 0; r < 3; ++r) {
    numbers->addWidget(MakeLabel(QString::fromUtf8(rows[static_cast<size_t>(r)].first), page), r, 0);
    rows[static_cast<size_t>(r)].second->setFixedWidth(56);
    numbers->addWidget(rows[static_cast<size_t>(r)].second, r, 1);
  }
  auto* right = new QVBoxLayout;
  right->addLayout(grades);
  right->addSpacing(8);
  right->addLayout(numbers);
  right->addStretch(1);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(MakeLabel(QStringLiteral("课表名字："), page));
  nameRow->addWidget(Text1, 1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 3);
  columns->addSpacing(12);
  columns->addLayout(right, 2);
  auto* lay = new QVBoxLayout(page);
  lay->addLayout(nameRow);
  lay->addLayout(columns, 1);
  return page;
}

// ShowPageTexts and PageTexts mirror each other field for field; a box added to one must be added
// to the other too.
void NewSystemForm::ShowPageTexts(const FirstPageTexts& t) {
  Text1->setText(t.Text1);
  Text5->setPlainText(t.Text5);
  Text4->setPlainText(t.Text4);
  Text12->setText(t.Text12);
  for (size_t m = 0; m < Text2.size(); ++m) {
    Text2[m]->setText(t.Text2[m]);
    Text3[m]->setText(t.Text3[m]);
  }
  Text6->setText(t.Text6);
  Text8->setText(t.Text8);
  Text7->setText(t.Text7);
}

FirstPageTexts NewSystemForm::PageTexts() const {
  FirstPageTexts t;
  t.Text1 = Text1->text();
  t.Text5 = Text5->toPlainText();
  t.Text4 = Text4->toPlainText();
  t.Text12 = Text12->text();
  for (size_t m = 0; m < Text2.size(); ++m) {
    t.Text2[m] = Text2[m]->text();
    t.Text3[m] = Text3[m]->text();
  }
  t.Text6 = Text6->text();
  t.Text8 = Text8->text();
  t.Text7 = Text7->text();
  return t;
}

// --- page 5 and the finish ---

QWidget* NewSystemForm::BuildSavePage() {
  auto* page = new QWidget;
  Label15 = MakeLabel(QString(), page);
  Text13 = new QLineEdit(page);
  Command7 = MakeButton(QStringLiteral("..."), page);
  Command7->setFixedWidth(32);
  Text14 = new QPlainTextEdit(page);
  Text14->setReadOnly(true);
  Text14->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* place = new QHBoxLayout;
  place->addWidget(Text13, 1);
  place->addWidget(Command7);
  auto* lay = new QVBoxLayout(page);
  lay->addWidget(Label15);
  lay->addLayout(place);
  lay->addWidget(MakeLabel(QStringLiteral("以下是您提供的课表信息:"), page));
  lay->addWidget(Text14, 1);
  return page;
}

void NewSystemForm::InitSaveStep() {
  // The document always goes to the store: no place to choose.
  Text13->clear();
  Text13->setEnabled(false);
  // Carriage returns are dropped from the summary, so only "\n" separates its lines.
  Text14->setPlainText(MakeNewKbInfo(state_, d_.SchoolName).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  Label15->setText(QStringLiteral("将保存课表于互联网上"));
  Command7->setEnabled(false);
}

void NewSystemForm::Finish() {
  // 完成 saves the new document: one the store cannot take, or one there is
  // no memory to build, is refused here, the wizard left open on its page and
  // the held document as it was.
  Document fresh;
  // The new document is built into a separate object, so a refusal returns before accept() and
  // leaves d_ untouched.
  const QString refusal = MakeNewDocument(d_, state_, fresh);
  if (!refusal.isEmpty()) {
    d_.prompt().Message(refusal);
    return;
  }
  // The wizard is accepted before the document is put in place and saved, so the save's progress
  // shows over the owner rather than the wizard.
  accept();
  PutNewDocument(d_, fresh);
  // 完成 under "将保存课表于互联网上" is the user's word to save. A failed save
  // is said so, with its cause; the new document stays held for 保存.
  FileOption progress(owner_);
  bool saved = false;
  // An exception from the save counts as a failed save and is not passed on.
  try {
    saved = progress.SaveSystem(d_, d_.KbFileName);
  } catch (...) {
    saved = false;
  }
  if (!saved) {
    const QString cause = progress.errorString();
    // An empty cause gives MsgUnknownFailure alone; otherwise the cause follows it on a new line.
    d_.prompt().Message(cause.isEmpty() ? MsgUnknownFailure() : MsgUnknownFailure() + u'\n' + cause);
  }
  // The tree is rebuilt whether or not the save succeeded, since the new document is in place
  // either way.
  WriteTreeview1(d_);
}

}  // namespace kb
