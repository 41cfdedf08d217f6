/*
 * Lays out the grade sheet and forwards each button to the matching GradeSheet command through the
 * Run of RecordSheetWindow. The base class is also given the sheet's lj member and ShowLj.
 * ShowSheet redraws the class list and both name boxes from the sheet's state. TakeEdits hands
 * back only the short name.
 */
#include "editors/SetLj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/dialog_look.h"
#include "editors/sheet_look.h"
#include "mainwin/Icons.h"
#include "mainwin/screen_fit.h"

namespace kb {

SetLj::SetLj(Editors& ed, QWidget* parent)
    : RecordSheetWindow(ed, parent, &GradeSheet::lj, &GradeSheet::ShowLj) {
  SetFixedDialogFlags(*this);
  setWindowTitle(QStringLiteral("设置年级"));
  list_ = NewReportList(this, {QStringLiteral("班"), QStringLiteral("班主任")});
  list_->setColumnWidth(0, 200);
  text1_ = NewNameField(this);
  text2_ = new QLineEdit(this);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("年级名称："), this), 0, 0);
  fields->addWidget(text1_, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("简称："), this), 1, 0);
  fields->addWidget(text2_, 1, 1);
  QHBoxLayout* buttons = ButtonRow<SetLj>({{u"↑", &SetLj::Command7_Click},
                                           {u"↓", &SetLj::Command8_Click},
                                           {u"新建", &SetLj::Command1_Click},
                                           {u"删除", &SetLj::Command2_Click},
                                           {u"改名", &SetLj::Command3_Click},
                                           {u"确定", &SetLj::Command4_Click},
                                           {u"取消", &SetLj::Command5_Click}});
  LayOut({list_}, fields, buttons);
  // The size is fixed at 480 by 360 before FitOnShow.
  setFixedSize(480, 360);
  FitOnShow(*this);
}

void SetLj::ShowSheet() {
  list_->clear();
  const QIcon icon(TreeImage(1));
  // Each class row shows the class and its head teacher, with the icon TreeImage(1).
  for (const GradeRow& r : sheet_.Rows) (new QTreeWidgetItem(list_, {r.Ban, r.BZR}))->setIcon(0, icon);
  text1_->setText(sheet_.Text1);
  text2_->setText(sheet_.Text2);
}

// Only the short name goes back to the sheet; the grade-name box is never read here.
void SetLj::TakeEdits() { sheet_.Text2 = text2_->text(); }

void SetLj::Command1_Click() { Run(&GradeSheet::Command1_Click); }
void SetLj::Command2_Click() { Run(&GradeSheet::Command2_Click); }
void SetLj::Command3_Click() { Run(&GradeSheet::Command3_Click); }
void SetLj::Command7_Click() { Run(&GradeSheet::Command7_Click); }
void SetLj::Command8_Click() { Run(&GradeSheet::Command8_Click); }

void SetLj::Command4_Click() {
  Run(&GradeSheet::Command4_Click);
  // A short name refused was told: the sheet stays with it.
  if (!sheet_.Refused) accept();
}

// Cancel only rejects the dialog; nothing typed is handed to the sheet.
void SetLj::Command5_Click() { reject(); }

}  // namespace kb
