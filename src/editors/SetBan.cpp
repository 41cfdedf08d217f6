/*
 * Builds the class sheet window and passes data between its widgets and BanSheet, which does the
 * real work. Every button, menu action, double-click and grade choice goes through the same cycle.
 * Pull copies the boxes, ticks and selected row into the sheet. The command then runs while a
 * SheetFollower::Command is held. Push then rewrites the title, fields, grade box and table from
 * the sheet, unless the sheet set Closed, in which case the dialog accepts. The sheet reaches
 * other editors only through the callbacks wired in the constructor, so BanSheet never touches a
 * widget.
 */
#include "editors/SetBan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/NewNameBox.h"
#include "editors/SetKm.h"
#include "editors/dialog_look.h"
#include "mainwin/HelpForm.h"
#include "mainwin/Icons.h"
#include "mainwin/screen_fit.h"
#include "platform/bounded_text.h"

namespace kb {

// The sheet is built over the editors' document, and its callbacks are set before any widget
// exists.
SetBan::SetBan(Editors& ed, QWidget* parent) : QDialog(parent), ed_(ed), sheet_(ed.Doc()) {
  setObjectName(QStringLiteral("SetBan"));
  SetFixedDialogFlags(*this);
  // Renames and deletes elsewhere reach the rows without losing what is typed.
  sheet_.Follower().TakeEdits = [this] { Pull(); };
  sheet_.Follower().ShowEdits = [this] { Push(); };
  // Opens the shared SetKm editor modally on the given set and hands the sheet whatever TheSet
  // holds when it closes.
  sheet_.EditKmset = [this](const QString& theSet) {
    SetKm& k = ed_.setKm();
    k.TheSet = theSet;
    ed_.RunModal(k);
    return k.TheSet;
  };
  // NewBanid is preset to -1 before the box runs, so the sheet receives -1 unless the box stores a
  // new class id.
  sheet_.NewClass = [this](const QString& lj) {
    NewNameBox& box = ed_.newBan();
    box.NewBanid = -1;
    box.ljStr = lj;
    ed_.RunModal(box);
    return box.NewBanid;
  };
  sheet_.AskText = [this](const QString& prompt, const QString& text) { return ed_.Input().Ask(prompt, text); };
  sheet_.ShowHelp = [](const QString& text) { HelpForm::Pop(text); };

  // Not editable: the only choices are the document's grades, plus the one Push may append for the
  // current class.
  combo1_ = new QComboBox(this);
  combo1_->setEditable(false);
  // The grade list can start empty (every grade deleted) and gain one while the
  // sheet is open: the box follows its items rather than its first show.
  combo1_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The class name is shown bold and red.
  text1_ = new QLineEdit(this);
  QFont bold = text1_->font();
  bold.setBold(true);
  text1_->setFont(bold);
  QPalette red = text1_->palette();
  red.setColor(QPalette::Text, Qt::red);
  text1_->setPalette(red);
  label5_ = new QLabel(this);
  label5_->setTextFormat(Qt::PlainText);
  text2_ = new QLineEdit(this);
  check1_ = new QCheckBox(QStringLiteral("自定义预设课表"), this);
  check2_ = new QCheckBox(QStringLiteral("在课表中的班级名字使用简称"), this);

  // Read-only, one whole row at a time. The viewport filter lets eventFilter catch mouse releases
  // for the right-click menu.
  list_ = new QTableWidget(this);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setShowGrid(true);
  list_->verticalHeader()->hide();
  list_->horizontalHeader()->setHighlightSections(false);
  list_->setIconSize(QSize(16, 16));
  list_->viewport()->installEventFilter(this);
  // A double-click on any cell runs 修改 (Command5), the same as the menu's first item.
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { Run(&BanSheet::Command5_Click); });

