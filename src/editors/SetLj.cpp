#include "editors/SetLj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/dialog_look.h"
#include "editors/sheet_look.h"
#include "mainwin/Icons.h"

namespace kb {

SetLj::SetLj(Editors& ed, QWidget* parent) : QDialog(parent), ed_(ed), sheet_(ed.Doc()) {
  SetFixedDialogFlags(*this);
  setWindowTitle(QStringLiteral("设置年级"));
  // Renames and deletes elsewhere reach the sheet without losing what is typed.
  sheet_.Follower().TakeEdits = [this] { sheet_.Text2 = text2_->text(); };
  sheet_.Follower().ShowEdits = [this] { ShowSheet(); };
  sheet_.AskText = [this](const QString& prompt, const QString& text) { return ed_.Input().Ask(prompt, text); };
  list_ = NewReportList(this, {QStringLiteral("班"), QStringLiteral("班主任")});
  list_->setColumnWidth(0, 200);
  text1_ = NewNameField(this);
  text2_ = new QLineEdit(this);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("年级名称："), this), 0, 0);
  fields->addWidget(text1_, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("简称："), this), 1, 0);
  fields->addWidget(text2_, 1, 1);
  auto* buttons = new QHBoxLayout;
  const struct {
    const char16_t* caption;
    void (SetLj::*click)();
  } defs[] = {{u"↑", &SetLj::Command7_Click},   {u"↓", &SetLj::Command8_Click},   {u"新建", &SetLj::Command1_Click},
              {u"删除", &SetLj::Command2_Click}, {u"改名", &SetLj::Command3_Click}, {u"确定", &SetLj::Command4_Click},
              {u"取消", &SetLj::Command5_Click}};
  for (const auto& def : defs) {
    QPushButton* b = NewSheetButton(this, QString::fromUtf16(def.caption));
    connect(b, &QPushButton::clicked, this, def.click);
    buttons->addWidget(b);
  }
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(list_, 1);
  lay->addLayout(fields);
  lay->addLayout(buttons);
  setFixedSize(480, 360);
}

void SetLj::Open(int index, bool modal) {
  if (Editors::RaiseIfOpen(*this)) return;
  if (index >= 0) sheet_.lj = index;
  sheet_.ShowLj();
  ShowSheet();
  ed_.ShowSheet(*this, modal);
}

void SetLj::ShowSheet() {
  list_->clear();
  const QIcon icon(TreeImage(1));
  for (const GradeRow& r : sheet_.Rows) (new QTreeWidgetItem(list_, {r.Ban, r.BZR}))->setIcon(0, icon);
  text1_->setText(sheet_.Text1);
  text2_->setText(sheet_.Text2);
}

void SetLj::Run(void (GradeSheet::*command)()) {
  sheet_.Text2 = text2_->text();
  {
    const SheetFollower::Command running(sheet_.Follower());
    (sheet_.*command)();
  }
  ShowSheet();
}

void SetLj::Command1_Click() { Run(&GradeSheet::Command1_Click); }
void SetLj::Command2_Click() { Run(&GradeSheet::Command2_Click); }
void SetLj::Command3_Click() { Run(&GradeSheet::Command3_Click); }
void SetLj::Command7_Click() { Run(&GradeSheet::Command7_Click); }
void SetLj::Command8_Click() { Run(&GradeSheet::Command8_Click); }

void SetLj::Command4_Click() {
  sheet_.Text2 = text2_->text();
  sheet_.Command4_Click();
  accept();
}

void SetLj::Command5_Click() { reject(); }

}  // namespace kb
