/*
 * Runs the teacher picker. TeaListView sends printable keystrokes to TypeAhead and reports
 * left-button releases. TypeAhead builds up a pinyin prefix, which a one-second single-shot timer
 * clears. With teaGs 1, a click returns the clicked teacher at once. Otherwise clicks write the
 * selected names, joined by '|', into the text box; 确定 trims that text, checks it and returns it.
 * The list is filled on show from TeaPickItems with teaString preselected, and 新建 and 重置 refill it
 * from teaString.
 */
#include "editors/SelectTea.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/NewNameBox.h"
#include "editors/picker_fill.h"
#include "mainwin/Icons.h"
#include "mainwin/screen_fit.h"
#include "model/lookups.h"
#include "model/storable_text.h"
#include "platform/trim.h"
#include "platform/twips.h"

namespace kb {

void TeaListView::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  // Keys held with Ctrl or Alt still reach the list, so shortcuts such as Ctrl+A keep working.
  if (!text.isEmpty() && text.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    emit Typed(text);
    return;
  }
  QListWidget::keyPressEvent(e);
}

void TeaListView::mouseReleaseEvent(QMouseEvent* e) {
  // The base handler runs first, so ListView1_Click reads the selection that this click made.
  QListWidget::mouseReleaseEvent(e);
  // A pick is a click: the right and middle buttons choose nothing.
  if (e->button() == Qt::LeftButton) emit Released();
}

SelectTea::SelectTea(Editors& ed, QWidget* parent) : QDialog(parent), ed_(ed) {
  setWindowTitle(QStringLiteral("选择教师"));
  timer1_.setSingleShot(true);
  timer1_.setInterval(1000);
  // Every keystroke restarts the timer, so the prefix is cleared one second after the last key.
  connect(&timer1_, &QTimer::timeout, this, [this] { findStr_.clear(); });

  list_ = new TeaListView(this);
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(32, 32));
  list_->setGridSize(QSize(80, 64));
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  list_->setWordWrap(true);
  connect(list_, &TeaListView::Typed, this, &SelectTea::TypeAhead);
  connect(list_, &TeaListView::Released, this, &SelectTea::ListView1_Click);
  // A double-click opens the menu, whose one action returns the current box text.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { menu_->popup(QCursor::pos()); });

  hint_ = new QLabel(this);
  text1_ = new QLineEdit(this);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  auto* create = new QPushButton(QStringLiteral("新建"), this);
  auto* reset = new QPushButton(QStringLiteral("重置"), this);
  connect(ok, &QPushButton::clicked, this, &SelectTea::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &SelectTea::Command2_Click);
  connect(create, &QPushButton::clicked, this, &SelectTea::Command3_Click);
  connect(reset, &QPushButton::clicked, this, &SelectTea::Command4_Click);

  menu_ = new QMenu(this);
  // 选择 picks as 确定 does: the selection is already in the text box.
  connect(menu_->addAction(QStringLiteral("选择")), &QAction::triggered, this, &SelectTea::Command1_Click);

  auto* chosen = new QHBoxLayout;
  chosen->addWidget(new QLabel(QStringLiteral("当前选择的教师是："), this));
  chosen->addWidget(text1_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, create, reset}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(hint_);
  lay->addLayout(chosen);
  lay->addLayout(buttons);
  lay->addWidget(list_, 1);
  setMinimumWidth(TwipsToPx(7500));
  resize(TwipsToPx(7500), 380);
  FitOnShow(*this);
}

void SelectTea::Load() {
  const bool single = teaGs == 1;
  // The mode is applied on each load, because teaGs can differ from one call to the next.
  list_->setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
  hint_->setText(single ? QStringLiteral("输入教师的拼音能快速找到。") : QStringLiteral("按住Ctrl或者Shift键可选择多个。"));
  findStr_.clear();
  FillTeaList();
  loaded_ = true;
}

void SelectTea::FillTeaList() {
  list_->clear();
  for (const PickItem& p : TeaPickItems(ed_.Doc(), teaString)) {
    auto* item = new QListWidgetItem(QIcon(TeacherImage(p.image)), p.name, list_);
    item->setSelected(p.selected);
  }
  // The box shows teaString, not the selection, so any name there that matches no teacher stays in
  // the box.
  text1_->setText(teaString);
}

void SelectTea::ListView1_Click() {
  const QList<QListWidgetItem*> picked = list_->selectedItems();
  if (teaGs == 1) {
    if (picked.isEmpty()) return;  // a click on the blank area: nothing to return
    // In single-selection mode at most one item is selected, so the front item is the one that was
    // clicked.
    teaString = picked.front()->text();
    accept();
    return;
  }
  // A click ends the current typed prefix.
  findStr_.clear();
  QStringList names;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) names << list_->item(i)->text();
  text1_->setText(names.join(u'|'));
}

void SelectTea::TypeAhead(const QString& text) {
  list_->clearSelection();
  findStr_ += text;
  timer1_.start();
  // For example, typing "z" and then "h" within a second searches for "zh". After the timeout, the
  // next key starts a fresh prefix. A negative result leaves the selection empty.
  const int t = FindTeaPyPrefix(ed_.Doc(), findStr_);
  if (t < 0) return;
  const QString name = ed_.Doc().Tea[static_cast<size_t>(t)].Name;
  // Every item that shows the found teacher's name is selected, and the view scrolls to it.
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    if (item->text() == name) {
      item->setSelected(true);
      list_->scrollToItem(item);
    }
  }
}

void SelectTea::Command1_Click() {
  // Names typed into the box go into the document as they are: one the saved
  // document cannot carry is told here, the picker staying open with it.
  const QString typed = TrimSpaces(text1_->text());
  if (TellUncarried(ed_.Doc().prompt(), typed, QStringLiteral("名字"))) return;
  teaString = typed;
  accept();
}

void SelectTea::Command2_Click() { reject(); }

void SelectTea::Command3_Click() {
  ed_.RunModal(ed_.newTeacher());
  // Refilling resets both the selection and the box to teaString, so picks made since the dialog
  // showed are dropped.
  FillTeaList();
}

void SelectTea::Command4_Click() { FillTeaList(); }

void SelectTea::showEvent(QShowEvent* e) {
  // Filled on showing only: a resize keeps the picks made so far.
  if (!loaded_) Load();
  QDialog::showEvent(e);
}

void SelectTea::done(int r) {
  loaded_ = false;
  // The prefix timer is stopped, so no timeout fires while the dialog is closed.
  timer1_.stop();
  menu_->hide();
  QDialog::done(r);
}

}  // namespace kb
