#include "mainwin/KbMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "mainwin/AppTitle.h"
#include "mainwin/Icons.h"
#include "mainwin/LogoPanel.h"
#include "mainwin/NavTree.h"
#include "mainwin/PlaceholderView.h"
#include "mainwin/Resizer.h"
#include "mainwin/ViewArea.h"
#include "model/move_history.h"
#include "platform/bounded_text.h"
#include "platform/twips.h"

namespace kb {

namespace {

struct ToolDef {
  const char16_t* caption;
  int image;
};

// Buttons 1..12: caption and image. Buttons 11 and 12 swap images 11 and 12.
constexpr ToolDef kTools[] = {
    {u"打开", 1}, {u"保存", 2}, {u"教师", 3}, {u"年级", 4},   {u"班", 5},      {u"科目/组", 6},
    {u"教室", 7}, {u"设置", 8}, {u"撤消", 9}, {u"重复", 10}, {u"合班课", 12}, {u"排课", 11},
};

QString Q(const char16_t* s) { return QString::fromUtf16(s); }

}  // namespace

KbMain::KbMain(Document& d, QWidget* parent) : QMainWindow(parent), d_(d) {
  setObjectName(QStringLiteral("KbMain"));
  follow_.Renamed = [this](RecordKind kind, const QString& from, const QString& to) { FollowRenamed(kind, from, to); };
  follow_.Removed = [this](RecordKind kind, const QString& name) { FollowRemoved(kind, name); };
  helpPath_ = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help.html"));
  setWindowTitle(QStringLiteral("排课系统"));
  // Design size before the window maximises itself.
  resize(TwipsToPx(12000), TwipsToPx(8000));

  BuildMenus();
  BuildToolbar();
  // The frame offers no menu of its own (no toolbar switch): the tree's menu is
  // Menu_Right, popped up by the tree's right-button release.
  setContextMenuPolicy(Qt::PreventContextMenu);

  panel1_ = new QLabel(this);
  panel1_->setObjectName(QStringLiteral("Panel1"));
  panel1_->setTextFormat(Qt::PlainText);  // the sentence carries subject names
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  statusBar()->addWidget(panel1_, 1);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->setMinimumHeight(TwipsToPx(375));

  tree_ = new NavTree(d_);
  tree_->setObjectName(QStringLiteral("TreeView1"));
  connect(tree_, &NavTree::NodeReleased, this, &KbMain::TreeMouseUp);
  connect(tree_, &NavTree::EnterPressed, this, &KbMain::TreeEnter);

  picture1_ = new ViewArea;
  picture1_->setObjectName(QStringLiteral("Picture1"));
  // Back to front: the logo panel, then the group, grade, teacher and class views.
  pictLogo_ = new LogoPanel(links_, picture1_);
  views_[0] = new PlaceholderView(QStringLiteral("教学组/教室课表"), picture1_);
  views_[1] = new PlaceholderView(QStringLiteral("年级课表"), picture1_);
  views_[2] = new PlaceholderView(QStringLiteral("教师课表"), picture1_);
  views_[3] = new PlaceholderView(QStringLiteral("班课表"), picture1_);
  const char* viewNames[] = {"GPKB1", "LjKB1", "TeaKB1", "BanKB1"};
  for (size_t i = 0; i < views_.size(); ++i) {
    views_[i]->setObjectName(QString::fromLatin1(viewNames[i]));
    if (i > 0) connect(views_[i], &ViewControl::SlotMove, this, &KbMain::OnSlotMove);
  }

  resizer_ = new Resizer;
  resizer_->setObjectName(QStringLiteral("Resizer1"));
  resizer_->SetControls(tree_, picture1_);
  resizer_->SetOrientation(1);
  resizer_->setSizes({TwipsToPx(1695), TwipsToPx(12000)});
  setCentralWidget(resizer_);

  Load();
}

KbMain::~KbMain() {
  if (d_.Observer == this) d_.Observer = nullptr;
}

void KbMain::Load() {
  setWindowState(windowState() | Qt::WindowMaximized);
  pictLogo_->SetSiteAddress(d_.SiteAddress);
  links_.SetMessengerScheme(d_.MessengerScheme);
  pictLogo_->Label1()->show();
  pictLogo_->LoadLogo(LogoPanel::DefaultLogoPath());
  update();
  // The history outlives no window that listens to it: a closed window is skipped.
  QPointer<KbMain> self(this);
  d_.history().OnValueChange([self](int& value) {
    if (self) self->RTR_ValueChange(value);
  });
  curKey_ = QStringLiteral("Mlj");
  pictLogo_->show();
  d_.Observer = this;
}

QAction* KbMain::AddItem(QMenu* menu, const char* name, const QString& caption, bool enabled) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  a->setEnabled(enabled);
  return a;
}

