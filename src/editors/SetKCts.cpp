/*
 * Builds the big-class (合班课) editor, a window over HbSheet. The pickers for subject, teachers and
 * lesson cells are callbacks into shared editors, so the sheet asks for choices without owning any
 * window. Each command runs the same cycle: TakeEdits copies the name, class ticks and week choice
 * into the sheet, the command runs under a SheetFollower::Command, and ShowSheet redraws
 * everything from the sheet. Only 确定 and 取消 close the window, and 确定 stays open when the save is
 * refused.
 */
#include "editors/SetKCts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/SelectGroup.h"
#include "editors/SelectTea.h"
#include "editors/SetKm.h"
#include "editors/dialog_look.h"
#include "editors/selectTs.h"
#include "editors/sheet_look.h"
#include "mainwin/HelpForm.h"
#include "mainwin/screen_fit.h"

namespace kb {

namespace {
// A list whose mouse releases are reported after the list has handled them.
class ReleaseList : public QListWidget {
 public:
  // Items flow top to bottom and wrap into 150 by 20 pixel cells.
  ReleaseList(QWidget* parent, std::function<void()> released) : QListWidget(parent), released_(std::move(released)) {
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setGridSize(QSize(150, 20));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The base handler runs first, so the current item and check state have already changed when
    // the callback reads them.
    QListWidget::mouseReleaseEvent(e);
    released_();
  }

 private:
  std::function<void()> released_;
};
}  // namespace

SetKCts::SetKCts(Editors& ed, QWidget* parent) : QDialog(parent), ed_(ed), sheet_(ed.Doc()) {
  SetFixedDialogFlags(*this);
  setWindowTitle(QStringLiteral("设置大课（合班课）"));
  // Renames and deletes elsewhere reach the editor without losing what is ticked.
  sheet_.Follower().TakeEdits = [this] { TakeEdits(); };
  sheet_.Follower().ShowEdits = [this] { ShowSheet(); };
  // GpTxt is cleared before the picker runs and read back afterwards; ShowGs is set to 1 for this
  // use.
  sheet_.PickSubject = [this] {
    SelectGroup& pick = ed_.selectGroup();
    pick.GpTxt.clear();
    pick.ShowGs = 1;
    ed_.RunModal(pick);
    return pick.GpTxt;
  };
  // The picker starts from the given teacher text, with teaGs set to 0, and returns teaString as
  // it stands after the modal run.
  sheet_.PickTeachers = [this](const QString& given) {
    SelectTea& pick = ed_.selectTea();
    pick.teaString = given;
    pick.teaGs = 0;
    ed_.RunModal(pick);
    return pick.teaString;
  };
  // The shared selectTsHB grid gets the given cells and goORca "√" before Load; the title is set
  // after Load.
  sheet_.PickCells = [this](const QString& given) {
    selectTs& grid = ed_.selectTsHB();
    grid.TsString = given;
    grid.goORca = QStringLiteral("√");
    grid.Load();
    grid.setWindowTitle(QStringLiteral("请选择大课的上课时间"));
    ed_.RunModal(grid);
    return grid.TsString;
  };

  text1_ = new QLineEdit(this);
  QFont big(QStringLiteral("宋体"));
  big.setPointSize(12);
  big.setBold(true);
  text1_->setFont(big);
  text1_->setStyleSheet(QStringLiteral("color: blue"));
  list1_ = new ReleaseList(this, [this] { List1_Click(); });
  list2_ = new ReleaseList(this, [this] { List2_Click(); });
  text2_ = new ClickLineEdit(this);
  text2_->setReadOnly(true);
  connect(text2_, &ClickLineEdit::Clicked, this, &SetKCts::Text2_Click);
  label4_ = new QLabel(this);
  auto* weeks = new QGroupBox(this);
  auto* weekRow = new QHBoxLayout(weeks);
  // Option 0 is 全部 and option i is week i; ShowSheet and TakeEdits map option i to Week i - 1.
  const char16_t* captions[] = {u"全部", u"第1周", u"第2周", u"第3周", u"第4周"};
  for (size_t i = 0; i < options_.size(); ++i) {
    options_[i] = new QRadioButton(QString::fromUtf16(captions[i]), weeks);
    weekRow->addWidget(options_[i]);
  }
  weekRow->addStretch();

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("课程名称"), this), 0, 0);
  fields->addWidget(text1_, 0, 1);
  fields->addWidget(label4_, 0, 2);
  fields->addWidget(new QLabel(QStringLiteral("教师列表:"), this), 1, 0, Qt::AlignTop);
  fields->addWidget(list1_, 1, 1, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("班级列表:"), this), 2, 0, Qt::AlignTop);
  fields->addWidget(list2_, 2, 1, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("课表"), this), 3, 0);
  fields->addWidget(text2_, 3, 1, 1, 2);
  fields->addWidget(weeks, 4, 1, 1, 2);
  fields->setRowStretch(1, 1);
  fields->setRowStretch(2, 2);
  fields->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  const struct {
    const char16_t* caption;
    void (SetKCts::*click)();
  } defs[] = {{u"↑", &SetKCts::Command12_Click},   {u"↓", &SetKCts::Command11_Click},
              {u"新建", &SetKCts::Command13_Click}, {u"删除", &SetKCts::Command14_Click},
              {u"确定", &SetKCts::Command1_Click},  {u"取消", &SetKCts::Command2_Click},
              {u"帮助", &SetKCts::Command3_Click}};
  for (const auto& def : defs) {
    QPushButton* b = NewSheetButton(this, QString::fromUtf16(def.caption));
    connect(b, &QPushButton::clicked, this, def.click);
    buttons->addWidget(b);
  }
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(fields, 1);
  lay->addLayout(buttons);
  setFixedSize(560, 440);
  FitOnShow(*this);
}

