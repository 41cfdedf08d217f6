/*
 * Builds the subject and group window on RecordSheetWindow over GroupSheet. Two wrapping lists
 * show the sheet's List1 and List2. The 学科/组 radio buttons send the chosen kind through
 * Option1_Click. Both requirement boxes open the same selectTsSJ grid through EditTs. Each command
 * follows the base class's Run, while a resize recalculates how many columns each list fits.
 */
#include "editors/SetGroup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/SetKm.h"
#include "editors/selectTs.h"
#include "editors/sheet_look.h"
#include "mainwin/HelpForm.h"
#include "mainwin/screen_fit.h"
#include "platform/twips.h"

namespace kb {

namespace {
// Items flow top to bottom and wrap into columns. Each grid cell is columnWidth wide and 20 pixels
// high.
QListWidget* NewColumnsList(QWidget* parent, int columnWidth) {
  auto* list = new QListWidget(parent);
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  list->setGridSize(QSize(columnWidth, 20));
  return list;
}
}  // namespace

SetGroup::SetGroup(Editors& ed, QWidget* parent)
    : RecordSheetWindow(ed, parent, &GroupSheet::gp, &GroupSheet::ShowGp) {
  setWindowTitle(QStringLiteral("设置科目/组"));
  // Starting column widths are 2000 and 1000 twips; resizeEvent replaces them once the lists have
  // a real width.
  list1_ = NewColumnsList(this, TwipsToPx(2000));
  list2_ = NewColumnsList(this, TwipsToPx(1000));
  text1_ = NewNameField(this);
  km_ = new QRadioButton(QStringLiteral("学科"), this);
  group_ = new QRadioButton(QStringLiteral("组"), this);
  // clicked, not toggled, so the setChecked calls in ShowSheet never run Option1_Click.
  connect(km_, &QRadioButton::clicked, this, [this] { Option1_Click(true); });
  connect(group_, &QRadioButton::clicked, this, [this] { Option1_Click(false); });
  text4_ = new QLineEdit(this);
  text2_ = new ClickLineEdit(this);
  text3_ = new ClickLineEdit(this);
  text2_->setReadOnly(true);
  text3_->setReadOnly(true);
  connect(text2_, &ClickLineEdit::Clicked, this, &SetGroup::Text2_Click);
  connect(text3_, &ClickLineEdit::Clicked, this, &SetGroup::Text3_Click);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("组名："), this), 0, 0);
  fields->addWidget(text1_, 0, 1);
  auto* kind = new QHBoxLayout;
  kind->addWidget(km_);
  kind->addWidget(group_);
  fields->addLayout(kind, 0, 2);
  fields->addWidget(new QLabel(QStringLiteral("拼音码："), this), 0, 3);
  fields->addWidget(text4_, 0, 4);
  fields->addWidget(new QLabel(QStringLiteral("科目特殊要求："), this), 1, 0);
  fields->addWidget(text2_, 1, 1, 1, 4);
  fields->addWidget(new QLabel(QStringLiteral("教师特殊要求："), this), 2, 0);
  fields->addWidget(text3_, 2, 1, 1, 4);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(4, 1);
  // 改名 stays disabled: a name changed here would leave every reference behind.
  QHBoxLayout* buttons = ButtonRow<SetGroup>({{u"新建", &SetGroup::Command4_Click},
                                              {u"删除", &SetGroup::Command5_Click},
                                              {u"改名", nullptr},
                                              {u"↑", &SetGroup::Command7_Click},
                                              {u"↓", &SetGroup::Command8_Click},
                                              {u"确定", &SetGroup::Command1_Click},
                                              {u"取消", &SetGroup::Command2_Click},
                                              {u"帮助", &SetGroup::Command9_Click}},
                                             &rename_);
  LayOut({list1_, list2_}, fields, buttons);
  // The window may grow but not shrink below its starting 6660 by 5475 twips, and it starts 40
  // pixels wider than that.
  setMinimumSize(TwipsToPx(6660), TwipsToPx(5475));
  resize(TwipsToPx(6660) + 40, TwipsToPx(5475));
  FitOnShow(*this);
}

void SetGroup::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Columns as wide as the list allows: half as many teachers' columns as subjects'.
  const int w = std::max(1, list1_->width());
  // Adding half the divisor rounds the column count to the nearest whole number. For example, w =
  // 400 gives (466)/133 = 3 subject columns of 133 pixels and (433)/67 = 6 teacher columns of 66
  // pixels. At w = 100 both lists get one 100-pixel column.
  list1_->setGridSize(QSize(std::max(80, w / std::max(1, (w + 66) / 133)), 20));
  list2_->setGridSize(QSize(std::max(60, w / std::max(1, (w + 33) / 67)), 20));
}

void SetGroup::ShowSheet() {
  list1_->clear();
  list1_->addItems(sheet_.List1);
  list2_->clear();
  list2_->addItems(sheet_.List2);
  text1_->setText(sheet_.Text1);
  text4_->setText(sheet_.Text4);
  text2_->setText(sheet_.Text2);
  text3_->setText(sheet_.Text3);
  // Exactly one of the two radio buttons is checked, following IsKm.
  km_->setChecked(sheet_.IsKm);
  group_->setChecked(!sheet_.IsKm);
}

// Only the pinyin code and the two requirements are copied back; the name box is not read here.
void SetGroup::TakeEdits() {
  sheet_.Text4 = text4_->text();
  sheet_.Text2 = text2_->text();
  sheet_.Text3 = text3_->text();
}

void SetGroup::Command4_Click() { Run(&GroupSheet::Command4_Click); }
void SetGroup::Command5_Click() { Run(&GroupSheet::Command5_Click); }
void SetGroup::Command7_Click() { Run(&GroupSheet::Command7_Click); }
void SetGroup::Command8_Click() { Run(&GroupSheet::Command8_Click); }

void SetGroup::Option1_Click(bool isKm) {
  Run([isKm](GroupSheet& s) { s.Option1_Click(isKm); });
}

void SetGroup::Command1_Click() {
  Run(&GroupSheet::Command1_Click);
  // A pinyin code refused was told: the sheet stays with it.
  if (!sheet_.Refused) accept();
}

// Rejects without running any sheet command.
void SetGroup::Command2_Click() { reject(); }

void SetGroup::Command9_Click() { HelpForm::Pop(GroupSheetHelp()); }

// The two requirement boxes share one grid instance. The box's text goes in, and the grid's
// TsString comes back into the same box.
void SetGroup::EditTs(ClickLineEdit* box) {
  selectTs& grid = ed_.selectTsSJ();
  grid.TsString = box->text();
  grid.Load();
  ed_.RunModal(grid);
  box->setText(grid.TsString);
}

void SetGroup::Text2_Click() { EditTs(text2_); }
void SetGroup::Text3_Click() { EditTs(text3_); }

}  // namespace kb
