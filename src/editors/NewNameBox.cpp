/*
 * Builds one of three name-entry layouts, picked by the kind given at construction, around a
 * shared name field and a 创建 button. Load refills the fields; showEvent calls it only while
 * loaded_ is clear, and done clears that flag so the next showing loads again. Command1_Click
 * trims the typed names, passes them with the grade text to CreateNames, shows any message that
 * comes back and accepts the dialog when the outcome says to close. Enter in the name field runs
 * the same command through an event filter.
 */
#include "editors/NewNameBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editors/dialog_look.h"
#include "mainwin/screen_fit.h"
#include "platform/trim.h"

namespace kb {

namespace {
// Plain text, so names holding markup characters are shown literally.
QLabel* Plain(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}
}  // namespace

NewNameBox::NewNameBox(Document& d, NameKind kind, QWidget* parent) : QDialog(parent), d_(d), kind_(kind) {
  SetFixedDialogFlags(*this);
  text1_ = new QLineEdit(this);
  // The filter turns Enter in this field into 创建.
  text1_->installEventFilter(this);
  text1_->setMinimumWidth(260);
  auto* create = new QPushButton(QStringLiteral("创建"), this);
  // Not auto-default, so the name field's filter alone decides what Enter does.
  create->setAutoDefault(false);
  connect(create, &QPushButton::clicked, this, &NewNameBox::Command1_Click);

  auto* lay = new QVBoxLayout(this);
  switch (kind_) {
    case NameKind::Ban: {
      setWindowTitle(QStringLiteral("新建班"));
      combo1_ = new QComboBox(this);
      // Editable, so a grade can be typed as well as picked; its current text is what 创建 passes
      // on.
      combo1_->setEditable(true);
      auto* grid = new QGridLayout;
      grid->addWidget(Plain(QStringLiteral("新班所在的年级："), this), 0, 0);
      grid->addWidget(combo1_, 0, 1);
      grid->addWidget(Plain(QStringLiteral("新班的名称："), this), 1, 0);
      grid->addWidget(text1_, 1, 1);
      lay->addLayout(grid);
      lay->addWidget(Plain(QStringLiteral("注：多个班之间用“|”分开"), this));
      break;
    }
    case NameKind::Gp: {
      setWindowTitle(QStringLiteral("新建教研组"));
      lay->addWidget(Plain(QStringLiteral("新组/科目的名字(多个名字间用“|”分开)："), this));
      lay->addWidget(text1_);
      // The box makes teacher groups only: the choice is shown, not offered.
      auto* km = new QRadioButton(QStringLiteral("学科"), this);
      auto* gp = new QRadioButton(QStringLiteral("组"), this);
      auto* group = new QButtonGroup(this);
      group->addButton(km);
      group->addButton(gp);
      gp->setChecked(true);
      km->setEnabled(false);
      gp->setEnabled(false);
      auto* row = new QHBoxLayout;
      row->addWidget(km);
      row->addWidget(gp);
      row->addStretch();
      lay->addLayout(row);
      break;
    }
    case NameKind::Teacher:
      setWindowTitle(QStringLiteral("新增一个教师"));
      lay->addWidget(Plain(QStringLiteral("新教师的名字(多个名字间用“|”分开)："), this));
      lay->addWidget(text1_);
      break;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(create);
  lay->addLayout(buttons);
  // A fixed size constraint keeps the dialog at its layout's size hint and stops resizing.
  lay->setSizeConstraint(QLayout::SetFixedSize);
  FitOnShow(*this);
}

void NewNameBox::Load() {
  text1_->clear();
  // Only the Ban kind has a grade box.
  if (combo1_) {
    combo1_->clear();
    // Grades with empty names are left out; the edit text is then set to ljStr, which need not
    // match a listed grade.
    for (const LjRec& l : d_.Lj)
      if (!l.Name.isEmpty()) combo1_->addItem(l.Name);
    combo1_->setEditText(ljStr);
  }
  loaded_ = true;
}

void NewNameBox::Command1_Click() {
  const QString text = TrimSpaces(text1_->text());
  // The trimmed text is written back, so the field shows what was submitted.
  text1_->setText(text);
  // Ban reports into NewBanid and Teacher into NewTeaid; Gp passes null, so no index comes back.
  int* result = kind_ == NameKind::Ban ? &NewBanid : kind_ == NameKind::Teacher ? &NewTeaid : nullptr;
  const NameEntryOutcome o = CreateNames(d_, kind_, combo1_ ? combo1_->currentText() : QString(), text, result);
  if (!o.message.isEmpty()) d_.prompt().Message(o.message);
  // The box stays open with its text when the outcome does not ask to close.
  if (o.close) accept();
}

bool NewNameBox::eventFilter(QObject* o, QEvent* e) {
  if (o == text1_ && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Both the main Return key and the keypad Enter key count.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Command1_Click();
      return true;  // swallowed
    }
  }
  return QDialog::eventFilter(o, e);
}

void NewNameBox::showEvent(QShowEvent* e) {
  if (!loaded_) Load();
  QDialog::showEvent(e);
}

void NewNameBox::done(int r) {
  // Cleared for accept, reject and the replace handler alike, so the next showing reloads.
  loaded_ = false;
  QDialog::done(r);
}

}  // namespace kb
