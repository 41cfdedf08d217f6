/*
 * Lays out the teacher sheet and links TeaSheet's callbacks to the shared pickers in Editors, so
 * the sheet can ask for subjects, subject settings, new teachers and text without knowing the
 * dialogs. Most commands go through Run: TakeEdits copies the controls into the sheet, the command
 * runs while a SheetFollower::Command guard is alive, and ShowSheet redraws from the sheet's
 * state. The follower's TakeEdits and ShowEdits callbacks let renames and deletes made elsewhere
 * take the same route. 确定 saves through SaveTea and keeps the window open when the sheet reports
 * the save as refused.
 */
#include "editors/SetTea.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/NewNameBox.h"
#include "editors/SelectGroup.h"
#include "editors/SelectKM4.h"
#include "editors/SelectTsTea.h"
#include "editors/SetKm.h"
#include "mainwin/Icons.h"
#include "mainwin/screen_fit.h"

namespace kb {

SetTea::SetTea(Editors& ed, QWidget* parent) : QDialog(parent), ed_(ed), sheet_(ed.Doc()) {
  setWindowTitle(QStringLiteral("教师属性"));
  // The current text goes into Sstr, and whatever the picker leaves there is returned, including
  // the unchanged input if nothing was picked.
  sheet_.ChooseKm = [this](const QString& sstr) {
    SelectKM4& c = ed_.selectKM4();
    c.Sstr = sstr;
    ed_.RunModal(c);
    return c.Sstr;
  };
  // EditTea 1 makes SetKm's teacher box read-only for this one opening; SetKm's done sets it back
  // to 0.
  sheet_.EditKmset = [this](const QString& theSet) {
    SetKm& k = ed_.setKm();
    k.TheSet = theSet;
    k.EditTea = 1;
    ed_.RunModal(k);
    return k.TheSet;
  };
  sheet_.NewTeachers = [this] {
    NewNameBox& box = ed_.newTeacher();
    // NewTeaid is set to -1 before the box runs, so -1 comes back unless the box stores another
    // value.
    box.NewTeaid = -1;
    box.setModal(true);
    box.Load();
    ed_.RunModal(box);
    return box.NewTeaid;
  };
  sheet_.AskText = [this](const QString& prompt, const QString& text) { return ed_.Input().Ask(prompt, text); };
  sheet_.SelectNode = [this](const QString& name) { ed_.SelectTreeNode(name, QStringLiteral("Ste")); };
  // Renames and deletes elsewhere reach the sheet without losing what is typed.
  sheet_.Follower().TakeEdits = [this] { TakeEdits(); };
  sheet_.Follower().ShowEdits = [this] { ShowSheet(); };

  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));
  connect(list_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { menu_->popup(list_->viewport()->mapToGlobal(p)); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Menu_R_Edit_Click(); });
  menu_ = new QMenu(this);
  // 增加 in the menu runs Command1_Click, the same handler as the 任课情况 button.
  connect(menu_->addAction(QStringLiteral("增加")), &QAction::triggered, this, &SetTea::Command1_Click);
  connect(menu_->addAction(QStringLiteral("删除")), &QAction::triggered, this, &SetTea::Menu_R_Del_Click);
  connect(menu_->addAction(QStringLiteral("编辑")), &QAction::triggered, this, &SetTea::Menu_R_Edit_Click);

  text1_ = new QLineEdit(this);
  text1_->setReadOnly(true);  // renaming goes through 改名
  QFont big = text1_->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 3);
  text1_->setFont(big);
  text1_->setStyleSheet(QStringLiteral("color: blue"));
  text4_ = new QLineEdit(this);
  text2_ = new ClickLineEdit(this);
  // The group and requirement boxes are read-only and change only through the pickers opened by a
  // click.
  text2_->setReadOnly(true);
  text3_ = new ClickLineEdit(this);
  text3_->setReadOnly(true);
  connect(text2_, &ClickLineEdit::Clicked, this, &SetTea::Text2_Click);
  connect(text3_, &ClickLineEdit::Clicked, this, &SetTea::Text3_Click);
  male_ = new QRadioButton(QStringLiteral("男"), this);
  female_ = new QRadioButton(QStringLiteral("女"), this);
  auto* sexes = new QButtonGroup(this);
  sexes->addButton(male_);
  sexes->addButton(female_);
  connect(male_, &QRadioButton::clicked, this, &SetTea::ShowSexPicture);
  connect(female_, &QRadioButton::clicked, this, &SetTea::ShowSexPicture);
  image_ = new QLabel(this);
  image_->setFixedSize(36, 36);
  label4_ = new QLabel(this);
  label4_->setTextFormat(Qt::PlainText);
  label4_->setWordWrap(true);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("姓名："), this), 0, 0);
  fields->addWidget(text1_, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("拼音码："), this), 0, 2);
  fields->addWidget(text4_, 0, 3);
  auto* sex = new QHBoxLayout;
  sex->addWidget(image_);
  sex->addWidget(male_);
  sex->addWidget(female_);
  fields->addLayout(sex, 0, 4);
  fields->addWidget(new QLabel(QStringLiteral("所属组："), this), 1, 0);
  fields->addWidget(text2_, 1, 1, 1, 4);
  fields->addWidget(new QLabel(QStringLiteral("特殊情况："), this), 2, 0);
  fields->addWidget(text3_, 2, 1, 1, 4);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(3, 1);

  auto* buttons = new QHBoxLayout;
  const struct {
    const char16_t* caption;
    void (SetTea::*click)();
  } defs[] = {{u"任课情况", &SetTea::Command1_Click}, {u"↑", &SetTea::Command7_Click},
              {u"↓", &SetTea::Command8_Click},       {u"新建", &SetTea::Command4_Click},
              {u"删除", &SetTea::Command5_Click},    {u"改名", &SetTea::Command6_Click},
              {u"确定", &SetTea::Command2_Click},    {u"取消", &SetTea::Command3_Click}};
  for (const auto& def : defs) {
    auto* b = new QPushButton(QString::fromUtf16(def.caption), this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, def.click);
    buttons->addWidget(b);
  }
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(list_, 1);
  lay->addWidget(label4_);
  lay->addLayout(fields);
  lay->addLayout(buttons);
  resize(640, 440);
  FitOnShow(*this);
}

