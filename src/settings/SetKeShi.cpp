/*
 * Runs the 课时和连堂设置 dialog over its own copy of the limits table, held in table_. The constructor
 * builds a read-only list of kKeShiRows rows, one row of edit boxes for the selected row, an
 * all-kinds check box and four buttons, then loads table_ from the document. Selections, edits and
 * the check box change only table_; 计算 rebuilds it through ComputeKeShi, and 确定 hands it to
 * SaveKeShi. FillList and ShowSelected copy table_ into the widgets with signals blocked, so
 * redrawing never runs SelectRow or TextEdited again.
 */
#include "settings/SetKeShi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "mainwin/HelpForm.h"
#include "mainwin/screen_fit.h"
#include "platform/twips.h"
#include "settings/settings_texts.h"

namespace kb {

SetKeShi::SetKeShi(Document& d, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), d_(d) {
  setObjectName(QStringLiteral("SetKeShi"));
  setWindowTitle(QStringLiteral("课时和连堂设置"));
  setAttribute(Qt::WA_DeleteOnClose);
  // ShowHelp starts as the shared help pop-up, and Command4Click checks it before calling it, so
  // an empty function makes 帮助 do nothing.
  ShowHelp = &HelpForm::Pop;

  const QStringList headings{QStringLiteral("周课时"),       QStringLiteral("日最大课时"), QStringLiteral("上午最大课时"),
                             QStringLiteral("下午最大课时"), QStringLiteral("连堂次数"),   QStringLiteral("间隔天数")};
  // The list has one more column than the values of a row: column 0 shows the weekly count n
  // (1-based), and value k of that row sits in column k + 1.
  list_ = new QTableWidget(kKeShiRows, 6, this);
  list_->setObjectName(QStringLiteral("ListView1"));
  list_->setHorizontalHeaderLabels(headings);
  list_->verticalHeader()->hide();
  list_->setShowGrid(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
  list_->setMinimumSize(TwipsToPx(6600), TwipsToPx(3600));
  // Qt reports the row 0-based and SelectRow takes it 1-based, so clicking the third row calls
  // SelectRow(3). With whole-row single selection, the first selected item is enough to name the
  // row.
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] {
    const QList<QTableWidgetItem*> sel = list_->selectedItems();
    if (!sel.isEmpty()) SelectRow(sel.front()->row() + 1);
  });

  auto* edit = new QGridLayout;
  const QStringList captions{QStringLiteral("周课时数"),     QStringLiteral("日最大课时"), QStringLiteral("上午最大课时"),
                             QStringLiteral("下午最大课时"), QStringLiteral("连堂次数"),   QStringLiteral("间隔天数")};
  for (int i = 0; i < 6; ++i) {
    auto* l = new QLabel(captions[i], this);
    l->setObjectName(QStringLiteral("Label1_%1").arg(i));
    edit->addWidget(l, 0, i);
  }
  // label2_ sits under the first caption, in the edit boxes' row, and shows the selected weekly
  // count as the text of table_.SelRow.
  label2_ = new QLabel(this);
  label2_->setObjectName(QStringLiteral("Label2"));
  QFont bold = label2_->font();
  bold.setBold(true);
  label2_->setFont(bold);
  label2_->setAlignment(Qt::AlignCenter);
  edit->addWidget(label2_, 1, 0);
  for (int k = 0; k < kKeShiColumns; ++k) {
    auto* t = new QLineEdit(this);
    t->setObjectName(QStringLiteral("Text1_%1").arg(k));
    t->setMaximumWidth(TwipsToPx(1100));
    // Each box passes its own column index k, so TextEdited knows which value of the selected row
    // changed. Typing updates table_ at once, long before 确定.
    connect(t, &QLineEdit::textChanged, this, [this, k](const QString& s) { TextEdited(k, s); });
    text1_[static_cast<size_t>(k)] = t;
    edit->addWidget(t, 1, k + 1);
  }