void SetKCts::Open(bool modal) {
  // When RaiseIfOpen returns true, the sheet is not reloaded, so what is on screen is kept.
  if (Editors::RaiseIfOpen(*this)) return;
  sheet_.ShowHb();
  ShowSheet();
  // A non-modal sheet is centred over its parent before it is shown.
  if (!modal && parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  ed_.ShowSheet(*this, modal);
}

void SetKCts::ShowSheet() {
  label4_->setText(sheet_.Label4);
  text1_->setText(sheet_.Text1);
  list1_->clear();
  list1_->addItems(sheet_.List1);
  list2_->clear();
  for (const HbClassLine& l : sheet_.List2) {
    auto* item = new QListWidgetItem(l.Key, list2_);
    // Checkable but not selectable; the tick is the only state a click changes.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(l.Ticked ? Qt::Checked : Qt::Unchecked);
  }
  text2_->setText(sheet_.Text2);
  // Only Weeks() + 1 options are visible. For example, Weeks() = 2 shows 全部, 第1周 and 第2周; Week =
  // -1 checks 全部, and Week = 1 checks 第2周.
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    options_[static_cast<size_t>(i)]->setVisible(i <= sheet_.Weeks());
    options_[static_cast<size_t>(i)]->setChecked(i == sheet_.Week + 1);
  }
}

void SetKCts::TakeEdits() {
  sheet_.Text1 = text1_->text();
  // Ticks are copied only up to the shorter of the widget list and the sheet list.
  for (int r = 0; r < list2_->count() && r < static_cast<int>(sheet_.List2.size()); ++r)
    sheet_.List2[static_cast<size_t>(r)].Ticked = list2_->item(r)->checkState() == Qt::Checked;
  // If no option is checked, Week keeps its previous value.
  for (int i = 0; i < static_cast<int>(options_.size()); ++i)
    if (options_[static_cast<size_t>(i)]->isChecked()) sheet_.Week = i - 1;
}

// The follower scope closes before ShowSheet, so the redraw reflects the command and any follower
// updates it caused.
void SetKCts::Run(void (HbSheet::*command)()) {
  TakeEdits();
  {
    const SheetFollower::Command running(sheet_.Follower());
    (sheet_.*command)();
  }
  ShowSheet();
}

void SetKCts::Command11_Click() { Run(&HbSheet::Command11_Click); }
void SetKCts::Command12_Click() { Run(&HbSheet::Command12_Click); }
void SetKCts::Command13_Click() { Run(&HbSheet::Command13_Click); }
void SetKCts::Command14_Click() { Run(&HbSheet::Command14_Click); }
void SetKCts::List1_Click() { Run(&HbSheet::List1_Click); }
void SetKCts::List2_Click() { Run(&HbSheet::List2_Click); }
void SetKCts::Text2_Click() { Run(&HbSheet::Text2_Click); }

// The window stays open only when SaveHb fails and Refused is set. A failed save without Refused
// still accepts.
void SetKCts::Command1_Click() {
  TakeEdits();
  {
    const SheetFollower::Command running(sheet_.Follower());
    // A teacher chosen and deleted meanwhile was named: the editor stays.
    if (!sheet_.SaveHb() && sheet_.Refused) {
      ShowSheet();
      return;
    }
  }
  accept();
}

// Rejects without saving.
void SetKCts::Command2_Click() { reject(); }

void SetKCts::Command3_Click() { HelpForm::Pop(HbSheetHelp()); }

}  // namespace kb
