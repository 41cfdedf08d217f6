#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "mainwin/KbMain.h"
#include "mainwin/LogoPanel.h"
#include "mainwin/NavTree.h"
#include "mainwin/PlaceholderView.h"
#include "mainwin/ViewControl.h"
#include "fixtures/template_school.h"
#include "mainwin_support.h"
#include "model/grade_class_ops.h"
#include "model/room_teacher_ops.h"
#include "model/tree_rebuild.h"

namespace kb {
namespace {

// The tree as lines "key|text", children indented by two blanks, in tree order.
QStringList Dump(const QTreeWidget& t) {
  QStringList out;
  std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* it, int depth) {
    out << QString(depth * 2, QLatin1Char(' ')) + NavTree::Key(it) + QLatin1Char('|') + it->text(0);
    for (int i = 0; i < it->childCount(); ++i) walk(it->child(i), depth + 1);
  };
  for (int i = 0; i < t.topLevelItemCount(); ++i) walk(t.topLevelItem(i), 0);
  return out;
}

// The template school's grade node with its classes, and its three folders.
QStringList TemplateGrade() {
  return {
      QStringLiteral("Mlj一年级|一年级"),
      QStringLiteral("  Sba一年级一班|一班"),
      QStringLiteral("  Sba一年级二班|二班"),
  };
}
QStringList TemplateFolders() {
  return {
      QStringLiteral("Mte|教师"),
      QStringLiteral("  SteAldren|Aldren"),
      QStringLiteral("  SteBesko|Besko"),
      QStringLiteral("  SteCorvel|Corvel"),
      QStringLiteral("  SteDumira|Dumira"),
      QStringLiteral("Mjs|教室"),
      QStringLiteral("  Sjs微机室|微机室"),
      QStringLiteral("Mgp|教学组"),
      QStringLiteral("  Sgp语文|语文"),
      QStringLiteral("  Sgp数学|数学"),
      QStringLiteral("  Sgp音乐|音乐"),
      QStringLiteral("  Sgp电脑|电脑"),
  };
}

class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    fixtures::MakeTemplateSchool(d);
    d.SchoolName = QStringLiteral("示例中学");
    d.KbName = QStringLiteral("秋季");
    w = std::make_unique<KbMain>(d);
    w->setWindowState(Qt::WindowNoState);
    w->resize(800, 600);
  }
  NavTree& tree() { return *w->TreeView1(); }
  bool Visible(KbMain::View v) { return w->ViewOf(v)->isVisibleTo(w->Picture1()); }
  bool LogoVisible() { return w->PictLogo()->isVisibleTo(w->Picture1()); }

  void Release(const QString& key, Qt::MouseButton button, const QString& pressKey = QString()) {
    w->show();
    tree().expandAll();
    QApplication::processEvents();
    auto centre = [this](const QString& k) { return tree().visualItemRect(tree().Node(k)).center(); };
    const QPoint at = key.isEmpty() ? QPoint(5, tree().viewport()->height() - 5) : centre(key);
    const QPoint from = pressKey.isEmpty() ? at : centre(pressKey);
    QMouseEvent press(QEvent::MouseButtonPress, from, tree().viewport()->mapToGlobal(from), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(tree().viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tree().viewport()->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(tree().viewport(), &release);
  }
  void Type(const QString& text) {
    for (QChar c : text) {
      QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&tree(), &e);
    }
  }

  Document d;
  std::unique_ptr<KbMain> w;
};

TEST_F(TreeTest, RebuildListsGradesThenTheThreeFolders) {
  WriteTreeview1(d);
  EXPECT_EQ(Dump(tree()), TemplateGrade() + TemplateFolders());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Velmo排课系统网络版--[示例中学--秋季]"));
  EXPECT_TRUE(LogoVisible());
  for (auto v : {KbMain::View::BanKB1, KbMain::View::TeaKB1, KbMain::View::LjKB1, KbMain::View::GPKB1})
    EXPECT_FALSE(Visible(v));
  EXPECT_FALSE(tree().topLevelItem(0)->isExpanded());
}

