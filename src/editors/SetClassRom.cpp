/*
 * Builds the classroom window on RecordSheetWindow, giving it RoomSheet's Crom member and ShowJs.
 * ShowSheet writes the sheet's rows and fields into the widgets. TakeEdits copies back only the
 * requirement and capacity boxes. Each button forwards to Run with the matching RoomSheet command.
 * 确定 closes the window only when the sheet's Command1_Click returns true.
 */
#include "editors/SetClassRom.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/SetKm.h"
#include "editors/dialog_look.h"
#include "editors/selectTs.h"
#include "editors/sheet_look.h"
#include "mainwin/Icons.h"
#include "mainwin/screen_fit.h"

namespace kb {

SetClassRom::SetClassRom(Editors& ed, QWidget* parent)
    : RecordSheetWindow(ed, parent, &RoomSheet::Crom, &RoomSheet::ShowJs) {
  SetFixedDialogFlags(*this);
  setWindowTitle(QStringLiteral("设置教室"));
  list_ = NewReportList(this, {QStringLiteral("科目"), QStringLiteral("教师")});
  list_->setColumnWidth(0, 220);
  text1_ = NewNameField(this);
  text3_ = new QLineEdit(this);
  // Read-only: the requirement text changes only through the grid opened by a click.
  text2_ = new ClickLineEdit(this);
  text2_->setReadOnly(true);
  connect(text2_, &ClickLineEdit::Clicked, this, &SetClassRom::Text2_Click);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("教室名："), this), 0, 0);
  fields->addWidget(text1_, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("能同时上课的班数(0表示不限制)："), this), 1, 0);
  fields->addWidget(text3_, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("特殊情况："), this), 2, 0);
  fields->addWidget(text2_, 2, 1);
  QHBoxLayout* buttons = ButtonRow<SetClassRom>({{u"↑", &SetClassRom::Command12_Click},
                                                 {u"↓", &SetClassRom::Command11_Click},
                                                 {u"新建", &SetClassRom::Command4_Click},
                                                 {u"删除", &SetClassRom::Command5_Click},
                                                 {u"改名", &SetClassRom::Command6_Click},
                                                 {u"确定", &SetClassRom::Command1_Click},
                                                 {u"取消", &SetClassRom::Command2_Click}});
  LayOut({list_}, fields, buttons);
  setFixedSize(520, 400);
  FitOnShow(*this);
}

void SetClassRom::ShowSheet() {
  list_->clear();
  const QIcon icon(TreeImage(1));
  // The list is rebuilt from sheet rows on each show, one subject and teacher per row, each with
  // the same icon.
  for (const RoomRow& r : sheet_.Rows) (new QTreeWidgetItem(list_, {r.Km, r.Tea}))->setIcon(0, icon);
  text1_->setText(sheet_.Text1);
  text2_->setText(sheet_.Text2);
  text3_->setText(sheet_.Text3);
}

void SetClassRom::TakeEdits() {
  sheet_.Text2 = text2_->text();
  sheet_.Text3 = text3_->text();
}

void SetClassRom::Command4_Click() { Run(&RoomSheet::Command4_Click); }
void SetClassRom::Command5_Click() { Run(&RoomSheet::Command5_Click); }
void SetClassRom::Command6_Click() { Run(&RoomSheet::Command6_Click); }
void SetClassRom::Command11_Click() { Run(&RoomSheet::Command11_Click); }
void SetClassRom::Command12_Click() { Run(&RoomSheet::Command12_Click); }

void SetClassRom::Command1_Click() {
  // A refused capacity keeps the sheet open with the fields as typed.
  bool close = false;
  // The lambda form lets Run return the bool result of RoomSheet::Command1_Click.
  Run([&close](RoomSheet& s) { close = s.Command1_Click(); });
  if (close) accept();
}

// Rejects without running any sheet command.
void SetClassRom::Command2_Click() { reject(); }

// The shared grid from selectTsSJ is loaded from the box's current text. Its result is written
// only into the box; the sheet receives it at the next TakeEdits.
void SetClassRom::Text2_Click() {
  selectTs& grid = ed_.selectTsSJ();
  grid.TsString = text2_->text();
  grid.Load();
  ed_.RunModal(grid);
  text2_->setText(grid.TsString);
}

}  // namespace kb
