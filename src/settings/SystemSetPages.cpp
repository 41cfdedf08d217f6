// The pages of the system settings dialog other than the preset grid: basic
// information, the period list, the limits and options, the print options.
// Every control writes into the pages state as it changes.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "mainwin/Icons.h"
#include "platform/twips.h"
#include "settings/SystemSet.h"
#include "settings/settings_texts.h"

namespace kb {

namespace {

// Gives the button an object name, so it can be found with findChild, and turns autoDefault off so
// that Enter in a text box does not press it.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// Gives the label an object name, so it can be found with findChild.
QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

// Builds tab 0: the name box and, inside a group box, the weeks combo and the kinds box. Each
// control writes straight into s_ as it changes, and ShowState fills them later with signals
// blocked.
QWidget* SystemSet::BuildBasicPage() {
  auto* page = new QWidget;
  text3_ = new QLineEdit(page);
  text3_->setObjectName(QStringLiteral("Text3"));
  connect(text3_, &QLineEdit::textChanged, this, [this](const QString& t) { s_.KbName = t; });

  auto* frame5 = new QGroupBox(QStringLiteral("基础数据（修改以下数据会清空现有课表！）"), page);
  frame5->setObjectName(QStringLiteral("Frame5"));
  combo1_ = new QComboBox(frame5);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  // The combo is editable, so any text can be typed besides 1 to 4. s_.Weeks takes the edit text,
  // not an index, and ShowState sets it back through setEditText.
  combo1_->setEditable(true);
  combo1_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  connect(combo1_, &QComboBox::editTextChanged, this, [this](const QString& t) { s_.Weeks = t; });
  text4_ = new QLineEdit(frame5);
  text4_->setObjectName(QStringLiteral("Text4"));
  connect(text4_, &QLineEdit::textChanged, this, [this](const QString& t) { s_.Kinds = t; });

  auto* inner = new QGridLayout(frame5);
  inner->addWidget(Label(frame5, "Label6", QStringLiteral("几周一个循环排课")), 0, 0);
  inner->addWidget(combo1_, 0, 1, Qt::AlignLeft);
  inner->addWidget(Label(frame5, "Label1", QStringLiteral("课的类型（第一个必须为正课）")), 1, 0);
  inner->addWidget(text4_, 1, 1);
  inner->setColumnStretch(1, 1);

  auto* layout = new QGridLayout(page);
  layout->addWidget(Label(page, "Label7", QStringLiteral("课表名字")), 0, 0);
  layout->addWidget(text3_, 0, 1);
  layout->addWidget(frame5, 1, 0, 1, 2);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(1, 1);
  return page;
}

// Builds tab 1: a read-only table of the period rows, rebuilt whole by FillPeriodList, with 课性质设置
// and the add, remove and edit buttons below it.
QWidget* SystemSet::BuildPeriodsPage() {
  auto* page = new QWidget;
  listView1_ = new QTableWidget(0, 6, page);
  listView1_->setObjectName(QStringLiteral("ListView1"));
  listView1_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("时间"),
                                         QStringLiteral("连堂标志"), QStringLiteral("上课时间"),
                                         QStringLiteral("下课时间")});
  listView1_->verticalHeader()->hide();
  listView1_->setShowGrid(true);
  listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
  listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  listView1_->setIconSize(QSize(16, 16));
  listView1_->verticalHeader()->setDefaultSectionSize(listView1_->fontMetrics().height() + 8);
  // A double click anywhere acts as 修改 on the selected row; the clicked cell's coordinates are
  // ignored.
  connect(listView1_, &QTableWidget::cellDoubleClicked, this, [this] { Command5Click(); });