// A caption is sent to the window system whole: names of megabytes (a stored
// document may hold them) are shown bounded, their beginning and end kept.
TEST_F(TreeTest, TheCaptionOfVeryLongNamesStaysShort) {
  d.KbName = QStringLiteral("秋") + QString(17 << 20, u'季') + QStringLiteral("末");
  d.SchoolName = QStringLiteral("示") + QString(1 << 20, u'例') + QStringLiteral("中");
  d.SiteAddress = QStringLiteral("https://example.org/") + QString(1 << 20, u'a');
  w->show();
  WriteTreeview1(d);
  const QString title = w->windowTitle();
  EXPECT_LE(title.size(), 300);
  EXPECT_TRUE(title.startsWith(QStringLiteral("Velmo排课系统网络版--[示例例"))) << title.toStdString();
  EXPECT_TRUE(title.endsWith(QStringLiteral("季季末]"))) << title.toStdString();
  EXPECT_TRUE(title.contains(QStringLiteral("例中--秋季"))) << title.toStdString();
  // The logo panel's link label shows the address bounded too.
  EXPECT_LE(w->PictLogo()->Label1()->text().size(), 300);
}

TEST_F(TreeTest, TemplateFillsTheTreeThroughTheObserverInTheRebuildsOrder) {
  // Start-up order: the window first, then the empty document and the template,
  // whose add operations put each node in without a rebuild. The grade added
  // after the folders still stands above them, so a later rebuild moves nothing.
  Document fresh;
  KbMain win(fresh);
  fixtures::MakeTemplateSchool(fresh);
  const QStringList atStart = Dump(*win.TreeView1());
  EXPECT_EQ(atStart.first(), QStringLiteral("Mlj一年级|一年级"));
  EXPECT_EQ(atStart.at(3), QStringLiteral("Mte|教师"));
  EXPECT_EQ(win.windowTitle(), QStringLiteral("Velmo排课系统网络版--[--]"));
  WriteTreeview1(fresh);
  EXPECT_EQ(atStart, Dump(*win.TreeView1()));
  // A second grade goes after the first, still before the folders.
  AddLj(fresh, QStringLiteral("二年级"));
  AddBan(fresh, QStringLiteral("二年级"), QStringLiteral("一班"));
  const QStringList added = Dump(*win.TreeView1());
  WriteTreeview1(fresh);
  EXPECT_EQ(added, Dump(*win.TreeView1()));
  EXPECT_EQ(added.at(3), QStringLiteral("Mlj二年级|二年级"));
}

TEST_F(TreeTest, EntityOperationsKeepTheTreeInStep) {
  WriteTreeview1(d);
  AddJs(d, QStringLiteral("实验室"), QString());
  RenameJs(d, QStringLiteral("微机室"), QStringLiteral("机房"));
  QTreeWidgetItem* rooms = tree().Node(QStringLiteral("Mjs"));
  ASSERT_EQ(rooms->childCount(), 2);
  EXPECT_EQ(NavTree::Key(rooms->child(0)), QStringLiteral("Sjs机房"));  // keeps its place
  DelTea(d, QStringLiteral("Besko"));
  EXPECT_EQ(tree().Node(QStringLiteral("SteBesko")), nullptr);
  DelBan(d, 0);
  EXPECT_EQ(tree().Node(QStringLiteral("Sba一年级一班")), nullptr);
  EXPECT_NE(tree().Node(QStringLiteral("Sba一年级二班")), nullptr);
  // A grade's new name rebuilds the whole tree.
  RenameLj(d, QStringLiteral("一年级"), QStringLiteral("七年级"), QStringLiteral("7."));
  EXPECT_NE(tree().Node(QStringLiteral("Sba七年级二班")), nullptr);
  EXPECT_EQ(NavTree::Key(tree().topLevelItem(0)), QStringLiteral("Mlj七年级"));
  DelLj(d, QStringLiteral("七年级"));
  EXPECT_EQ(tree().Node(QStringLiteral("Mlj七年级")), nullptr);
  EXPECT_EQ(tree().Node(QStringLiteral("Sba七年级二班")), nullptr);
}