  check1_ = new QCheckBox(QStringLiteral("将所有课型都纳入周课时"), this);
  check1_->setObjectName(QStringLiteral("Check1"));
  // The box writes table_.AllKinds directly, and FillList blocks this signal whenever it sets the
  // box from the table.
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) { table_.AllKinds = on; });
  auto* label3 = new QLabel(QStringLiteral("-1表示不作限制"), this);
  label3->setObjectName(QStringLiteral("Label3"));

  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, QString> defs[] = {{"Command3", QStringLiteral("计算")},
                                                  {"Command1", QStringLiteral("确定")},
                                                  {"Command2", QStringLiteral("取消")},
                                                  {"Command4", QStringLiteral("帮助")}};
  buttons->addWidget(check1_);
  buttons->addStretch();
  // The buttons are wired by comparing object names. 取消 only closes, and WA_DeleteOnClose then
  // destroys the dialog without saving table_.
  for (const auto& [name, caption] : defs) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, Enter pressed in an edit box does not click 计算 or 确定.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    const QString n = QString::fromLatin1(name);
    if (n == QLatin1String("Command3")) connect(b, &QPushButton::clicked, this, &SetKeShi::Command3Click);
    if (n == QLatin1String("Command1")) connect(b, &QPushButton::clicked, this, &SetKeShi::Command1Click);
    if (n == QLatin1String("Command2")) connect(b, &QPushButton::clicked, this, &QDialog::close);
    if (n == QLatin1String("Command4")) connect(b, &QPushButton::clicked, this, &SetKeShi::Command4Click);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(label3);
  layout->addLayout(edit);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FitOnShow(*this);

  // Loading happens only after every widget exists, because FillList and ShowSelected use list_,
  // check1_, label2_ and text1_.
  table_ = LoadKeShi(d_);
  FillList();
  ShowSelected();

  // Centred on the screen its owner is on, not on its owner.
  if (QScreen* screen = owner ? owner->window()->screen() : QGuiApplication::primaryScreen()) {
    // adjustSize runs first so that rect() has the laid-out size; the dialog's centre is then
    // moved to the centre of the screen's available area.
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
}

// Every cell is replaced with a new item built from table_, and the check box is set from
// AllKinds. The list's signals stay blocked while the cells are swapped.
void SetKeShi::FillList() {
  const QSignalBlocker block(list_);
  for (int n = 1; n <= kKeShiRows; ++n) {
    list_->setItem(n - 1, 0, new QTableWidgetItem(QString::number(n)));
    for (int k = 0; k < kKeShiColumns; ++k)
      list_->setItem(n - 1, k + 1, new QTableWidgetItem(table_.Rows[static_cast<size_t>(n - 1)][static_cast<size_t>(k)]));
  }
  // Blocked so that setting the box does not run the toggled handler.
  const QSignalBlocker blockCheck(check1_);
  check1_->setChecked(table_.AllKinds);
}

// Shows SelRow in label2_. When SelRow is 1 or more, it then selects and scrolls to row SelRow - 1
// and loads that row's values into the edit boxes. With SelRow 0 the label reads 0, and the list
// and boxes keep what they showed before.
void SetKeShi::ShowSelected() {
  label2_->setText(QString::number(table_.SelRow));
  if (table_.SelRow < 1) return;
  {
    // Blocked so that selecting the row programmatically does not call SelectRow and come back
    // here.
    const QSignalBlocker block(list_);
    list_->selectRow(table_.SelRow - 1);
  }
  list_->scrollToItem(list_->item(table_.SelRow - 1, 0));
  for (int k = 0; k < kKeShiColumns; ++k) {
    // Blocked per box so that filling it does not run TextEdited and write the same text back into
    // table_ and the list.
    const QSignalBlocker block(text1_[static_cast<size_t>(k)]);
    text1_[static_cast<size_t>(k)]->setText(table_.Rows[static_cast<size_t>(table_.SelRow - 1)][static_cast<size_t>(k)]);
  }
}

// The view is redrawn from table_.SelRow after SelectKeShiRow, not from row, so it follows
// whatever the table accepted.
void SetKeShi::SelectRow(int row) {
  SelectKeShiRow(table_, row);
  ShowSelected();
}

void SetKeShi::TextEdited(int k, const QString& text) {
  EditKeShiCell(table_, k, text);
  // Only the one list cell is patched, which avoids refilling the whole list on each keystroke.
  // With no selected row (SelRow below 1) only the table call runs.
  if (table_.SelRow >= 1) list_->item(table_.SelRow - 1, k + 1)->setText(text);
}

void SetKeShi::Command3Click() {
  // 计算 may change any row, so the whole list and the selected row's boxes are redrawn afterwards.
  ComputeKeShi(d_, table_);
  FillList();
  ShowSelected();
}

void SetKeShi::Command1Click() {
  // When SaveKeShi returns nonzero, the dialog stays open and the selected row is redrawn from
  // table_. Only zero closes the dialog, which also deletes it.
  if (SaveKeShi(d_, table_) != 0) {
    ShowSelected();
    return;
  }
  close();
}

void SetKeShi::Command4Click() {
  if (ShowHelp) ShowHelp(SetKeShiHelp());
}

}  // namespace kb