  menu_ = new QMenu(this);
  // A null name in the table marks a separator rather than an action.
  struct Item {
    const char* name;
    const char16_t* caption;
    void (BanSheet::*command)();
  };
  static const Item items[] = {{"Menu_R_Edit", u"修改", &BanSheet::Command5_Click},
                               {"Menu_R_Add", u"增加", &BanSheet::Command3_Click},
                               {"Menu_R_Del", u"删除", &BanSheet::Command4_Click},
                               {nullptr, nullptr, nullptr},
                               {"Menu_R_Up", u"上移", &BanSheet::Command6_Click},
                               {"Menu_R_Down", u"下移", &BanSheet::Command7_Click}};
  for (const Item& it : items) {
    if (!it.name) {
      menu_->addSeparator();
      continue;
    }
    QAction* a = menu_->addAction(QString::fromUtf16(it.caption));
    a->setObjectName(QString::fromLatin1(it.name));
    // The member pointer is captured by value, so each action runs its own command through Run.
    connect(a, &QAction::triggered, this, [this, c = it.command] { Run(c); });
  }

  // Top: grade, class name and short name, moving between the grade's classes.
  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("年级："), this), 0, 0);
  top->addWidget(combo1_, 0, 1);
  top->addWidget(new QLabel(QStringLiteral("班名："), this), 0, 2);
  top->addWidget(text1_, 0, 3);
  // ↑ runs Command12 and ↓ runs Command11; the numbering runs opposite to the arrows.
  top->addWidget(AddButton("Command12", QStringLiteral("↑"), &BanSheet::Command12_Click), 0, 4);
  top->addWidget(AddButton("Command11", QStringLiteral("↓"), &BanSheet::Command11_Click), 0, 5);
  top->addWidget(label5_, 1, 0, 1, 2);
  top->addWidget(new QLabel(QStringLiteral("班简称："), this), 1, 2);
  top->addWidget(text2_, 1, 3);
  auto* classCmds = new QHBoxLayout;
  classCmds->addWidget(AddButton("Command13", QStringLiteral("新建"), &BanSheet::Command13_Click));
  classCmds->addWidget(AddButton("Command14", QStringLiteral("删除"), &BanSheet::Command14_Click));
  classCmds->addWidget(AddButton("Command15", QStringLiteral("改名"), &BanSheet::Command15_Click));
  top->addLayout(classCmds, 1, 4, 1, 3);
  top->setColumnStretch(3, 1);
  connect(combo1_, &QComboBox::activated, this, &SetBan::Combo1_Activated);

  // The subjects of the class with the row commands beside them.
  auto* frame = new QGroupBox(QStringLiteral("任课情况"), this);
  auto* rowCmds = new QVBoxLayout;
  rowCmds->addWidget(AddButton("Command3", QStringLiteral("增加"), &BanSheet::Command3_Click));
  rowCmds->addWidget(AddButton("Command4", QStringLiteral("删除"), &BanSheet::Command4_Click));
  rowCmds->addWidget(AddButton("Command5", QStringLiteral("修改"), &BanSheet::Command5_Click));
  rowCmds->addWidget(AddButton("Command6", QStringLiteral("上移"), &BanSheet::Command6_Click));
  rowCmds->addWidget(AddButton("Command7", QStringLiteral("下移"), &BanSheet::Command7_Click));
  rowCmds->addSpacing(12);
  rowCmds->addWidget(AddButton("Command8", QStringLiteral("检查"), &BanSheet::Command8_Click));
  rowCmds->addStretch();
  auto* frameLay = new QHBoxLayout(frame);
  frameLay->addWidget(list_, 1);
  frameLay->addLayout(rowCmds);

  auto* frame1 = new QGroupBox(QStringLiteral("快速修改班级设置"), this);
  label4_ = new QLabel(frame1);
  label4_->setTextFormat(Qt::PlainText);
  QFont lf = label4_->font();
  lf.setBold(true);
  label4_->setFont(lf);
  QPalette grey = label4_->palette();
  grey.setColor(QPalette::WindowText, Qt::darkGray);
  label4_->setPalette(grey);
  auto* f1 = new QHBoxLayout(frame1);
  f1->addWidget(AddButton("Command9", QStringLiteral("复制设置"), &BanSheet::Command9_Click));
  f1->addWidget(AddButton("Command10", QStringLiteral("粘贴设置"), &BanSheet::Command10_Click));
  f1->addSpacing(12);
  f1->addWidget(new QLabel(QStringLiteral("当前剪贴板中的班："), frame1));
  f1->addWidget(label4_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  // 确定 goes through Run like every other command; Run accepts only if the sheet set Closed.
  QPushButton* ok = AddButton("Command1", QStringLiteral("确定"), &BanSheet::Command1_Click);
  ok->setDefault(true);
  bottom->addWidget(ok);
  // 取消 bypasses Run and the sheet: it rejects without pulling anything. It is still stored in
  // buttons_ so Button("Command2") finds it.
  QPushButton* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons_.push_back(cancel);
  bottom->addWidget(cancel);
  bottom->addWidget(AddButton("Command16", QStringLiteral("帮助"), &BanSheet::Command16_Click));

  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addWidget(frame, 1);
  auto* checks = new QHBoxLayout;
  checks->addWidget(check1_);
  checks->addWidget(check2_);
  checks->addStretch();
  lay->addLayout(checks);
  lay->addWidget(frame1);
  lay->addLayout(bottom);
  setFixedSize(760, 520);
  FitOnShow(*this);
}

