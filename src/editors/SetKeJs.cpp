/*
 * Builds the period-row dialog and passes one row through the public JsStr. The first showing
 * after each close parses JsStr into the controls, and four fields that have no control are kept
 * aside unchanged. 确定 checks the name, writes all seven fields back into JsStr and accepts. done
 * clears the loaded flag, so the next showing reads JsStr again. A caller sets JsStr before
 * showing the dialog and reads it after an accepted close.
 */
#include "editors/SetKeJs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editors/dialog_look.h"
#include "editors/js_str.h"
#include "mainwin/screen_fit.h"
#include "model/storable_text.h"

namespace kb {

SetKeJs::SetKeJs(Document& d, QWidget* parent) : QDialog(parent), d_(d) {
  SetFixedDialogFlags(*this);
  setWindowTitle(QStringLiteral("设置课性质"));
  text1_ = new QLineEdit(this);
  QFont f = text1_->font();
  f.setPointSize(12);
  f.setBold(true);
  text1_->setFont(f);
  QPalette pal = text1_->palette();
  pal.setColor(QPalette::Text, Qt::blue);
  text1_->setPalette(pal);
  check1_ = new QCheckBox(QStringLiteral("连堂标志"), this);
  option1_[0] = new QRadioButton(QStringLiteral("上午课"), this);
  option1_[1] = new QRadioButton(QStringLiteral("下午课"), this);
  auto* group = new QButtonGroup(this);
  group->addButton(option1_[0]);
  group->addButton(option1_[1]);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  connect(ok, &QPushButton::clicked, this, &SetKeJs::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &SetKeJs::Command2_Click);

  auto* name = new QHBoxLayout;
  name->addWidget(new QLabel(QStringLiteral("名称："), this));
  name->addWidget(text1_, 1);
  auto* half = new QHBoxLayout;
  half->addWidget(option1_[0]);
  half->addWidget(option1_[1]);
  half->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(name);
  lay->addWidget(check1_);
  lay->addLayout(half);
  lay->addLayout(buttons);
  lay->setSizeConstraint(QLayout::SetFixedSize);
  FitOnShow(*this);
  // The minimum width is set after FitOnShow and works with the fixed size constraint, so the
  // layout grows to fit the name box.
  text1_->setMinimumWidth(200);
}

// The number, start, end and spare fields are stored in members only so that 确定 can write them
// back exactly as they were read.
void SetKeJs::ReadJsStr() {
  const JsFields f = kb::ReadJsStr(JsStr);
  number_ = f.number;
  start_ = f.start;
  end_ = f.end;
  spare_ = f.spare;
  text1_->setText(f.name);
  check1_->setChecked(f.lt);
  // Any row that is not a morning row checks 下午课, so after loading exactly one of the two buttons
  // is checked.
  option1_[f.morning ? 0 : 1]->setChecked(true);
  loaded_ = true;
}

void SetKeJs::Command1_Click() {
  if (!ValidPeriodName(text1_->text())) {
    // The row travels "|"-joined; a bar in the name would shift every later field.
    d_.prompt().Message(QStringLiteral("名字中不能有“|”！"));
    return;
  }
  // A true result means the name was refused and the user was already told, so the dialog stays
  // open and JsStr keeps its input.
  if (TellUncarried(d_.prompt(), text1_->text(), QStringLiteral("名字"))) return;
  JsFields f;
  f.number = number_;
  f.name = text1_->text();
  f.lt = check1_->isChecked();
  f.morning = option1_[0]->isChecked();
  f.start = start_;
  f.end = end_;
  f.spare = spare_;
  JsStr = WriteJsStr(f);
  accept();
}

void SetKeJs::Command2_Click() { reject(); }

void SetKeJs::showEvent(QShowEvent* e) {
  // Without this guard, showing the window again before it closes would reload JsStr and throw
  // away what was typed.
  if (!loaded_) ReadJsStr();
  QDialog::showEvent(e);
}

void SetKeJs::done(int r) {
  loaded_ = false;
  QDialog::done(r);
}

}  // namespace kb