TEST_F(TreeTest, RebuildDropsOrphansAndNamelessEntries) {
  d.Ban[0].LjName = QStringLiteral("二年级");  // its grade is gone, and it is the first class
  d.Ban.push_back(d.Ban[1]);
  d.Ban.back().Name.clear();  // no name: no node
  d.Lj.push_back(LjRec{QStringLiteral("三年级"), {}});  // a grade without classes
  d.Tea = {TeaRec{}};  // empty lists keep their folders
  d.Js = {JsRec{}};
  d.Gp = {GpRec{}};
  WriteTreeview1(d);
  EXPECT_EQ(Dump(tree()), QStringList({
                              QStringLiteral("Mlj一年级|一年级"),
                              QStringLiteral("  Sba一年级二班|二班"),
                              QStringLiteral("Mlj三年级|三年级"),
                              QStringLiteral("Mte|教师"),
                              QStringLiteral("Mjs|教室"),
                              QStringLiteral("Mgp|教学组"),
                          }));
  EXPECT_EQ(d.Ban[0].Name, QStringLiteral("二班"));
}

TEST_F(TreeTest, RebuildKeepsTheFirstNodeOfAKey) {
  d.Lj.push_back(d.Lj[0]);  // the same grade twice
  d.Lj.push_back(LjRec{QStringLiteral("一"), {}});
  BanRec split = d.Ban[0];  // grade 一, class 年级一班: the key of 一年级's 一班
  split.LjName = QStringLiteral("一");
  split.Name = QStringLiteral("年级一班");
  d.Ban.push_back(split);
  d.Tea.push_back(d.Tea[1]);
  WriteTreeview1(d);
  EXPECT_EQ(Dump(tree()), TemplateGrade() + QStringList{QStringLiteral("Mlj一|一")} + TemplateFolders());
}

TEST_F(TreeTest, NodeOperationsThroughTheObserver) {
  WriteTreeview1(d);
  DocumentObserver& obs = d.observer();
  ASSERT_EQ(&obs, static_cast<DocumentObserver*>(w.get()));
  obs.Treeview1Add(QStringLiteral("Eskel"), QStringLiteral("Ste"), QStringLiteral("Mte"));
  obs.Treeview1Add(QString(), QStringLiteral("Ste"), QStringLiteral("Mte"));  // nothing for ""
  obs.Treeview1Add(QStringLiteral("Aldren"), QStringLiteral("Ste"), QStringLiteral("Mte"));  // key taken
  QTreeWidgetItem* teachers = tree().Node(QStringLiteral("Mte"));
  ASSERT_EQ(teachers->childCount(), 5);
  EXPECT_EQ(NavTree::Key(teachers->child(4)), QStringLiteral("SteEskel"));

  // A rename keeps the node's place; a new key already in the tree changes nothing.
  obs.TreeView1Rename(QStringLiteral("Besko"), QStringLiteral("Ste"), QStringLiteral("Bessa"));
  EXPECT_EQ(NavTree::Key(teachers->child(1)), QStringLiteral("SteBessa"));
  EXPECT_EQ(teachers->child(1)->text(0), QStringLiteral("Bessa"));
  obs.TreeView1Rename(QStringLiteral("Corvel"), QStringLiteral("Ste"), QStringLiteral("Aldren"));
  EXPECT_EQ(NavTree::Key(teachers->child(2)), QStringLiteral("SteCorvel"));
  obs.TreeView1Rename(QStringLiteral("微机室"), QStringLiteral("Ste"), QStringLiteral("x"));  // wrong kind
  EXPECT_NE(tree().Node(QStringLiteral("Sjs微机室")), nullptr);

  obs.TreeView1Remove(QStringLiteral("Dumira"), QStringLiteral("Ste"));
  obs.TreeView1Remove(QStringLiteral("nobody"), QStringLiteral("Ste"));
  EXPECT_EQ(tree().Node(QStringLiteral("SteDumira")), nullptr);
  EXPECT_EQ(teachers->childCount(), 4);

  // Grades and classes: a grade node goes after the last grade, before the
  // folders; its class under it.
  obs.GradeNodeAdded(QStringLiteral("二年级"));
  obs.ClassNodeAdded(QStringLiteral("二年级"), QStringLiteral("一班"));
  obs.ClassNodeAdded(QStringLiteral("四年级"), QStringLiteral("一班"));  // no such grade node
  QTreeWidgetItem* g2 = tree().topLevelItem(1);
  EXPECT_EQ(NavTree::Key(tree().topLevelItem(2)), QStringLiteral("Mte"));
  EXPECT_EQ(NavTree::Key(g2), QStringLiteral("Mlj二年级"));
  ASSERT_EQ(g2->childCount(), 1);
  obs.ClassNodeRenamed(QStringLiteral("二年级一班"), QStringLiteral("二年级五班"), QStringLiteral("五班"));
  EXPECT_EQ(NavTree::Key(g2->child(0)), QStringLiteral("Sba二年级五班"));
  EXPECT_EQ(g2->child(0)->text(0), QStringLiteral("五班"));
  obs.TreeView1Remove(QStringLiteral("二年级"), QStringLiteral("Mlj"));  // with its children
  EXPECT_EQ(tree().Node(QStringLiteral("Sba二年级五班")), nullptr);

  // Selecting from code neither moves CurKey nor shows a view.
  w->TreeView1Select(QStringLiteral("微机室"), QStringLiteral("Sjs"));
  EXPECT_EQ(tree().SelectedKey(), QStringLiteral("Sjs微机室"));
  EXPECT_EQ(w->CurKey(), QStringLiteral("Mlj"));
  EXPECT_TRUE(LogoVisible());
}