// autoDefault is off, so focusing one of these buttons never takes Enter away from 确定, the only
// default button.
QPushButton* SetBan::AddButton(const char* name, const QString& caption, void (BanSheet::*command)()) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  connect(b, &QPushButton::clicked, this, [this, command] { Run(command); });
  buttons_.push_back(b);
  return b;
}

// A linear search over buttons_; the first button with that object name wins.
QPushButton* SetBan::Button(const QString& name) const {
  for (QPushButton* b : buttons_)
    if (b->objectName() == name) return b;
  return nullptr;
}

// Five fixed columns, then one per KeXZ entry from index 1 on; index 0 gets no column. For
// example, a KeXZ of size 3 gives 5 + 2 = 7 columns.
void SetBan::BuildColumns() {
  const Document& d = ed_.Doc();
  QStringList headers{QStringLiteral("名称"), QStringLiteral("教师"), QStringLiteral("教室"), QStringLiteral("特殊要求"),
                      QStringLiteral("正课")};
  for (int k = 1; k < d.KeXZ.size(); ++k) headers << d.KeXZ[k];
  list_->setColumnCount(static_cast<int>(headers.size()));
  list_->setHorizontalHeaderLabels(headers);
  // The requirement is a long text of every weekly cell: a fixed width, elided.
  const int widths[] = {90, 90, 90, 150};
  // The first four columns take their widths from the table; every count column is 64 pixels wide.
  for (int c = 0; c < list_->columnCount(); ++c) list_->setColumnWidth(c, c < 4 ? widths[c] : 64);
  list_->setWordWrap(false);
  list_->setTextElideMode(Qt::ElideRight);
}

// The whole open runs under one SheetFollower::Command. An open window first pulls what is typed
// so the sheet can store it before ShowClass switches class. A closed window sets the class,
// rebuilds the columns from the current KeXZ, and opens the sheet fresh. Push runs in both cases.
void SetBan::OpenFor(std::optional<int> ban) {
  const SheetFollower::Command command(sheet_.Follower());
  if (isVisible()) {
    Pull();
    if (ban) sheet_.ShowClass(*ban);
  } else {
    if (ban) sheet_.ban = *ban;
    BuildColumns();
    sheet_.Open();
  }
  Push();
}