QAction* KbMain::AddCommand(QMenu* menu, const char* name, const QString& caption, void (KbMain::*command)()) {
  QAction* a = AddItem(menu, name, caption, true);
  connect(a, &QAction::triggered, this, command);
  return a;
}

void KbMain::BuildMenus() {
  // Items whose commands belong to the wizard, the sheets, the settings dialog
  // and printing stay disabled until those subsystems connect to them.
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  file->setObjectName(QStringLiteral("Menu_File"));
  AddItem(file, "Menu_F_New", QStringLiteral("新建"), false);
  AddCommand(file, "Menu_F_Open", QStringLiteral("打开"), &KbMain::Menu_F_Open_Click);
  connect(AddItem(file, "Menu_F_Save", QStringLiteral("保存"), true), &QAction::triggered, this,
          [this] { Menu_F_Save_Click(); });
  AddItem(file, "Menu_F_SaveAs", QStringLiteral("另存为"), false);
  file->addSeparator();
  AddItem(file, "Menu_F_InDat", QStringLiteral("导入设置"), false);
  AddItem(file, "Menu_F_OutDat", QStringLiteral("导出设置"), false);
  file->addSeparator();
  QMenu* print = file->addMenu(QStringLiteral("打印"));
  print->setObjectName(QStringLiteral("Menu_F_Print"));
  print->menuAction()->setObjectName(QStringLiteral("Menu_F_Print"));
  AddItem(print, "Menu_F_P_Ban", QStringLiteral("所有班课表"), false);
  AddItem(print, "Menu_F_P_Teacher", QStringLiteral("所有老师课表"), false);
  AddItem(print, "Menu_F_P_Ljs", QStringLiteral("所有年级课表"), false);
  print->addSeparator();
  AddItem(print, "Menu_F_P_All", QStringLiteral("全校总课表"), false);
  AddItem(print, "Menu_F_PrintAllGJ", QStringLiteral("高级总课表"), false);
  file->addSeparator();
  connect(AddItem(file, "Menu_F_Exit", QStringLiteral("退出"), true), &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
  edit->setObjectName(QStringLiteral("Menu_Edit"));
  // The menu's undo and redo are the toolbar's, with the same enabling.
  undoItem_ = AddItem(edit, "Menu_E_UnDo", QStringLiteral("撤消"), false);
  redoItem_ = AddItem(edit, "Menu_E_ReDo", QStringLiteral("重复"), false);
  connect(undoItem_, &QAction::triggered, this, [this] { ToolbarButtonClick(9); });
  connect(redoItem_, &QAction::triggered, this, [this] { ToolbarButtonClick(10); });
  edit->addSeparator();
  AddCommand(edit, "Menu_E_ClearaAuto", QStringLiteral("清除自动课表"), &KbMain::Menu_E_ClearaAuto_Click);
  AddCommand(edit, "Menu_E_ClearAll", QStringLiteral("清除所有课表"), &KbMain::Menu_E_ClearAll_Click);
  edit->addSeparator();
  AddCommand(edit, "Menu_E_ClearTS", QStringLiteral("清除所有特殊要求"), &KbMain::Menu_E_ClearTS_Click);
  AddCommand(edit, "Menu_E_RestTgp", QStringLiteral("重置教师所属组"), &KbMain::Menu_E_RestTgp_Click);

  QMenu* data = menuBar()->addMenu(QStringLiteral("数据(&D)"));
  data->setObjectName(QStringLiteral("Menu_Data"));
  AddItem(data, "Menu_D_Lj", QStringLiteral("年级管理"), false);
  AddItem(data, "Menu_D_Ban", QStringLiteral("班管理"), false);
  AddItem(data, "Menu_D_Tea", QStringLiteral("教师管理"), false);
  AddItem(data, "Menu_D_Js", QStringLiteral("教室管理"), false);
  AddItem(data, "Menu_D_Km", QStringLiteral("科目管理"), false);
  data->addSeparator();
  AddItem(data, "Menu_D_System", QStringLiteral("系统设置"), false);

  QMenu* look = menuBar()->addMenu(QStringLiteral("查看(&V)"));
  look->setObjectName(QStringLiteral("Menu_Look"));
  AddCommand(look, "Menu_L_AllKB", QStringLiteral("全校总课表"), &KbMain::Menu_L_AllKB_Click);
  AddCommand(look, "Menu_L_TeaKB", QStringLiteral("教师课表"), &KbMain::Menu_L_TeaKB_Click);
  AddCommand(look, "Menu_L_BanKb", QStringLiteral("班课表"), &KbMain::Menu_L_BanKb_Click);

  QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  help->setObjectName(QStringLiteral("Menu_Help"));
  AddCommand(help, "Menu_H_HowtoUse", QStringLiteral("如何使用"), &KbMain::Menu_H_HowtoUse_Click);
  AddCommand(help, "Menu_H_About", QStringLiteral("关于"), &KbMain::Menu_H_About_Click);

  // The tree's context menu, never in the menu bar. 新建 and 设置 are enabled
  // per node kind (PrepareContextMenu).
  menuRight_ = new QMenu(this);
  menuRight_->setObjectName(QStringLiteral("Menu_Right"));
  AddCommand(menuRight_, "Menu_R_KB", QStringLiteral("课表"), &KbMain::ViewSwitch);
  AddCommand(menuRight_, "Menu_R_Tarvo", QStringLiteral("排课"), &KbMain::Menu_R_Tarvo_Click);
  AddCommand(menuRight_, "Menu_R_Add", QStringLiteral("新建"), &KbMain::Menu_R_Add_Click);
  AddCommand(menuRight_, "Menu_R_Del", QStringLiteral("删除"), &KbMain::Menu_R_Del_Click);
  AddCommand(menuRight_, "Menu_R_ClearKb", QStringLiteral("清空课表"), &KbMain::Menu_R_ClearKb_Click);
  AddCommand(menuRight_, "Menu_R_Set", QStringLiteral("设置"), &KbMain::Menu_R_Set_Click);
}

void KbMain::BuildToolbar() {
  toolbar1_ = addToolBar(QStringLiteral("Toolbar1"));
  toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar1_->setMovable(false);
  toolbar1_->setFloatable(false);
  toolbar1_->setIconSize(QSize(20, 20));
  toolbar1_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar1_->setContextMenuPolicy(Qt::PreventContextMenu);
  for (int i = 1; i <= 12; ++i) {
    const ToolDef& def = kTools[i - 1];
    QAction* a = toolbar1_->addAction(ToolbarImage(def.image), Q(def.caption));
    a->setObjectName(QStringLiteral("Toolbar1_%1").arg(i));
    tool_[static_cast<size_t>(i)] = a;
    connect(a, &QAction::triggered, this, [this, i] { ToolbarButtonClick(i); });
  }
  // Open and save are the File menu's commands and follow their enabling; the
  // sheets and settings wait for their subsystems; undo and redo start disabled.
  for (int i = 1; i <= 2; ++i) {
    QAction* item = Action(i == 1 ? QStringLiteral("Menu_F_Open") : QStringLiteral("Menu_F_Save"));
    tool_[static_cast<size_t>(i)]->setEnabled(item->isEnabled());
    connect(item, &QAction::enabledChanged, tool_[static_cast<size_t>(i)], &QAction::setEnabled);
  }
  for (int i = 3; i <= 12; ++i) tool_[static_cast<size_t>(i)]->setEnabled(false);
}

QAction* KbMain::Action(const QString& name) const {
  for (QAction* a : findChildren<QAction*>()) {
    if (a->objectName() == name) return a;
  }
  return nullptr;
}

void KbMain::SetClassSheet(std::function<void(std::optional<int>)> open) {
  classSheet_ = std::move(open);
  QAction* item = Action(QStringLiteral("Menu_D_Ban"));
  item->setEnabled(static_cast<bool>(classSheet_));
  tool_[5]->setEnabled(static_cast<bool>(classSheet_));
  disconnect(item, &QAction::triggered, this, nullptr);
  if (classSheet_) connect(item, &QAction::triggered, this, [this] { ToolbarButtonClick(5); });
}

void KbMain::SetRunRoutine(RunRoutine run) {
  run_ = std::move(run);
  tool_[12]->setEnabled(static_cast<bool>(run_));
}

QWidget* KbMain::Picture1() const { return picture1_; }

void KbMain::InstallView(View v, ViewControl* view) {
  const auto i = static_cast<size_t>(v);
  ViewControl* old = views_[i];
  view->setParent(picture1_);
  view->setObjectName(old->objectName());
  view->setGeometry(picture1_->rect());
  view->stackUnder(old);
  view->setVisible(old->isVisibleTo(picture1_));
  view->czStr = old->czStr;
  if (i > 0) connect(view, &ViewControl::SlotMove, this, &KbMain::OnSlotMove);
  views_[i] = view;
  delete old;
}

// --- views ---

void KbMain::CleaScr() {
  for (ViewControl* v : views_) v->hide();
  pictLogo_->hide();
}

void KbMain::ViewSwitch() {
  CleaScr();
  d_.history().Clear();
  const QString prefix = curKey_.left(3);
  ViewControl* view = nullptr;
  if (prefix == QLatin1String("Sba")) {
    view = ViewOf(View::BanKB1);
  } else if (prefix == QLatin1String("Ste")) {
    view = ViewOf(View::TeaKB1);
  } else if (prefix == QLatin1String("Mlj")) {
    view = ViewOf(View::LjKB1);
  } else if (prefix == QLatin1String("Sjs") || prefix == QLatin1String("Sgp")) {
    view = ViewOf(View::GPKB1);
  }
  if (!view) {
    pictLogo_->show();
    return;
  }
  view->czStr = curKey_;
  view->ReWrite();
  view->show();
}

void KbMain::RTR_ValueChange(int value) {
  const bool canUndo = value > 0;
  const bool canRedo = value < d_.history().Count();
  tool_[9]->setEnabled(canUndo);
  tool_[10]->setEnabled(canRedo);
  undoItem_->setEnabled(canUndo);
  redoItem_->setEnabled(canRedo);
}

QString KbMain::GetSwapTxt(int ban, int njs) { return kb::GetSwapTxt(d_, check_, ban, njs); }

void KbMain::OnSlotMove(int ban, int njs) {
  // The sentence names subjects and classes, which may be of any length.
  panel1_->setText(BoundedText(GetSwapTxt(ban, njs), kShownLabelChars));
}

// --- toolbar ---

void KbMain::ReReadAfterMove() {
  // The view shown, however it was reached (the tree, 全校总课表, a panel's
  // link); a group or classroom view keeps what it showed.
  for (View v : {View::BanKB1, View::TeaKB1, View::LjKB1})
    if (ViewOf(v)->isVisibleTo(picture1_)) ViewOf(v)->ReWrite();
}

void KbMain::ToolbarButtonClick(int index) {
  if (running_ || index < 1 || index > 12) return;
  switch (index) {
    case 1:
      Action(QStringLiteral("Menu_F_Open"))->trigger();
      break;
    case 2:
      Action(QStringLiteral("Menu_F_Save"))->trigger();
      break;
    case 5:
      if (classSheet_) classSheet_(std::nullopt);
      break;
    case 3:
    case 4:
    case 6:
    case 7:
    case 11:
      OpenSheetOfButton(index);
      break;
    case 8:
      Menu_D_System_Click();
      break;
    case 9:
      d_.history().MovePre(0);
      ReReadAfterMove();
      break;
    case 10:
      d_.history().MoveNext(0);
      ReReadAfterMove();
      break;
    case 12:
      RunWholeSchool();
      break;
    default:
      // The sheets and the settings dialog connect to their buttons themselves.
      break;
  }
}

void KbMain::RunWholeSchool() {
  if (!run_ || running_) return;
  // A window closed after an earlier run starts afresh; one still open keeps its log.
  if (!tarvo_ || !tarvo_->isVisible()) {
    delete tarvo_;
    tarvo_ = new TarvoForm(d_, run_, this);
    tarvo_->CenterOnOwner();
  }
  tarvo_->show();
  tarvo_->raise();
  tarvo_->repaint();
  SetRunning(true);
  // The run closes the move history (discarding its steps) and reopens it itself.
  tarvo_->doTarvo();
  SetRunning(false);
}

void KbMain::SetRunning(bool on) {
  running_ = on;
  menuBar()->setEnabled(!on);
  toolbar1_->setEnabled(!on);
  // The tree and the views too: a view switch would reopen the closed history,
  // and a view's drag would move lessons under the run's feet.
  tree_->setEnabled(!on);
  picture1_->setEnabled(!on);
  if (on) {
    menuRight_->close();
    heldWindows_.clear();
    for (QObject* o : children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && w->isWindow() && w != tarvo_ && w != menuRight_ && w->isEnabled()) {
        w->setEnabled(false);
        heldWindows_.append(w);
      }
    }
  } else {
    for (const QPointer<QWidget>& w : heldWindows_) {
      if (w) w->setEnabled(true);
    }
    heldWindows_.clear();
  }
}

// --- closing ---

void KbMain::closeEvent(QCloseEvent* e) {
  if (running_) {
    // The run is on the stack below this event: stop it, and let the user close
    // the window once it has returned.
    if (tarvo_) tarvo_->close();
    e->ignore();
    return;
  }
  switch (d_.prompt().Ask(QStringLiteral("是否保存你对课表所作的修改？"), Buttons::YesNoCancel)) {
    case Answer::Yes:
      // A failed save keeps the window, and with it the timetable: the command
      // has reported the failure, and the user may try again or answer No.
      if (Menu_F_Save_Click()) {
        e->accept();
      } else {
        e->ignore();
      }
      break;
    case Answer::No:
      e->accept();
      break;
    default:
      e->ignore();
      break;
  }
}

}  // namespace kb
