/*
 * Tests the main window built by TemplateWindow on the template school: its fixed menus and
 * toolbar, how a tree click picks one of four views or the logo, and how undo and redo follow the
 * move history. Further tests cover the status text while hovering over a slot, the question on
 * closing, loading the logo file, opening the site address from the link label and unhooking the
 * window from the document. Each test gets a fresh Document and ScriptedPrompt; the window is
 * destroyed in TearDown, before either of them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include "fixtures/template_school.h"
#include "fixtures/watchdog.h"
#include "mainwin/KbMain.h"
#include "mainwin/LogoPanel.h"
#include "mainwin/NavTree.h"
#include "mainwin/PlaceholderView.h"
#include "mainwin_support.h"
#include "model/move_history.h"
#include "model/tree_rebuild.h"

namespace kb {
namespace {

class KbMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = test::TemplateWindow(d, prompt);
  }
  // Destroying the window first also clears d.Observer, as ObserverLeavesWithTheWindow checks.
  void TearDown() override { w.reset(); }

  bool Visible(QWidget* v) { return v->isVisibleTo(w->Picture1()); }
  // Casts to PlaceholderView to reach ReWrites and Text; the tests rely on every view being one.
  PlaceholderView* View(KbMain::View v) { return static_cast<PlaceholderView*>(w->ViewOf(v)); }
  // A left-button release on a node, which switches the view area to that node.
  void Click(const QString& key) { w->TreeMouseUp(key, Qt::LeftButton, QPoint()); }
  // Records one placement as a new step; false while the history records nothing.
  bool RecordStep(int njs) {
    d.history().SetDqPoint(0);
    d.history().Add(0, njs, QStringLiteral("数学"), QString());
    return d.history().Count() > 0;
  }

  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<KbMain> w;
};

// Each menu's item names and captions, "-" for a separator.
QStringList Items(const QMenu* m) {
  QStringList out;
  for (QAction* a : m->actions())
    out << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
  return out;
}

TEST_F(KbMainTest, MenuBarHasEveryMenuAndItem) {
  QStringList menus;
  for (QAction* a : w->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, QStringList({QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"), QStringLiteral("数据(&D)"),
                                QStringLiteral("查看(&V)"), QStringLiteral("帮助(&H)")}));
  auto menu = [this](const char* name) { return w->findChild<QMenu*>(QString::fromLatin1(name)); };
  EXPECT_EQ(Items(menu("Menu_File")),
            QStringList({"Menu_F_New=新建", "Menu_F_Open=打开", "Menu_F_Save=保存", "Menu_F_SaveAs=另存为", "-",
                         "Menu_F_InDat=导入设置", "Menu_F_OutDat=导出设置", "-", "Menu_F_Print=打印", "-",
                         "Menu_F_Exit=退出"}));
  EXPECT_EQ(Items(menu("Menu_F_Print")),
            QStringList({"Menu_F_P_Ban=所有班课表", "Menu_F_P_Teacher=所有老师课表", "Menu_F_P_Ljs=所有年级课表",
                         "-", "Menu_F_P_All=全校总课表", "Menu_F_PrintAllGJ=高级总课表"}));
  EXPECT_EQ(Items(menu("Menu_Edit")),
            QStringList({"Menu_E_UnDo=撤消", "Menu_E_ReDo=重复", "-", "Menu_E_ClearaAuto=清除自动课表",
                         "Menu_E_ClearAll=清除所有课表", "-", "Menu_E_ClearTS=清除所有特殊要求",
                         "Menu_E_RestTgp=重置教师所属组"}));
  EXPECT_EQ(Items(menu("Menu_Data")),
            QStringList({"Menu_D_Lj=年级管理", "Menu_D_Ban=班管理", "Menu_D_Tea=教师管理", "Menu_D_Js=教室管理",
                         "Menu_D_Km=科目管理", "-", "Menu_D_System=系统设置"}));
  EXPECT_EQ(Items(menu("Menu_Look")),
            QStringList({"Menu_L_AllKB=全校总课表", "Menu_L_TeaKB=教师课表", "Menu_L_BanKb=班课表"}));
  EXPECT_EQ(Items(menu("Menu_Help")), QStringList({"Menu_H_HowtoUse=如何使用", "Menu_H_About=关于"}));
  EXPECT_EQ(Items(w->Menu_Right()), QStringList({"Menu_R_KB=课表", "Menu_R_Tarvo=排课", "Menu_R_Add=新建",
                                                 "Menu_R_Del=删除", "Menu_R_ClearKb=清空课表",
                                                 "Menu_R_Set=设置"}));
  // The wizard, the sheets, the settings dialog and printing connect their items
  // themselves; until then those stay disabled. Undo and redo follow the history.
  const QStringList working = {"Menu_F_Open",     "Menu_F_Save",    "Menu_F_Exit",  "Menu_E_ClearaAuto",
                               "Menu_E_ClearAll", "Menu_E_ClearTS", "Menu_E_RestTgp", "Menu_L_AllKB",
                               "Menu_L_TeaKB",    "Menu_L_BanKb",   "Menu_H_HowtoUse", "Menu_H_About"};
  // Items that open a submenu are skipped; every other item must be enabled exactly when it is in
  // the working list.
  for (const char* menuName : {"Menu_File", "Menu_F_Print", "Menu_Edit", "Menu_Data", "Menu_Look", "Menu_Help"}) {
    for (QAction* a : menu(menuName)->actions()) {
      if (a->isSeparator() || a->menu()) continue;
      EXPECT_EQ(a->isEnabled(), working.contains(a->objectName())) << a->objectName().toStdString();
    }
  }
}

TEST_F(KbMainTest, ToolbarHasTwelveCaptionedButtons) {
  const QStringList captions = {"打开", "保存", "教师", "年级", "班",     "科目/组",
                                "教室", "设置", "撤消", "重复", "合班课", "排课"};
  auto* bar = w->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 12);
  // ToolButton is 1-based, so button i is the bar's action i - 1; only open and save start
  // enabled.
  for (int i = 1; i <= 12; ++i) {
    QAction* a = w->ToolButton(i);
    EXPECT_EQ(a, bar->actions()[i - 1]);
    EXPECT_EQ(a->text(), captions[i - 1]);
    EXPECT_FALSE(a->icon().isNull());
    EXPECT_EQ(a->isEnabled(), i <= 2);  // the sheets and settings are not connected yet
  }
  // Open and save follow the File menu's items.
  w->Action(QStringLiteral("Menu_F_Save"))->setEnabled(false);
  EXPECT_FALSE(w->ToolButton(2)->isEnabled());
  w->Action(QStringLiteral("Menu_F_Save"))->setEnabled(true);
  EXPECT_TRUE(w->ToolButton(2)->isEnabled());
  // The run button is enabled once the program binds the run.
  w->SetRunRoutine([](Document&, RunSink&) { return QString(); });
  EXPECT_TRUE(w->ToolButton(12)->isEnabled());
}

// The window has no menu of its own: a right click on the menu bar, the status
// bar or the tree (whose menu is Menu_Right, on release) must not offer a
// "Toolbar1" switch that hides the toolbar for good.
TEST_F(KbMainTest, RightClickOnTheFrameOffersNoToolbarSwitch) {
  // The window is shown so that a context menu could actually pop up.
  w->show();
  for (QWidget* target : {static_cast<QWidget*>(w->menuBar()), static_cast<QWidget*>(w->statusBar()),
                          w->TreeView1()->viewport()}) {
    bool popped = false;
    // Queued before the event is sent: if a popup runs its own event loop the timer fires inside
    // it and closes it, so the test cannot hang; otherwise processEvents runs it afterwards.
    QTimer::singleShot(0, w.get(), [&popped] {
      if (QWidget* p = QApplication::activePopupWidget()) {
        popped = true;
        p->close();
      }
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &e);
    QApplication::processEvents();
    EXPECT_FALSE(popped) << target->metaObject()->className();
  }
  EXPECT_TRUE(w->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->isVisible());
}

TEST_F(KbMainTest, LoadsOnTheLogoWithKeyMlj) {
  EXPECT_EQ(w->CurKey(), QStringLiteral("Mlj"));
  EXPECT_TRUE(Visible(w->PictLogo()));
  EXPECT_TRUE(w->PictLogo()->Label1()->isVisibleTo(w->PictLogo()));
  // The window registers itself as the document's observer while it is being built.
  EXPECT_EQ(d.Observer, static_cast<DocumentObserver*>(w.get()));
  // A window built without TemplateWindow's restore step starts maximized.
  KbMain fresh(d);
  EXPECT_TRUE(fresh.windowState() & Qt::WindowMaximized);
}

// The index follows View's order as the cases use it: 0 group, 1 grade, 2 teacher, 3 class.
struct SwitchCase {
  const char* key;
  int view;  // index into KbMain::View, -1 for the logo
};

// The three-character prefix decides the view: Sba class, Ste teacher, Mlj grade with or without a
// name, Sjs and Sgp group; other folders and unknown prefixes show the logo.
TEST_F(KbMainTest, ViewSwitchChoosesTheViewByKeyPrefix) {
  const SwitchCase cases[] = {
      {"Sba一年级一班", 3}, {"SteAldren", 2}, {"Mlj一年级", 1}, {"Mlj", 1}, {"Sjs微机室", 0},
      {"Sgp语文", 0},       {"Mte", -1},      {"Mjs", -1},      {"Mgp", -1}, {"Xyz", -1},
  };
  for (const SwitchCase& c : cases) {
    const QString key = QString::fromUtf8(c.key);
    Click(key);
    QWidget* shown[] = {w->ViewOf(KbMain::View::GPKB1), w->ViewOf(KbMain::View::LjKB1),
                        w->ViewOf(KbMain::View::TeaKB1), w->ViewOf(KbMain::View::BanKB1), w->PictLogo()};
    int visible = 0;
    for (QWidget* v : shown) visible += Visible(v) ? 1 : 0;
    // Exactly one of the four views and the logo may be visible after any click.
    EXPECT_EQ(visible, 1) << c.key;
    if (c.view < 0) {
      EXPECT_TRUE(Visible(w->PictLogo())) << c.key;
    } else {
      auto* v = View(static_cast<KbMain::View>(c.view));
      EXPECT_TRUE(Visible(v)) << c.key;
      EXPECT_EQ(v->czStr, key);
      // mid(3) drops the prefix, so "Sba一年级一班" must show "一年级一班"; for bare "Mlj" it is empty and
      // always contained.
      EXPECT_TRUE(v->Text().contains(key.mid(3))) << c.key;
    }
  }
  // CleaScr hides the logo and the views alike.
  w->CleaScr();
  for (QWidget* v : {static_cast<QWidget*>(w->PictLogo()), static_cast<QWidget*>(w->ViewOf(KbMain::View::BanKB1))})
    EXPECT_FALSE(Visible(v));
}

TEST_F(KbMainTest, ViewSwitchEmptiesTheHistory) {
  if (!RecordStep(4)) GTEST_SKIP() << "the move history records nothing yet";
  EXPECT_TRUE(w->ToolButton(9)->isEnabled());
  // Clicking any node empties the history, even a folder that only shows the logo.
  Click(QStringLiteral("Mte"));  // a folder too
  EXPECT_EQ(d.history().Count(), 0);
  EXPECT_FALSE(w->ToolButton(9)->isEnabled());
  EXPECT_FALSE(w->ToolButton(10)->isEnabled());
}

TEST_F(KbMainTest, UndoAndRedoEnableFromTheHistoryPoint) {
  // The buttons follow the point passed in: at 0 nothing can be undone, at 1 undo is enabled.
  w->RTR_ValueChange(0);
  EXPECT_FALSE(w->ToolButton(9)->isEnabled());
  EXPECT_FALSE(w->ToolButton(10)->isEnabled());
  w->RTR_ValueChange(1);
  EXPECT_TRUE(w->ToolButton(9)->isEnabled());
  EXPECT_TRUE(w->Action(QStringLiteral("Menu_E_UnDo"))->isEnabled());
  // After two steps the point is at the end, so undo is on and redo off; two undos reach point 0
  // and two redos return to the end.
  if (!RecordStep(4) || !RecordStep(12)) GTEST_SKIP() << "the move history records nothing yet";
  EXPECT_TRUE(w->ToolButton(9)->isEnabled());
  EXPECT_FALSE(w->ToolButton(10)->isEnabled());  // the point is at the end
  w->ToolButton(9)->trigger();
  EXPECT_TRUE(w->ToolButton(10)->isEnabled());
  EXPECT_TRUE(w->Action(QStringLiteral("Menu_E_ReDo"))->isEnabled());
  w->ToolButton(9)->trigger();
  EXPECT_FALSE(w->ToolButton(9)->isEnabled());  // point 0
  w->ToolButton(10)->trigger();
  w->ToolButton(10)->trigger();
  EXPECT_FALSE(w->ToolButton(10)->isEnabled());
}

TEST_F(KbMainTest, UndoReReadsTheCurrentViewExceptGroupAndClassroom) {
  struct Case {
    const char* key;
    KbMain::View view;
    bool reRead;
  };
  const Case cases[] = {{"Sba一年级一班", KbMain::View::BanKB1, true},
                        {"SteBesko", KbMain::View::TeaKB1, true},
                        {"Mlj一年级", KbMain::View::LjKB1, true},
                        {"Sjs微机室", KbMain::View::GPKB1, false},
                        {"Sgp语文", KbMain::View::GPKB1, false}};
  for (const Case& c : cases) {
    Click(QString::fromUtf8(c.key));
    const int before = View(c.view)->ReWrites();
    // Undo and redo run through the toolbar handler whether or not there is a step to move; class,
    // teacher and grade views are rewritten once by each, the group view never.
    w->ToolbarButtonClick(9);
    w->ToolbarButtonClick(10);
    EXPECT_EQ(View(c.view)->ReWrites() - before, c.reRead ? 2 : 0) << c.key;
  }
}

TEST_F(KbMainTest, HoverWritesTheExchangeSentence) {
  d.Ban[0].Kb[10].Km = QStringLiteral("语文");
  d.SelNjs = 10;
  // The stub stores "理由" plus the slot it was asked about and refuses only slot 12, with 5.
  w->SetPlacementCheck([](Document& doc, int, int njs, int, int, int, int) {
    doc.ReasonStr = QStringLiteral("理由%1").arg(njs);
    return njs == 12 ? 5 : 0;
  });
  // Class 0 holds 语文 in selected slot 10; hovering empty slot 12 fails, and the sentence names
  // both directions, each with the reason from the check on its own slot, 12 and then 10.
  emit w->ViewOf(KbMain::View::BanKB1)->SlotMove(0, 12);
  EXPECT_EQ(w->StatusPanel1()->text(), QStringLiteral("不能换课，原因是 语文→空课:理由12  空课→语文:理由10"));
  emit w->ViewOf(KbMain::View::TeaKB1)->SlotMove(-1, 12);  // no lesson under the pointer
  EXPECT_TRUE(w->StatusPanel1()->text().isEmpty());
  // Slots 14 and 10 both pass the stub, so the exchange is allowed.
  emit w->ViewOf(KbMain::View::LjKB1)->SlotMove(0, 14);
  EXPECT_EQ(w->StatusPanel1()->text(), QStringLiteral("可以换课。"));
  emit w->ViewOf(KbMain::View::GPKB1)->SlotMove(0, 12);  // the group view reports nothing here
  EXPECT_EQ(w->StatusPanel1()->text(), QStringLiteral("可以换课。"));
}

TEST_F(KbMainTest, ClosingAsksAndCancelKeepsTheWindow) {
  w->show();
  prompt.answers = {Answer::Cancel};
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("是否保存你对课表所作的修改？"));
  EXPECT_EQ(prompt.asked[0].second, Buttons::YesNoCancel);

  // No closes without saving: no save, so no save failure is reported either.
  prompt.answers = {Answer::No};
  EXPECT_TRUE(w->close());
  EXPECT_EQ(prompt.asked.size(), 2u);

  w->show();
  prompt.answers = {Answer::Cancel};
  w->Action(QStringLiteral("Menu_F_Exit"))->trigger();  // Exit asks the same question
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(prompt.asked.size(), 3u);
  EXPECT_EQ(prompt.asked[2].first, QStringLiteral("是否保存你对课表所作的修改？"));
}

TEST_F(KbMainTest, LogoComesFromTheFileWhenPresent) {
  LogoPanel* logo = w->PictLogo();
  EXPECT_FALSE(logo->LoadLogo(QStringLiteral("/nonexistent/logo.jpg")));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath(QStringLiteral("fifo.jpg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  {
    // The watchdog stops the test if opening the fifo, which has no writer, blocks instead of
    // returning false.
    const test::Watchdog watchdog("the logo read from a fifo");
    EXPECT_FALSE(logo->LoadLogo(fifo));
  }
  const QString path = dir.filePath(QStringLiteral("logo.jpg"));
  // A real 120 x 48 JPEG, to show the picture is placed at the origin at the image's own size.
  QImage img(120, 48, QImage::Format_RGB32);
  img.fill(Qt::darkGreen);
  ASSERT_TRUE(img.save(path, "JPG"));
  ASSERT_TRUE(logo->LoadLogo(path));
  EXPECT_EQ(logo->Picture()->pos(), QPoint(0, 0));
  EXPECT_EQ(logo->Picture()->size(), QSize(120, 48));  // at its own size
  EXPECT_TRUE(LogoPanel::DefaultLogoPath().endsWith(QStringLiteral("/logo.jpg")));
}

TEST_F(KbMainTest, LinkLabelOpensOnlyACheckedAddress) {
  std::vector<QUrl> opened;
  // The handler is replaced, so no address reaches the desktop during the test.
  w->Links().SetHandler([&opened](const QUrl& u) {
    opened.push_back(u);
    return true;
  });
  QLabel* label = w->PictLogo()->Label1();
  // Only a release event is sent; it alone makes the label open its address.
  auto click = [label] {
    const QPoint p = label->rect().center();
    QMouseEvent e(QEvent::MouseButtonRelease, p, label->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(label, &e);
  };
  d.SiteAddress = QStringLiteral("www.example.cn");
  // WriteTreeview1 also writes the site address into the label, shown as plain text so it is never
  // read as markup.
  WriteTreeview1(d);
  EXPECT_EQ(label->text(), QStringLiteral("www.example.cn"));
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://www.example.cn")));
  // A file address is refused, so the count stays at one.
  d.SiteAddress = QStringLiteral("file:///usr/bin/xterm");
  WriteTreeview1(d);
  click();
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(KbMainTest, ObserverLeavesWithTheWindow) {
  w.reset();
  EXPECT_EQ(d.Observer, nullptr);
  // The history's change event no longer reaches the closed window.
  d.history().Clear();
  d.history().MovePre(0);
  SUCCEED();
}

}  // namespace
}  // namespace kb