TEST_F(TreeTest, LeftReleaseMakesTheNodeCurrentAndShowsItsView) {
  WriteTreeview1(d);
  w->StatusPanel1()->setText(QStringLiteral("可以换课。"));
  // Pressed on one node, released over another: the second counts.
  Release(QStringLiteral("Sba一年级二班"), Qt::LeftButton, QStringLiteral("SteAldren"));
  EXPECT_EQ(w->CurKey(), QStringLiteral("Sba一年级二班"));
  EXPECT_TRUE(w->StatusPanel1()->text().isEmpty());
  EXPECT_TRUE(Visible(KbMain::View::BanKB1));
  EXPECT_FALSE(LogoVisible());
  EXPECT_EQ(w->ViewOf(KbMain::View::BanKB1)->czStr, QStringLiteral("Sba一年级二班"));

  Release(QStringLiteral("Mjs"), Qt::MiddleButton);  // a folder: the logo again
  EXPECT_EQ(w->CurKey(), QStringLiteral("Mjs"));
  EXPECT_TRUE(LogoVisible());
  EXPECT_FALSE(Visible(KbMain::View::BanKB1));

  w->StatusPanel1()->setText(QStringLiteral("x"));
  Release(QString(), Qt::LeftButton);  // outside every node: only the status text goes
  EXPECT_TRUE(w->StatusPanel1()->text().isEmpty());
  EXPECT_EQ(w->CurKey(), QStringLiteral("Mjs"));
}

TEST_F(TreeTest, RightReleaseOpensTheMenuForTheNodeWithoutMovingSelection) {
  WriteTreeview1(d);
  w->TreeView1Select(QStringLiteral("Aldren"), QStringLiteral("Ste"));
  Release(QStringLiteral("Sba一年级一班"), Qt::RightButton);
  EXPECT_EQ(w->CurKey(), QStringLiteral("Sba一年级一班"));
  EXPECT_EQ(tree().SelectedKey(), QStringLiteral("SteAldren"));
  EXPECT_TRUE(w->Menu_Right()->isVisible());
  EXPECT_TRUE(LogoVisible());  // no view switch on the right button
  w->Menu_Right()->close();
}

TEST_F(TreeTest, ContextMenuItemsPerNodeKind) {
  WriteTreeview1(d);
  auto shown = [this](const QString& key) {
    w->show();
    tree().expandAll();
    QApplication::processEvents();
    Release(key, Qt::RightButton);
    w->Menu_Right()->close();
    QStringList items;
    for (QAction* a : w->Menu_Right()->actions()) {
      if (a->isVisible()) items << a->text();
    }
    return items.join(QLatin1Char(','));
  };
  EXPECT_EQ(shown(QStringLiteral("Mlj一年级")), QStringLiteral("课表,新建班,删除,清空课表,设置年级属性"));
  EXPECT_EQ(shown(QStringLiteral("Sba一年级一班")), QStringLiteral("课表,排课,删除,清空课表,设置班属性"));
  EXPECT_EQ(shown(QStringLiteral("Mte")), QStringLiteral("新建教师"));
  EXPECT_EQ(shown(QStringLiteral("SteAldren")), QStringLiteral("课表,删除,设置教师属性"));
  EXPECT_EQ(shown(QStringLiteral("Mjs")), QStringLiteral("新建教室"));
  EXPECT_EQ(shown(QStringLiteral("Sjs微机室")), QStringLiteral("课表,删除,设置教室属性"));
  EXPECT_EQ(shown(QStringLiteral("Mgp")), QStringLiteral("增加科目/组"));
  EXPECT_EQ(shown(QStringLiteral("Sgp语文")), QStringLiteral("课表,删除,设置科目/组的属性"));
  // Of the items shown, 设置 waits for the sheets, and 新建 works where an input
  // box takes the names (classrooms, subjects) and waits for the name-entry
  // boxes of classes and teachers.
  for (const char* key : {"Mlj一年级", "Sba一年级一班", "Mte", "SteAldren", "Mjs", "Sjs微机室", "Mgp", "Sgp语文"}) {
    const QString k = QString::fromUtf8(key);
    shown(k);
    for (QAction* a : w->Menu_Right()->actions()) {
      if (!a->isVisible()) continue;
      const QString name = a->objectName();
      const bool works = name == QStringLiteral("Menu_R_Add") ? k == QStringLiteral("Mjs") || k == QStringLiteral("Mgp")
                                                              : name != QStringLiteral("Menu_R_Set");
      EXPECT_EQ(a->isEnabled(), works) << key << " " << name.toStdString();
    }
  }
}