void SetBan::Pull() {
  sheet_.Text1 = text1_->text();
  sheet_.Text2 = text2_->text();
  sheet_.Check1 = check1_->isChecked();
  sheet_.Check2 = check2_->isChecked();
  const QList<QTableWidgetSelectionRange> sel = list_->selectedRanges();
  // Only the first selection range counts; no selection gives -1.
  sheet_.Selected = sel.isEmpty() ? -1 : sel.front().topRow();
}

void SetBan::Push() {
  // The caption is cut to 2 * kShownNameChars.
  setWindowTitle(BoundedText(sheet_.Caption, 2 * kShownNameChars));
  text1_->setText(sheet_.Text1);
  text2_->setText(sheet_.Text2);
  check1_->setChecked(sheet_.Check1);
  check2_->setChecked(sheet_.Check2);
  label5_->setText(sheet_.Label5);
  label4_->setText(sheet_.Label4);
  // The grades as the document now names them; the box shows the class's
  // grade even when it is not (or no longer) in the list.
  combo1_->clear();
  // Grades with empty names are skipped. If the sheet's grade is not found (for example, it was
  // deleted while the sheet was open), it is appended and selected, so the box never shows another
  // class's grade.
  for (const LjRec& lj : ed_.Doc().Lj)
    if (!lj.Name.isEmpty()) combo1_->addItem(lj.Name);
  const int g = combo1_->findText(sheet_.Combo1);
  if (g < 0) {
    combo1_->addItem(sheet_.Combo1);
    combo1_->setCurrentIndex(combo1_->count() - 1);
  } else {
    combo1_->setCurrentIndex(g);
  }
  // Rows are rebuilt on every Push. QStringList::value returns an empty string past the end, so a
  // row with fewer counts than count columns leaves the extra cells blank.
  list_->clearContents();
  list_->setRowCount(static_cast<int>(sheet_.Rows.size()));
  const QIcon icon(PickerImage(1));
  for (int r = 0; r < static_cast<int>(sheet_.Rows.size()); ++r) {
    const BanSheetRow& row = sheet_.Rows[static_cast<size_t>(r)];
    QStringList cells{row.Name, row.Tea, row.Js, row.Ts};
    cells << row.Counts;
    for (int c = 0; c < list_->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(cells.value(c));
      if (c == 0) item->setIcon(icon);
      list_->setItem(r, c, item);
    }
  }
  // A stored selection past the last row, such as one left after deleting the bottom row, clears
  // the selection instead.
  if (sheet_.Selected >= 0 && sheet_.Selected < list_->rowCount())
    list_->selectRow(sheet_.Selected);
  else
    list_->clearSelection();
}

// Pull comes first so the command sees the text as typed. The follower scope closes before Push,
// so Push shows the state after the command and any follower updates.
void SetBan::Run(void (BanSheet::*command)()) {
  Pull();
  {
    const SheetFollower::Command running(sheet_.Follower());
    (sheet_.*command)();
  }
  if (sheet_.Closed) {
    accept();
    return;
  }
  Push();
}

// Same cycle as Run, but the sheet receives the text of the chosen item rather than its index.
void SetBan::Combo1_Activated(int index) {
  Pull();
  {
    const SheetFollower::Command running(sheet_.Follower());
    sheet_.Combo1_Activated(combo1_->itemText(index));
  }
  if (sheet_.Closed) {
    accept();
    return;
  }
  Push();
}

void SetBan::ListMouseUp(Qt::MouseButton button, const QPoint& globalPos) {
  // Only a right-button release opens the menu, and only while the table has rows; other releases
  // are ignored.
  if (button != Qt::RightButton || list_->rowCount() == 0) return;
  menu_->popup(globalPos);
}

bool SetBan::eventFilter(QObject* o, QEvent* e) {
  // Only releases on the table's viewport are handled. The event is still passed to the base
  // filter, so the table also processes it.
  if (o == list_->viewport() && e->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(e);
    ListMouseUp(me->button(), me->globalPosition().toPoint());
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace kb
