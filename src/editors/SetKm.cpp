/*
 * ClickLineEdit emits Clicked when the left button is released. SetKm uses two of them to open the
 * teacher picker and the requirement grid modally through Editors, copying the box text in and the
 * picker's result back. At each showing, Load rebuilds one count row per lesson kind and fills
 * every box from the fields that KmsetFields reads out of TheSet. 確定 trims and checks the input,
 * may add a new subject group, and rebuilds TheSet with BuildKmset. done resets EditTea and the
 * loaded flag for the next caller.
 */
#include "editors/SetKm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/SelectTea.h"
#include "editors/dialog_look.h"
#include "editors/selectTs.h"
#include "editors/set_km_fields.h"
#include "mainwin/screen_fit.h"
#include "model/subject_group_ops.h"
#include "platform/trim.h"

namespace kb {

void ClickLineEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // The base handler runs first, so the cursor is already placed when listeners react; releases of
  // other buttons emit nothing.
  if (e->button() == Qt::LeftButton) emit Clicked();
}

SetKm::SetKm(Editors& ed, QWidget* parent) : QDialog(parent), ed_(ed) {
  SetFixedDialogFlags(*this);
  setWindowTitle(QStringLiteral("科目设置"));
  label1_ = new QLabel(this);
  label1_->setTextFormat(Qt::PlainText);
  QFont big = label1_->font();
  big.setBold(true);
  label1_->setFont(big);
  combo1_ = new QComboBox(this);
  combo1_->setEditable(true);
  combo1_->setInsertPolicy(QComboBox::NoInsert);
  text2_ = new ClickLineEdit(this);
  combo3_ = new QComboBox(this);
  combo3_->setEditable(true);
  combo3_->setInsertPolicy(QComboBox::NoInsert);
  text1_ = new ClickLineEdit(this);
  connect(text2_, &ClickLineEdit::Clicked, this, &SetKm::Text2_Click);
  connect(text1_, &ClickLineEdit::Clicked, this, &SetKm::Text1_Click);

  frame1_ = new QGroupBox(this);
  kinds_ = new QGridLayout(frame1_);
  kinds_->setVerticalSpacing(8);  // rows 480 twips apart

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  // With auto-default off on both buttons, pressing Enter in a box does not press 确定 or 取消.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &SetKm::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &SetKm::Command2_Click);

  auto* form = new QGridLayout;
  const QString captions[] = {QStringLiteral("科目："), QStringLiteral("教师："), QStringLiteral("教室："),
                              QStringLiteral("特殊情况：")};
  QWidget* boxes[] = {combo1_, text2_, combo3_, text1_};
  for (int i = 0; i < 4; ++i) {
    form->addWidget(new QLabel(captions[i], this), i, 0);
    form->addWidget(boxes[i], i, 1);
  }
  form->setColumnMinimumWidth(1, 180);
  auto* top = new QHBoxLayout;
  top->addLayout(form, 1);
  top->addWidget(frame1_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(label1_);
  lay->addLayout(top);
  lay->addLayout(buttons);
  lay->setSizeConstraint(QLayout::SetFixedSize);
  FitOnShow(*this);
}

// The number of lesson kinds can change between openings, so the old labels, boxes and layout
// items are all deleted before the rows are rebuilt. Row 0 is the 课时 header and kind k goes in row
// k+1. Kind 0 is always captioned 正课, whatever KeXZ[0] holds.
void SetKm::BuildKindRows() {
  const Document& d = ed_.Doc();
  for (QLabel* l : label6_) delete l;
  for (QComboBox* c : combo2_) delete c;
  label6_.clear();
  combo2_.clear();
  while (QLayoutItem* item = kinds_->takeAt(0)) delete item;
  kinds_->addWidget(new QLabel(QStringLiteral("课时"), frame1_), 0, 1);
  const QStringList choices = CountChoices(d.WeekNum);
  for (int k = 0; k < static_cast<int>(d.KeXZ.size()); ++k) {
    auto* label = new QLabel(k == 0 ? QStringLiteral("正课") : d.KeXZ[k], frame1_);
    label->setTextFormat(Qt::PlainText);
    auto* box = new QComboBox(frame1_);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(choices);
    // The drop-down offers the CountChoices list for WeekNum, but any whole number from 0 to 32767
    // can still be typed in.
    box->setValidator(new QIntValidator(0, 32767, box));
    box->setMinimumWidth(70);
    kinds_->addWidget(label, k + 1, 0);
    kinds_->addWidget(box, k + 1, 1);
    label6_.push_back(label);
    combo2_.push_back(box);
  }
}

void SetKm::Load() {
  const Document& d = ed_.Doc();
  frame1_->setTitle(QString::number(d.WeekNum) + QStringLiteral("周总课时数(节)"));
  const QStringList f = KmsetFields(d, TheSet);
  // The rows must exist before the boxes are filled. With 3 kinds, f[6], f[7] and f[8] fill the
  // count boxes, and f.value gives an empty string where TheSet holds fewer fields.
  BuildKindRows();
  combo1_->clear();
  for (const GpRec& g : d.Gp)
    if (g.IsKm && !g.Name.isEmpty()) combo1_->addItem(g.Name);
  combo3_->clear();
  for (const JsRec& j : d.Js)
    if (!j.Name.isEmpty()) combo3_->addItem(j.Name);
  label1_->setText(KmsetClassKey(d, f));
  combo1_->setEditText(f[2]);
  text2_->setText(f[3]);
  combo3_->setEditText(f[4]);
  text1_->setText(f[5]);
  for (int k = 0; k < KindRows(); ++k) combo2_[static_cast<size_t>(k)]->setEditText(f.value(6 + k));
  // With EditTea 1 the box is disabled and Text2_Click also returns at once, so the picker cannot
  // open.
  text2_->setEnabled(EditTea != 1);
  loaded_ = true;
}

void SetKm::Text2_Click() {
  if (EditTea == 1) return;
  SelectTea& pick = ed_.selectTea();
  pick.teaString = text2_->text();
  pick.teaGs = 1;
  ed_.RunModal(pick);
  text2_->setText(pick.teaString);
}

void SetKm::Text1_Click() {
  selectTs& grid = ed_.selectTsSJ();
  grid.TsString = text1_->text();
  ed_.RunModal(grid);
  text1_->setText(grid.TsString);
}

void SetKm::Command1_Click() {
  Document& d = ed_.Doc();
  KmInput in;
  // The subject is a name: stray spaces would make a second subject of it.
  in.subject = TrimSpaces(combo1_->currentText());
  // A blank subject skips every check: TheSet becomes empty and the dialog closes as accepted.
  if (in.subject.isEmpty()) {
    TheSet.clear();
    accept();
    return;
  }
  in.teacher = TrimSpaces(text2_->text());
  in.room = combo3_->currentText();
  in.ts = text1_->text();
  for (QComboBox* c : combo2_) in.counts << c->currentText();
  QString refused = CheckKmInput(in);
  // The teacher is checked only after CheckKmInput passes, so at most one message is shown and the
  // dialog stays open.
  if (refused.isEmpty()) refused = CheckKmTeacher(d, in.teacher);
  if (!refused.isEmpty()) {
    d.prompt().Message(refused);
    return;
  }
  // The search is exact and case-sensitive, so a subject that differs from a listed one only in
  // letter case is added as a new group.
  if (combo1_->findText(in.subject, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    AddGp(d, in.subject, QString(), 0, true);
  // km supplies field [1] of the built text. The caller sets it; this dialog never changes it.
  TheSet = BuildKmset(in, km);
  accept();
}

void SetKm::Command2_Click() { reject(); }

void SetKm::showEvent(QShowEvent* e) {
  // Without this guard, a second showing while the dialog is still open would reload TheSet over
  // the edits.
  if (!loaded_) Load();
  QDialog::showEvent(e);
}

void SetKm::done(int r) {
  // The read-only teacher box is the teacher sheet's; the next caller gets an editable one.
  EditTea = 0;
  loaded_ = false;
  QDialog::done(r);
}

}  // namespace kb
