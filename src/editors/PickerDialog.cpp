/*
 * Sets up the list, verdict label, three status panels and context menu that derived pickers fill
 * through Load, Hover and PrepareMenu. Hovering an item makes its row current and writes the texts
 * Hover returns into the label and the second and third panels; this file never writes the first
 * panel. A mouse release on the list's viewport is intercepted: the right button prepares and pops
 * up the menu, and any other button chooses the selected row if there is one. showEvent loads only
 * while loaded_ is clear, and done clears it and closes the menu.
 */
#include "editors/PickerDialog.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include "editors/Editors.h"
#include "editors/SetKm.h"
#include "mainwin/Icons.h"
#include "mainwin/screen_fit.h"
#include "platform/bounded_text.h"
#include "platform/twips.h"

namespace kb {

PickerDialog::PickerDialog(Editors& ed, QWidget* parent) : QDialog(parent), ed_(ed) {
  // With CustomizeWindowHint and only the title and close hints, the window gets no minimize or
  // maximize buttons.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setWindowTitle(QStringLiteral("选择科目"));
  setSizeGripEnabled(true);
  label1_ = new QLabel(this);
  label1_->setTextFormat(Qt::PlainText);
  label1_->setMinimumWidth(0);
  list_ = new QListWidget(this);
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(32, 32));
  // Every item gets the same grid cell, sized in twips and converted to pixels, and captions wrap
  // within it.
  list_->setGridSize(QSize(TwipsToPx(1650), TwipsToPx(1000)));
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  list_->setWordWrap(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Mouse tracking makes itemEntered fire on plain movement, with no button held.
  list_->setMouseTracking(true);
  // The filter sits on the viewport, because that is where the list receives its mouse events.
  list_->viewport()->installEventFilter(this);
  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(status_);
    panels_[i]->setTextFormat(Qt::PlainText);
    // Stretch factors 2, 2 and 1: the first two panels share the width equally and each takes
    // twice the third's share.
    status_->addWidget(panels_[i], i == 0 ? 2 : (i == 1 ? 2 : 1));
  }
  connect(list_, &QListWidget::itemEntered, this, [this](QListWidgetItem* it) { HoverRow(list_->row(it)); });

  menu_ = new QMenu(this);
  select_ = menu_->addAction(QStringLiteral("选取"));
  menu_->addSeparator();
  add_ = menu_->addAction(QStringLiteral("新建"));
  del_ = menu_->addAction(QStringLiteral("删除"));
  edit_ = menu_->addAction(QStringLiteral("编辑"));
  select_->setObjectName(QStringLiteral("Menu_R_select"));
  add_->setObjectName(QStringLiteral("Menu_R_Add"));
  del_->setObjectName(QStringLiteral("Menu_R_Del"));
  edit_->setObjectName(QStringLiteral("Menu_R_Edit"));
  connect(select_, &QAction::triggered, this, [this] { Menu_R_select_Click(); });
  connect(add_, &QAction::triggered, this, [this] { Menu_R_Add_Click(); });
  connect(del_, &QAction::triggered, this, [this] { Menu_R_Del_Click(); });
  connect(edit_, &QAction::triggered, this, [this] { Menu_R_Edit_Click(); });

  auto* lay = new QVBoxLayout(this);
  // A small margin on the left, more on the right, as the list always had.
  lay->setContentsMargins(6, 6, TwipsToPx(200), 0);
  lay->addWidget(label1_);
  lay->addWidget(list_, 1);
  lay->addWidget(status_);
  resize(TwipsToPx(6600), TwipsToPx(4400));
  FitOnShow(*this);
}

// A current item can remain after clearSelection, so a row counts only when its item is also
// selected.
int PickerDialog::SelectedRow() const { return list_->currentItem() && list_->currentItem()->isSelected() ? list_->currentRow() : -1; }

void PickerDialog::ShowRows(const std::vector<PickRow>& rows, int selected) {
  list_->clear();
  for (const PickRow& r : rows) list_->addItem(new QListWidgetItem(QIcon(PickerImage(r.Image)), r.Caption));
  // An out-of-range value, such as 5 in a four-row list, selects nothing, the same as -1.
  if (selected >= 0 && selected < list_->count()) {
    list_->setCurrentRow(selected);
  } else {
    list_->setCurrentRow(-1);
    list_->clearSelection();
  }
}

void PickerDialog::HoverRow(int row) {
  if (row < 0 || row >= list_->count()) return;
  // Hovering moves the current row, so the row under the pointer is the one a later release
  // chooses.
  list_->setCurrentRow(row);
  const PickHover h = Hover(row);
  QPalette pal = label1_->palette();
  // The verdict is drawn in red when Hover flags it and in black otherwise, set through the
  // label's palette.
  pal.setColor(QPalette::WindowText, h.Red ? Qt::red : Qt::black);
  label1_->setPalette(pal);
  label1_->setText(BoundedText(h.Label1, kShownLabelChars));
  panels_[1]->setText(BoundedText(h.Panel2, kShownLabelChars));
  panels_[2]->setText(BoundedText(h.Panel3, kShownLabelChars));
}

void PickerDialog::ListMouseUp(Qt::MouseButton button, const QPoint& globalPos) {
  if (button == Qt::RightButton) {
    PrepareMenu();
    // popup returns at once; the chosen action's handler runs later.
    menu_->popup(globalPos);
    return;
  }
  // Nothing is chosen when no row is selected.
  if (SelectedRow() >= 0) Menu_R_select_Click();
}

bool PickerDialog::eventFilter(QObject* o, QEvent* e) {
  // Every release on the viewport is consumed, so the list's own release handling never runs.
  if (o == list_->viewport() && e->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(e);
    ListMouseUp(me->button(), me->globalPosition().toPoint());
    return true;
  }
  return QDialog::eventFilter(o, e);
}

QString PickerDialog::EditKmset(const QString& theSet) {
  SetKm& k = ed_.setKm();
  k.TheSet = theSet;
  ed_.RunModal(k);
  // TheSet is returned whatever result the modal run gave.
  return k.TheSet;
}

void PickerDialog::showEvent(QShowEvent* e) {
  if (!loaded_) Load();
  QDialog::showEvent(e);
}

void PickerDialog::done(int r) {
  loaded_ = false;
  // Closes a menu that is still popped up, so none of its actions can fire after the picker has
  // closed.
  menu_->close();
  QDialog::done(r);
}

}  // namespace kb