TEST_F(TreeTest, MenuItemKBSwitchesToTheRightClickedNode) {
  WriteTreeview1(d);
  Release(QStringLiteral("Sgp数学"), Qt::RightButton);
  w->Menu_Right()->close();
  w->Action(QStringLiteral("Menu_R_KB"))->trigger();
  EXPECT_TRUE(Visible(KbMain::View::GPKB1));
  EXPECT_EQ(w->ViewOf(KbMain::View::GPKB1)->czStr, QStringLiteral("Sgp数学"));
}

TEST_F(TreeTest, TypeAheadSelectsTheFirstTeacherByPinyinPrefix) {
  d.Tea[2].PY = QStringLiteral("alx");  // Corvel shares "al" with Aldren, who comes first
  WriteTreeview1(d);
  Type(QStringLiteral("a"));
  EXPECT_EQ(tree().SelectedKey(), QStringLiteral("SteAldren"));
  Type(QStringLiteral("lx"));
  EXPECT_EQ(tree().FindStr(), QStringLiteral("alx"));
  EXPECT_EQ(tree().SelectedKey(), QStringLiteral("SteCorvel"));
  Type(QStringLiteral("q"));  // no teacher's code: the selection stays
  EXPECT_EQ(tree().SelectedKey(), QStringLiteral("SteCorvel"));
  EXPECT_EQ(w->CurKey(), QStringLiteral("Mlj"));  // the view does not change
  EXPECT_TRUE(LogoVisible());

  // The prefix is forgotten a second after the last key.
  EXPECT_TRUE(tree().Timer1().isActive());
  EXPECT_EQ(tree().Timer1().interval(), 1000);
  EXPECT_TRUE(tree().Timer1().isSingleShot());
  tree().Timer1().start(1);
  while (tree().Timer1().isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_TRUE(tree().FindStr().isEmpty());

  Type(QStringLiteral("B"));  // case matters: "bsk" does not begin with "B"
  EXPECT_EQ(tree().SelectedKey(), QStringLiteral("SteCorvel"));
  // A left click forgets the prefix at once.
  Release(QStringLiteral("Mte"), Qt::LeftButton);
  EXPECT_TRUE(tree().FindStr().isEmpty());
}

TEST_F(TreeTest, EnterShowsTheTeacherViewOverWhateverIsShown) {
  WriteTreeview1(d);
  Release(QStringLiteral("Sba一年级一班"), Qt::LeftButton);
  w->TreeView1Select(QStringLiteral("Besko"), QStringLiteral("Ste"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(&tree(), &enter);
  EXPECT_TRUE(Visible(KbMain::View::TeaKB1));
  EXPECT_TRUE(Visible(KbMain::View::BanKB1));  // not hidden
  EXPECT_EQ(w->ViewOf(KbMain::View::TeaKB1)->czStr, QStringLiteral("SteBesko"));
  EXPECT_EQ(w->CurKey(), QStringLiteral("Sba一年级一班"));
  // The teacher view lies below the class view, which stays in front.
  const QObjectList& order = w->Picture1()->children();
  EXPECT_LT(order.indexOf(w->ViewOf(KbMain::View::TeaKB1)), order.indexOf(w->ViewOf(KbMain::View::BanKB1)));
}

}  // namespace
}  // namespace kb