  auto* buttons = new QHBoxLayout;
  QPushButton* kinds = Button(page, "Command7", QStringLiteral("课性质设置"));
  connect(kinds, &QPushButton::clicked, this, &SystemSet::Command7Click);
  buttons->addWidget(kinds);
  buttons->addStretch();
  const std::pair<const char*, QString> defs[] = {
      {"Command3", QStringLiteral("增加")}, {"Command4", QStringLiteral("减少")}, {"Command5", QStringLiteral("修改")}};
  // The member function pointers are in the same order as defs, so button i is wired to command i.
  void (SystemSet::*commands[])() = {&SystemSet::Command3Click, &SystemSet::Command4Click, &SystemSet::Command5Click};
  for (size_t i = 0; i < 3; ++i) {
    QPushButton* b = Button(page, defs[i].first, defs[i].second);
    connect(b, &QPushButton::clicked, this, commands[i]);
    buttons->addWidget(b);
  }

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(listView1_);
  layout->addLayout(buttons);
  return page;
}

// Rebuilds every row from s_.Rows and restores the previous selection by index. For example, index
// 3 is reselected while 4 or more rows remain, and is not restored after the list shrinks to 3
// rows.
void SystemSet::FillPeriodList() {
  const int selected = SelectedPeriodRow();
  listView1_->setRowCount(static_cast<int>(s_.Rows.size()));
  for (int i = 0; i < static_cast<int>(s_.Rows.size()); ++i) {
    const PeriodRow& r = s_.Rows[static_cast<size_t>(i)];
    // Column 0 shows the 1-based position with an icon; the five values follow in the header's
    // order.
    auto* number = new QTableWidgetItem(QIcon(TreeImage(2)), QString::number(i + 1));
    listView1_->setItem(i, 0, number);
    const QString cols[] = {r.Name, r.Time, r.Lt, r.Start, r.End};
    for (int c = 0; c < 5; ++c) listView1_->setItem(i, c + 1, new QTableWidgetItem(cols[c]));
  }
  if (selected >= 0 && selected < listView1_->rowCount()) listView1_->selectRow(selected);
}

// Builds tab 3: four daily limit boxes that write s_.Limits by index, the checkable option list
// that writes s_.Options, and the 课时设置 button.
QWidget* SystemSet::BuildOptionsPage() {
  auto* page = new QWidget;

  auto* frame2 = new QGroupBox(QStringLiteral("教师一天中最大课时"), page);
  frame2->setObjectName(QStringLiteral("Frame2"));
  auto* limits = new QGridLayout(frame2);
  limits->addWidget(Label(frame2, "Label4", QStringLiteral("(0表示不限制)")), 0, 0);
  limits->addWidget(Label(frame2, "Label2_0", QStringLiteral("最多")), 0, 1);
  const QString captions[] = {QStringLiteral("上课节数："), QStringLiteral("正课节数："),
                              QStringLiteral("上午的正课节数："), QStringLiteral("下午的正课节数：")};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(captions[i], frame2);
    l->setObjectName(QStringLiteral("Label3_%1").arg(i));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* t = new QLineEdit(frame2);
    t->setObjectName(QStringLiteral("Text1_%1").arg(i));
    t->setMaximumWidth(TwipsToPx(900));
    // Each box captures its own index i, so box i always writes s_.Limits[i], keeping the text as
    // typed.
    connect(t, &QLineEdit::textChanged, this, [this, i](const QString& v) { s_.Limits[static_cast<size_t>(i)] = v; });
    text1_[static_cast<size_t>(i)] = t;
    limits->addWidget(l, i + 1, 0);
    limits->addWidget(t, i + 1, 1);
  }
  limits->setRowStretch(5, 1);

  auto* frame1 = new QGroupBox(QStringLiteral("排课选项"), page);
  frame1->setObjectName(QStringLiteral("Frame1"));
  list1_ = new QListWidget(frame1);
  list1_->setObjectName(QStringLiteral("List1"));
  // One checkable item per OptionTexts entry, in order, so item row i stands for s_.Options[i].
  for (const QString& t : OptionTexts()) {
    auto* item = new QListWidgetItem(t, list1_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
  }
  connect(list1_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int i = list1_->row(item);
    // Rows outside s_.Options are ignored.
    if (i >= 0 && i < static_cast<int>(s_.Options.size())) s_.Options[static_cast<size_t>(i)] = item->checkState() == Qt::Checked;
  });
  // Every option's whole text in view.
  list1_->setMinimumWidth(list1_->sizeHintForColumn(0) + 2 * list1_->frameWidth() + 8);
  list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  (new QVBoxLayout(frame1))->addWidget(list1_);

  auto* frame4 = new QGroupBox(QStringLiteral("高级设置"), page);
  frame4->setObjectName(QStringLiteral("Frame4"));
  QPushButton* keShi = Button(frame4, "Command6", QStringLiteral("课时设置"));
  connect(keShi, &QPushButton::clicked, this, &SystemSet::Command6Click);
  auto* adv = new QHBoxLayout(frame4);
  adv->addWidget(keShi);
  adv->addStretch();

  auto* layout = new QGridLayout(page);
  layout->addWidget(frame2, 0, 0);
  layout->addWidget(frame1, 0, 1, 2, 1);
  layout->addWidget(frame4, 1, 0);
  layout->setColumnStretch(1, 1);
  return page;
}

