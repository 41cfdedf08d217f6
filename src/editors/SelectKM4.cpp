/*
 * Runs the assignment chooser, with one tab per grade from d_.Lj and a checkable list for the
 * visible tab. KmChoice holds the items and ticks of every tab, and it reads and writes the Sstr
 * text. The dialog only copies the items into list entries and copies ticks back. The list is
 * loaded only on show. Ticks are copied back before each tab change and before 确定, because the
 * list holds the only current ticks of the visible tab.
 */
#include "editors/SelectKM4.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "editors/dialog_look.h"
#include "mainwin/screen_fit.h"

namespace kb {

SelectKM4::SelectKM4(const Document& d, QWidget* parent) : QDialog(parent), d_(d), choice_(d) {
  SetFixedDialogFlags(*this);
  setWindowTitle(QStringLiteral("选择科目"));
  tabs_ = new QTabBar(this);
  tabs_->setExpanding(false);
  connect(tabs_, &QTabBar::currentChanged, this, &SelectKM4::TabStrip1_Click);
  list_ = new QListWidget(this);
  // Items flow down and on into the next column, three columns to the width.
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  list_->setUniformItemSizes(true);
  list_->setGridSize(QSize(180, 22));
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  auto* clear = new QPushButton(QStringLiteral("全清"), this);
  connect(ok, &QPushButton::clicked, this, &SelectKM4::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &SelectKM4::Command2_Click);
  connect(clear, &QPushButton::clicked, this, &SelectKM4::Command3_Click);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(clear);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  auto* lay = new QVBoxLayout(this);
  lay->setSpacing(0);
  lay->addWidget(tabs_);
  lay->addWidget(list_, 1);
  lay->addSpacing(8);
  lay->addLayout(buttons);
  setFixedSize(580, 380);
  FitOnShow(*this);
}

void SelectKM4::Load() {
  {
    // Signals stay blocked while the tabs are rebuilt. Otherwise currentChanged would run
    // TabStrip1_Click on stale items before choice_ has read Sstr.
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (const LjRec& g : d_.Lj) tabs_->addTab(g.Name);
    tabs_->setCurrentIndex(0);
  }
  choice_.Load(Sstr);
  ShowItems();
  loaded_ = true;
}

void SelectKM4::ShowItems() {
  list_->clear();
  for (const KmChoice::Item& i : choice_.items) {
    auto* item = new QListWidgetItem(i.text, list_);
    // Entries can be ticked but not selected, so ticking is the only state the list keeps.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(i.checked ? Qt::Checked : Qt::Unchecked);
  }
}

void SelectKM4::TakeTicks() {
  // The loop is bounded by both the list count and the item count, so a size mismatch cannot index
  // past either.
  for (int r = 0; r < list_->count() && r < static_cast<int>(choice_.items.size()); ++r)
    choice_.items[static_cast<size_t>(r)].checked = list_->item(r)->checkState() == Qt::Checked;
}

void SelectKM4::TabStrip1_Click(int tab) {
  // The ticks must be taken before ChangeTab, because the list still shows the old tab's items.
  TakeTicks();
  choice_.ChangeTab(tab);
  ShowItems();
}

void SelectKM4::Command1_Click() {
  // Without this step, ticks changed on the visible tab since its last switch would be missing
  // from the result.
  TakeTicks();
  Sstr = choice_.Result();
  accept();
}

void SelectKM4::Command2_Click() { reject(); }

void SelectKM4::Command3_Click() {
  // After ClearVisible the list is redrawn from choice_, so no ticks need to be taken first.
  choice_.ClearVisible();
  ShowItems();
}

void SelectKM4::showEvent(QShowEvent* e) {
  if (!loaded_) Load();
  QDialog::showEvent(e);
}

void SelectKM4::done(int r) {
  // Clearing the flag makes the next show run Load again from whatever Sstr then holds.
  loaded_ = false;
  QDialog::done(r);
}

}  // namespace kb