void SetTea::Open(int index, bool modal) {
  if (modal && isVisible() && !isModal()) {
    // Asked for modally (by a grid, which redraws once the sheet closes)
    // while open modeless: the teacher shown is stored first, as the class
    // sheet does.
    TakeEdits();
    const SheetFollower::Command running(sheet_.Follower());
    if (!sheet_.SaveTea() && sheet_.Refused) {
      ShowSheet();
      return;
    }
    hide();
  } else if (Editors::RaiseIfOpen(*this)) {
    return;
  }
  // A negative index keeps sheet_.tea from the last use; sheet_.Open then loads that teacher.
  if (index >= 0) sheet_.tea = index;
  sheet_.Open();
  // The lesson kinds may have changed since the last opening.
  QStringList heads{QStringLiteral("科目"), QStringLiteral("班级")};
  heads << ed_.Doc().KeXZ;
  list_->setHeaderLabels(heads);
  ShowSheet();
  ed_.ShowSheet(*this, modal);
}

void SetTea::ShowSheet() {
  list_->clear();
  for (const TeaRow& r : sheet_.Rows) {
    QStringList cells{r.Km, r.BanKey};
    for (int n : r.Ks) cells << QString::number(n);
    new QTreeWidgetItem(list_, cells);
  }
  // Selected can be -1 or point past the rows after a delete; in both cases no row is made
  // current.
  if (sheet_.Selected >= 0 && sheet_.Selected < list_->topLevelItemCount())
    list_->setCurrentItem(list_->topLevelItem(sheet_.Selected));
  text1_->setText(sheet_.Text1);
  text4_->setText(sheet_.Text4);
  text2_->setText(sheet_.Text2);
  text3_->setText(sheet_.Text3);
  male_->setAutoExclusive(false);
  female_->setAutoExclusive(false);
  male_->setChecked(sheet_.Sex == 1);
  female_->setChecked(sheet_.Sex == 2);
  male_->setAutoExclusive(true);
  female_->setAutoExclusive(true);
  // The picture index is Sex + 1. A negative Sex shows no picture, while 0 still shows picture 1.
  image_->setPixmap(sheet_.Sex >= 0 ? TeacherImage(sheet_.Sex + 1) : QPixmap());
  label4_->setText(sheet_.Label4.text);
  // The sheet's red flag decides the summary's text colour.
  label4_->setStyleSheet(sheet_.Label4.red ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

void SetTea::TakeEdits() {
  sheet_.Text4 = text4_->text();
  sheet_.Text2 = text2_->text();
  sheet_.Text3 = text3_->text();
  QTreeWidgetItem* cur = list_->currentItem();
  // A row that has focus but is not selected counts as no selection, so Selected is -1.
  sheet_.Selected = cur && cur->isSelected() ? list_->indexOfTopLevelItem(cur) : -1;
}

void SetTea::ShowSexPicture() {
  // If 女 is checked, Sex is 2; if only 男 is checked, it is 1; if neither is checked, it is 0,
  // which shows picture 1.
  sheet_.Sex = female_->isChecked() ? 2 : male_->isChecked() ? 1 : 0;
  image_->setPixmap(TeacherImage(sheet_.Sex + 1));
}

// The guard's scope ends before ShowSheet, so the redraw happens after the command has finished
// inside the follower's Command.
void SetTea::Run(void (TeaSheet::*command)()) {
  TakeEdits();
  {
    const SheetFollower::Command running(sheet_.Follower());
    (sheet_.*command)();
  }
  ShowSheet();
}

void SetTea::Command1_Click() { Run(&TeaSheet::Command1_Click); }
void SetTea::Command4_Click() { Run(&TeaSheet::Command4_Click); }
void SetTea::Command5_Click() { Run(&TeaSheet::Command5_Click); }
void SetTea::Command6_Click() { Run(&TeaSheet::Command6_Click); }
void SetTea::Command7_Click() { Run(&TeaSheet::Command7_Click); }
void SetTea::Command8_Click() { Run(&TeaSheet::Command8_Click); }
void SetTea::Menu_R_Del_Click() { Run(&TeaSheet::Menu_R_Del_Click); }
void SetTea::Menu_R_Edit_Click() { Run(&TeaSheet::Menu_R_Edit_Click); }

// This does the same take-and-guard steps as Run, but it redraws only on a refusal. A save that
// fails without setting Refused still closes the window as accepted.
void SetTea::Command2_Click() {
  TakeEdits();
  {
    const SheetFollower::Command running(sheet_.Follower());
    // An edit naming something deleted meanwhile was named: the sheet stays.
    if (!sheet_.SaveTea() && sheet_.Refused) {
      ShowSheet();
      return;
    }
  }
  accept();
}

void SetTea::Command3_Click() { reject(); }

void SetTea::Text2_Click() {
  SelectGroup& pick = ed_.selectGroup();
  pick.GpTxt = text2_->text();
  pick.ShowGs = 0;
  ed_.RunModal(pick);
  text2_->setText(pick.GpTxt);
}

void SetTea::Text3_Click() {
  SelectTsTea& grid = ed_.selectTsTea();
  grid.TsString = text3_->text();
  ed_.RunModal(grid);
  // The grid may have taken a while, so the other boxes are taken first. The requirement box then
  // shows what the sheet stored, not the grid's raw string.
  TakeEdits();
  sheet_.SetRequirement(grid.TsString);
  text3_->setText(sheet_.Text3);
}

}  // namespace kb