// Builds tab 4: four group boxes of three check boxes each. Box k of frame f is position f * 3 + k
// in print_ and s_.Print; for example, the 教室 box of 教师课表 (f 2, k 2) is position 8.
QWidget* SystemSet::BuildPrintPage() {
  auto* page = new QWidget;
  struct FrameDef {
    QString caption;
    QString second, third;
  };
  const FrameDef frames[] = {{QStringLiteral("班课表"), QStringLiteral("教师"), QStringLiteral("教室")},
                             {QStringLiteral("年级课表"), QStringLiteral("教师"), QStringLiteral("教室")},
                             {QStringLiteral("教师课表"), QStringLiteral("班级"), QStringLiteral("教室")},
                             {QStringLiteral("教室课表"), QStringLiteral("班级"), QStringLiteral("教师")}};
  auto* row = new QHBoxLayout;
  for (int f = 0; f < 4; ++f) {
    auto* frame = new QGroupBox(frames[f].caption, page);
    frame->setObjectName(QStringLiteral("Frame3_%1").arg(f));
    frame3_[static_cast<size_t>(f)] = frame;
    auto* boxes = new QVBoxLayout(frame);
    const QString captions[] = {QStringLiteral("课程"), frames[f].second, frames[f].third};
    for (int k = 0; k < 3; ++k) {
      const int pos = f * 3 + k;
      auto* box = new QCheckBox(captions[k], frame);
      box->setObjectName(QStringLiteral("Check%1_%2").arg(f + 1).arg(k));
      // The 课程 box is checked and locked before its signal is connected, so this writes nothing to
      // s_. ShowOptions later shows the loaded value in it all the same.
      if (k == 0) {
        box->setChecked(true);
        box->setEnabled(false);
      }
      // Each box writes only its own slot of s_.Print.
      connect(box, &QCheckBox::toggled, this, [this, pos](bool on) { s_.Print[static_cast<size_t>(pos)] = on; });
      print_[static_cast<size_t>(pos)] = box;
      boxes->addWidget(box);
    }
    row->addWidget(frame);
  }
  // No classroom printout reads its boxes; they keep what was loaded.
  frame3_[3]->hide();

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(Label(page, "Label5", QStringLiteral("注意：以上设置仅当显示为“课程”视图时有效。")));
  layout->addStretch();
  return page;
}

// Sets the option items and all twelve print boxes from s_, each with its signals blocked, so
// their handlers do not write back into s_.
void SystemSet::ShowOptions() {
  {
    const QSignalBlocker b(list1_);
    for (int i = 0; i < list1_->count(); ++i)
      list1_->item(i)->setCheckState(s_.Options[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
  for (size_t i = 0; i < print_.size(); ++i) {
    const QSignalBlocker b(print_[i]);
    print_[i]->setChecked(s_.Print[i]);
  }
}

}  // namespace kb
