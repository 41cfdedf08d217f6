/*
 * Runs a modal picker of groups as an icon list, with a text box that holds the chosen names
 * joined by '|' and a right-click menu. The list is filled only when the dialog shows, through
 * WriteGpList, from GroupPickItems and GpTxt. The text box and the selection are kept in step both
 * ways: TextFromSelection writes the selected names into the box, and SelGpByTxt selects again
 * from the box. With ShowGs 1, a release over an entry returns it at once. Otherwise a left
 * release updates the box, and other buttons open the menu for the row under the pointer. done
 * clears ShowGs and loaded_, so the next show starts from a fresh list.
 */
#include "editors/SelectGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/NewNameBox.h"
#include "editors/dialog_look.h"
#include "editors/picker_fill.h"
#include "mainwin/Icons.h"
#include "mainwin/screen_fit.h"
#include "model/lookups.h"
#include "model/storable_text.h"

namespace kb {

void GroupListView::mousePressEvent(QMouseEvent* e) {
  // Unless selectOnAnyButton is set, a press of any button but the left is consumed before the
  // list sees it. The selection therefore stays as it was when the right-button menu opens over
  // it.
  if (e->button() != Qt::LeftButton && !selectOnAnyButton) {
    e->accept();
    return;
  }
  QListWidget::mousePressEvent(e);
}

void GroupListView::mouseReleaseEvent(QMouseEvent* e) {
  QListWidget::mouseReleaseEvent(e);
  // The event position is in viewport coordinates, which is what itemAt expects, and the viewport
  // maps it to the global point where the menu pops up.
  const QPoint pos = e->position().toPoint();
  // The signal goes out after the base handler has run, so listeners already see the selection
  // that this click produced.
  emit Released(itemAt(pos), e->button(), viewport()->mapToGlobal(pos));
}

SelectGroup::SelectGroup(Editors& ed, QWidget* parent) : QDialog(parent), ed_(ed) {
  SetFixedDialogFlags(*this);
  setWindowTitle(QStringLiteral("选择科目/组"));
  list_ = new GroupListView(this);
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(32, 32));
  list_->setGridSize(QSize(88, 64));
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  list_->setWordWrap(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  connect(list_, &GroupListView::Released, this, &SelectGroup::ListView1_MouseUp);
  text1_ = new QLineEdit(this);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  connect(ok, &QPushButton::clicked, this, &SelectGroup::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &SelectGroup::Command2_Click);

  menu_ = new QMenu(this);
  // The object name lets MenuItem find the action later. A null slot gives an action that has no
  // connection at all.
  auto add = [this](const char* name, const QString& text, void (SelectGroup::*slot)()) {
    QAction* a = menu_->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (slot) connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add("Menu_R_Select", QStringLiteral("选择"), &SelectGroup::Menu_R_Select_Click);
  add("Menu_R_Cancel", QStringLiteral("不选"), &SelectGroup::Menu_R_Cancel_Click);
  menu_->addSeparator();
  add("Menu_R_New", QStringLiteral("新建"), &SelectGroup::Menu_R_New_Click);
  add("Menu_R_Del", QStringLiteral("删除"), nullptr)->setEnabled(false);  // no action
  add("Menu_R_Edit", QStringLiteral("编辑"), &SelectGroup::Menu_R_Edit_Click);

  auto* chosen = new QHBoxLayout;
  chosen->addWidget(new QLabel(QStringLiteral("你已选择:"), this));
  chosen->addWidget(text1_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // Turning off auto-default stops Enter from pressing whichever of these buttons happens to have
  // focus.
  for (QPushButton* b : {ok, cancel}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(list_, 1);
  lay->addLayout(chosen);
  lay->addLayout(buttons);
  setFixedSize(480, 360);
  FitOnShow(*this);
}

// Linear search by object name; it returns null when nothing matches. Callers in this file ask
// only for names that the constructor added.
QAction* SelectGroup::MenuItem(const QString& name) const {
  for (QAction* a : menu_->actions())
    if (a->objectName() == name) return a;
  return nullptr;
}

void SelectGroup::WriteGpList() {
  // The box is set first because SelGpByTxt reads the box, not GpTxt.
  text1_->setText(GpTxt);
  list_->clear();
  // This is set again on each fill, because done puts ShowGs back to 0 between uses.
  list_->selectOnAnyButton = ShowGs == 1;
  for (const PickItem& p : GroupPickItems(ed_.Doc(), QString(), ShowGs == 1))
    new QListWidgetItem(QIcon(ToolbarImage(6)), p.name, list_);
  SelGpByTxt();
  // The flag stops showEvent from refilling, which would replace the picks made since the dialog
  // showed.
  loaded_ = true;
}

void SelectGroup::SelGpByTxt() {
  list_->clearSelection();
  if (text1_->text().isEmpty()) return;
  // Matching is by exact whole names. For example, "A|B" selects the items named A and B, and a
  // name that matches no item is ignored.
  const QStringList names = text1_->text().split(u'|');
  for (int i = 0; i < list_->count(); ++i)
    if (names.contains(list_->item(i)->text())) list_->item(i)->setSelected(true);
}

// Names are collected in list order, not click order: selecting Y and then X gives "X|Y" when X
// comes first in the list.
void SelectGroup::TextFromSelection() {
  QStringList names;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) names << list_->item(i)->text();
  text1_->setText(names.join(u'|'));
  // The round trip through the box also selects every other item that has the same text as a
  // selected one.
  SelGpByTxt();
}

void SelectGroup::ListView1_MouseUp(QListWidgetItem* item, Qt::MouseButton button, const QPoint& globalPos) {
  if (ShowGs == 1) {
    // Any button picks the entry under the pointer; a click beside every entry picks nothing.
    if (!item) return;
    GpTxt = item->text();
    accept();
    return;
  }
  if (button == Qt::LeftButton) {
    TextFromSelection();
    return;
  }
  // Rows are stored counting from 1, with -1 for a release on blank space: the third item gives 3.
  // The menu handlers subtract 1 and check the range again, because the list can be refilled in
  // between.
  menuRow_ = item ? list_->row(item) + 1 : -1;
  const bool on = item != nullptr;
  MenuItem(QStringLiteral("Menu_R_Select"))->setEnabled(on);
  MenuItem(QStringLiteral("Menu_R_Cancel"))->setEnabled(on);
  // 编辑 needs both an entry under the pointer and an editor set through SetGroupEditor.
  MenuItem(QStringLiteral("Menu_R_Edit"))->setEnabled(on && editGroup_);
  menu_->popup(globalPos);
}

void SelectGroup::Menu_R_Select_Click() {
  if (menuRow_ < 1 || menuRow_ > list_->count()) return;
  list_->item(menuRow_ - 1)->setSelected(true);
  TextFromSelection();
}

void SelectGroup::Menu_R_Cancel_Click() {
  if (menuRow_ < 1 || menuRow_ > list_->count()) return;
  list_->item(menuRow_ - 1)->setSelected(false);
  TextFromSelection();
}

void SelectGroup::Menu_R_New_Click() {
  // Refilling sets the box back to GpTxt, so picks made since the dialog showed are replaced by
  // the names the caller passed in.
  ed_.RunModal(ed_.newGp());
  WriteGpList();
}

void SelectGroup::Menu_R_Edit_Click() {
  if (!editGroup_ || menuRow_ < 1 || menuRow_ > list_->count()) return;
  // The entry is looked up by its shown name. A negative result means the document has no such
  // group, and nothing is opened.
  const int gp = FindGp(ed_.Doc(), list_->item(menuRow_ - 1)->text());
  if (gp < 0) return;
  editGroup_(gp);
  WriteGpList();
}

void SelectGroup::Command1_Click() {
  // As the teacher picker: a name the saved document cannot carry is told here.
  if (TellUncarried(ed_.Doc().prompt(), text1_->text(), QStringLiteral("名字"))) return;
  // The box text is taken as it stands, so it can name groups that the list does not show.
  GpTxt = text1_->text();
  accept();
}

void SelectGroup::Command2_Click() { reject(); }

void SelectGroup::showEvent(QShowEvent* e) {
  // The list is filled only on the first show after each close.
  if (!loaded_) WriteGpList();
  QDialog::showEvent(e);
}

void SelectGroup::done(int r) {
  // ShowGs returns to multi-select mode, so a caller that wants single mode must set it again
  // before each use.
  ShowGs = 0;
  loaded_ = false;
  // The menu is hidden so that a popup left open does not outlive the closed dialog.
  menu_->hide();
  QDialog::done(r);
}

}  // namespace kb
