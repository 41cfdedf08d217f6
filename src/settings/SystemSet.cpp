/*
 * Keeps the single modeless system settings dialog and runs its commands. Open reuses the dialog
 * held in a static QPointer, which becomes null when the dialog is deleted on close. The
 * constructor loads the document into the buffer s_, builds the five pages and shows the buffer in
 * them. The commands edit only s_, and Apply passes the buffer to ApplySettings on 确定 and 课性质设置. A
 * DocumentFollower closes the dialog unwritten when the document is replaced, and carries subject
 * deletes into the buffer.
 */
#include "settings/SystemSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "editors/SetKeJs.h"
#include "mainwin/HelpForm.h"
#include "mainwin/screen_fit.h"
#include "mainwin/KbMain.h"
#include "mainwin/ViewControl.h"
#include "model/lookups.h"
#include "settings/KeXZForm.h"
#include "settings/SetKeShi.h"
#include "settings/settings_apply.h"
#include "settings/settings_periods.h"
#include "settings/settings_presets.h"
#include "settings/settings_texts.h"

namespace kb {

namespace {

// A function-local static, created on first use. Because it is a QPointer, it turns null once the
// dialog is destroyed, which lets Open build a fresh dialog and lets Instance return null.
QPointer<SystemSet>& TheDialog() {
  static QPointer<SystemSet> dialog;
  return dialog;
}

}  // namespace

SystemSet* SystemSet::Open(Document& d, KbMain& owner) {
  QPointer<SystemSet>& dialog = TheDialog();
  // A later Open while the dialog exists only brings it to the front; the document and owner
  // passed then go unused.
  if (!dialog) dialog = new SystemSet(d, owner);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

SystemSet* SystemSet::Instance() { return TheDialog(); }

SystemSet::SystemSet(Document& d, KbMain& owner)
    : QDialog(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      d_(d),
      owner_(owner),
      follow_(d) {
  setObjectName(QStringLiteral("SystemSet"));
  follow_.Replaced = [this] {
    // The owned windows are hidden first, then this dialog closes; nothing is applied on this
    // path.
    for (QDialog* owned : std::initializer_list<QDialog*>{keXZForm_, setKeShi_})
      if (owned) owned->hide();
    close();
  };
  follow_.Removed = [this](RecordKind kind, const QString& name) {
    if (kind != RecordKind::Gp) return;
    // The document's presets fixing the subject became "自动"; the buffer
    // follows where it still holds them as loaded.
    FollowYsRemoved(s_, name);
    if (ysGrid_) ShowYsGrid();
  };
  setWindowTitle(QStringLiteral("系统设置"));
  setAttribute(Qt::WA_DeleteOnClose);
  ShowHelp = &HelpForm::Pop;
  // The function captures the document, not this. It runs a modal SetKeJs seeded with the row text
  // and returns the JsStr left in it, whatever exec returned.
  EditPeriodRow = [&d](QWidget* over, const QString& row) {
    SetKeJs dlg(d, over);
    dlg.JsStr = row;
    dlg.exec();
    return dlg.JsStr;
  };

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("TabStrip1"));
  // This order fixes the tab indices: 0 basic, 1 periods, 2 presets, 3 options, 4 print. TabClick
  // and Apply depend on index 2 being the preset grid, and the help text is chosen by this index.
  pages_ = {BuildBasicPage(), BuildPeriodsPage(), BuildPresetsPage(), BuildOptionsPage(), BuildPrintPage()};
  const QStringList captions{QStringLiteral("基本信息"), QStringLiteral("课时安排"), QStringLiteral("预设课表"),
                             QStringLiteral("排课选项"), QStringLiteral("打印选项")};
  for (int i = 0; i < 5; ++i) {
    pages_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
    tabs_->addTab(pages_[static_cast<size_t>(i)], captions[i]);
  }
  connect(tabs_, &QTabWidget::currentChanged, this, &SystemSet::TabClick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const std::pair<const char*, QString> defs[] = {
      {"Command1", QStringLiteral("确定")}, {"Command2", QStringLiteral("取消")}, {"Command8", QStringLiteral("帮助")}};
  for (const auto& [name, caption] : defs) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  // findChild searches recursively by name. These lookups run before any SetKeShi child exists,
  // and its buttons reuse the names Command1 and Command2.
  connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this, &SystemSet::Command1Click);
  connect(findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this, &QDialog::close);
  connect(findChild<QPushButton*>(QStringLiteral("Command8")), &QPushButton::clicked, this, &SystemSet::Command8Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The buffer first, then every page.
  s_ = LoadSettings(d_);
  ShowState();
  // currentChanged was connected only after the tabs were added, so the starting tab gets its
  // TabClick here.
  TabClick(tabs_->currentIndex());
  FitOnShow(*this);
}

void SystemSet::keyPressEvent(QKeyEvent* e) {
  // PressFocusedButton sees the key first; only keys it does not take reach QDialog's default
  // handling.
  if (!PressFocusedButton(*this, *e)) QDialog::keyPressEvent(e);
}

SystemSet::~SystemSet() = default;

KeXZForm* SystemSet::KindForm() const { return keXZForm_; }

SetKeShi* SystemSet::LimitsForm() const { return setKeShi_; }

// Copies the buffer into the basic page, the period list, the limit boxes and the options. The
// text and combo signals are blocked so that their handlers do not write the same values back into
// s_.
void SystemSet::ShowState() {
  {
    const QSignalBlocker b3(text3_), b4(text4_), bc(combo1_);
    text3_->setText(s_.KbName);
    text4_->setText(s_.Kinds);
    combo1_->setEditText(s_.Weeks);
  }
  FillPeriodList();
  for (size_t i = 0; i < text1_.size(); ++i) {
    const QSignalBlocker b(text1_[i]);
    text1_[i]->setText(s_.Limits[i]);
  }
  ShowOptions();
}

void SystemSet::TabClick(int tab) {
  // Only the preset tab reacts. Its grid is rebuilt from the current period rows each time the tab
  // is chosen, so rows added on tab 1 appear there.
  if (tab == 2) ShowYsGrid();
}

// Returns the 0-based row, or -1 when nothing is selected.
int SystemSet::SelectedPeriodRow() const {
  const QList<QTableWidgetItem*> sel = listView1_->selectedItems();
  return sel.isEmpty() ? -1 : sel.front()->row();
}

bool SystemSet::Apply() {
  if (!ApplySettings(d_, s_, [this] { owner_.setWindowTitle(owner_.Caption()); })) {
    // Refused as a whole: the name, the kinds, or a preset to choose again.
    if (TrimSpaces(s_.KbName).isEmpty()) {
      tabs_->setCurrentIndex(0);
      text3_->setFocus();
    } else if (!KindsRefusal(s_.Kinds).isEmpty()) {
      tabs_->setCurrentIndex(0);
      text4_->setFocus();
    } else {
      tabs_->setCurrentIndex(2);
    }
    return false;
  }
  // The apply may have rewritten the kinds text and rebuilt the buffer for a new cycle.
  const QSignalBlocker b4(text4_);
  text4_->setText(s_.Kinds);
  // The grid is rebuilt only while its tab is showing; otherwise TabClick rebuilds it when tab 2
  // is chosen.
  if (tabs_->currentIndex() == 2) ShowYsGrid();
  return true;
}

void SystemSet::Command1Click() {
  // On a refusal the dialog stays open on the tab Apply chose.
  if (!Apply()) return;
  // The teacher and the group or classroom views are left as they are.
  for (KbMain::View v : {KbMain::View::BanKB1, KbMain::View::LjKB1}) {
    ViewControl* view = owner_.ViewOf(v);
    // A view is redrawn only when it exists and is visible inside the main window's Picture1.
    if (view && view->isVisibleTo(owner_.Picture1())) view->ReWrite();
  }
  close();
}

void SystemSet::Command3Click() {
  // AddPeriodRow reports whether a row was added, and the list is refilled only then.
  if (AddPeriodRow(d_, s_)) FillPeriodList();
}

void SystemSet::Command4Click() {
  RemovePeriodRow(s_);
  FillPeriodList();
}

void SystemSet::Command5Click() {
  const int row = SelectedPeriodRow();
  // Does nothing when no row is selected or no editor is set. Otherwise the row's text goes out
  // through PeriodRowText and comes back through SetPeriodRowText.
  if (row < 0 || !EditPeriodRow) return;
  SetPeriodRowText(s_, row, EditPeriodRow(this, PeriodRowText(s_, row)));
  FillPeriodList();
  listView1_->selectRow(row);
}

void SystemSet::Command6Click() {
  // Created once and reused while open. Unlike 课性质设置, this does not apply the buffer first;
  // SetKeShi loads from and saves to the document itself. Because setKeShi_ is a QPointer, a click
  // after that dialog has closed and deleted itself creates a new one.
  if (!setKeShi_) setKeShi_ = new SetKeShi(d_, this);
  setKeShi_->show();
  setKeShi_->raise();
}

void SystemSet::Command7Click() {
  // The buffer is written first, and a refusal keeps the kinds window from opening.
  if (!Apply()) return;
  if (!keXZForm_) keXZForm_ = new KeXZForm(d_, this);
  keXZForm_->show();
  keXZForm_->raise();
}

void SystemSet::Command8Click() {
  // The help text is chosen by the current tab index.
  if (ShowHelp) ShowHelp(SystemSetHelp(tabs_->currentIndex()));
}

}  // namespace kb
