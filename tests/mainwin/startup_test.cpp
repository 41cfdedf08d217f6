// Start-up and the File menu's document commands against a real store on the
// loopback interface.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../files/store_process.h"
#include "files/installation_settings.h"
#include "files/save_document.h"
#include "files/store_client.h"
#include "fixtures/template_school.h"
#include "mainwin/AppTitle.h"
#include "mainwin/KbMain.h"
#include "mainwin/LogoPanel.h"
#include "mainwin/NavTree.h"
#include "mainwin/StartUp.h"
#include "mainwin_support.h"
#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/tree_rebuild.h"

namespace kb {
namespace {

QString Failed() { return QStringLiteral("未知原因导致操作失败!"); }

// The lessons of every class, one text per class, to compare documents by.
QStringList Lessons(const Document& d) {
  QStringList out;
  for (const BanRec& b : d.Ban) {
    QStringList cells;
    for (const BanSlot& c : b.Kb) cells << c.Km;
    out << BanKey(b) + QLatin1Char(':') + cells.join(QLatin1Char(','));
  }
  return out;
}

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    if (!store.Start()) GTEST_SKIP() << "the store program is not built";
  }
  // Saves a template school named `name` for school `id`; returns its document name.
  QString StoreSchool(int id, const QString& name) {
    Document src;
    fixtures::MakeTemplateSchool(src);
    src.KbName = name;
    src.SchoolID = id;
    SetKe(src, 0, 16, FindBanKm(src, 0, QStringLiteral("语文")), false, true);
    StoreClient client(store.base());
    QString error;
    EXPECT_TRUE(SaveDocument(src, client, &error)) << error.toStdString();
    return QStringLiteral("/trdata/3/%1.XML").arg(id);
  }
  QString StoredPath(int id) const { return store.dataDir() + QStringLiteral("/trdata/3/%1.XML").arg(id); }

  test::StoreProcess store;
  test::ScriptedPrompt prompt;
};

TEST_F(StartUpTest, WithoutADocumentNameShowsTheTemplateSchool) {
  Document d;
  d.Asker = &prompt;
  d.BaseAddress = store.base();
  d.SchoolName = QStringLiteral("示例中学");
  KbMain w(d);
  StartUp(d, w);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.Action(QStringLiteral("Menu_F_SaveAs"))->isVisible());
  // 新建 stays in the menu, disabled until the wizard is built.
  EXPECT_TRUE(w.Action(QStringLiteral("Menu_F_New"))->isVisible());
  EXPECT_FALSE(w.Action(QStringLiteral("Menu_F_New"))->isEnabled());
  EXPECT_EQ(d.DayKs, 7);
  EXPECT_EQ(d.WeekNum, 2);
  EXPECT_NE(d.MaxDay[40], 0);  // the default limits were computed
  EXPECT_EQ(d.Ban.size(), 2u);
  EXPECT_NE(w.TreeView1()->Node(QStringLiteral("Sba一年级二班")), nullptr);
  EXPECT_NE(w.TreeView1()->Node(QStringLiteral("SteDumira")), nullptr);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Velmo排课系统网络版--[示例中学--]"));
  EXPECT_TRUE(w.PictLogo()->isVisibleTo(w.Picture1()));
  EXPECT_TRUE(d.KbFileName.isEmpty());
  EXPECT_TRUE(prompt.asked.empty());
}

// What is wrong with the settings file is told before the wizard, whose 完成
// saves under the school identifier in force, and before an open.
TEST_F(StartUpTest, TheSettingsWarningComesBeforeTheWizardAndTheOpen) {
  QTemporaryDir dir;
  const QString path = dir.filePath("installation.ini");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[General]\nBaseAddress=" + store.base().toUtf8() + "\nSchoolID=1.5\nKbFileName=\n");
  f.close();
  Document d;
  d.Asker = &prompt;
  QString warning;
  ReadInstallationSettings(d, path, nullptr, &warning);
  ASSERT_FALSE(warning.isEmpty());
  KbMain w(d);
  size_t askedAtWizard = 0;
  int idAtWizard = -1;
  w.SetNewTimetableWizard([&] {
    askedAtWizard = prompt.asked.size();
    idAtWizard = d.SchoolID;
  });
  StartUp(d, w, warning);
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, warning);
  EXPECT_EQ(prompt.asked[0].second, Buttons::OK);
  EXPECT_EQ(askedAtWizard, 1u);
  EXPECT_EQ(idAtWizard, 0);  // 1.5 was not rounded to another school's 2

  // With a document to open, the open's own failure follows the warning.
  prompt.asked.clear();
  Document other;
  other.Asker = &prompt;
  other.BaseAddress = store.base();
  other.KbFileName = QStringLiteral("/trdata/3/404.XML");
  KbMain w2(other);
  StartUp(other, w2, warning);
  ASSERT_EQ(prompt.asked.size(), 2u);
  EXPECT_EQ(prompt.asked[0].first, warning);
  EXPECT_TRUE(prompt.asked[1].first.startsWith(Failed())) << prompt.asked[1].first.toStdString();
}

TEST_F(StartUpTest, WithADocumentNameOpensItFromTheStore) {
  const QString name = StoreSchool(5, QStringLiteral("2024秋季"));
  Document d;
  d.Asker = &prompt;
  d.BaseAddress = store.base();
  d.SchoolName = QStringLiteral("示例中学");
  d.SchoolID = 5;
  d.KbFileName = name;
  KbMain w(d);
  StartUp(d, w);
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_EQ(d.KbName, QStringLiteral("2024秋季"));
  EXPECT_EQ(d.Ban[0].Kb[16].Km, QStringLiteral("语文"));
  EXPECT_EQ(d.KbFileName, name);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Velmo排课系统网络版--[示例中学--2024秋季]"));
  EXPECT_FALSE(w.Action(QStringLiteral("Menu_F_SaveAs"))->isVisible());
  EXPECT_EQ(d.history().Count(), 0);
}

TEST_F(StartUpTest, OpenThenSaveRoundTripFromTheMenu) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  d.Asker = &prompt;
  d.BaseAddress = store.base();
  d.SchoolID = 9;
  d.KbFileName = QStringLiteral("/trdata/3/9.XML");
  KbMain w(d);
  WriteTreeview1(d);
  d.KbName = QStringLiteral("保存的课表");
  SetKe(d, 1, 20, FindBanKm(d, 1, QStringLiteral("数学")), false, true);
  const QStringList saved = Lessons(d);

  w.Action(QStringLiteral("Menu_F_Save"))->trigger();
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_TRUE(QFileInfo(StoredPath(9)).isFile());

  // Later changes, one of them an undo step, are replaced by the stored document.
  d.KbName = QStringLiteral("改过的课表");
  d.history().SetDqPoint(0);
  SetKe(d, 0, 30, FindBanKm(d, 0, QStringLiteral("音乐")), false, false);
  ASSERT_TRUE(w.ToolButton(9)->isEnabled());
  w.Action(QStringLiteral("Menu_F_Open"))->trigger();
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_EQ(d.KbName, QStringLiteral("保存的课表"));
  EXPECT_EQ(Lessons(d), saved);
  EXPECT_EQ(d.history().Count(), 0);
  EXPECT_FALSE(w.ToolButton(9)->isEnabled());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Velmo排课系统网络版--[--保存的课表]"));

  // A document the store does not have, and an unusable store address, are
  // the menu's failure with the store's cause below it; the tables stay.
  d.KbFileName = QStringLiteral("/trdata/3/404.XML");
  w.Action(QStringLiteral("Menu_F_Open"))->trigger();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, Failed() + QStringLiteral("\n存储服务器回答了 HTTP 状态 404。"));
  EXPECT_EQ(Lessons(d), saved);
  d.BaseAddress = QStringLiteral("file:///tmp");
  w.Action(QStringLiteral("Menu_F_Open"))->trigger();
  ASSERT_EQ(prompt.asked.size(), 2u);
  EXPECT_EQ(prompt.asked[1].first, Failed() + QStringLiteral("\n存储服务器的地址“file:///tmp”不可用。"));
  EXPECT_EQ(prompt.asked[1].second, Buttons::OK);
  EXPECT_EQ(Lessons(d), saved);
}

// A name not ending in ".XML" is an old workbook on disk, never a store request.
TEST(OpenCommand, ANameOtherThanXmlIsAWorkbookPath) {
  test::ScriptedPrompt prompt;
  Document d;
  auto w = test::TemplateWindow(d, prompt);
  d.BaseAddress = QStringLiteral("file:///tmp");  // a store request would fail with the menu's message
  d.KbFileName = QStringLiteral("/nonexistent/old timetable.xls");
  const QStringList before = Lessons(d);
  w->Action(QStringLiteral("Menu_F_Open"))->trigger();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("没有找到指定文件！"));
  EXPECT_EQ(Lessons(d), before);
  EXPECT_EQ(d.KbFileName, QStringLiteral("/nonexistent/old timetable.xls"));
}

TEST_F(StartUpTest, AFailedSaveKeepsTheWindowAndTheDocument) {
  Document d;
  fixtures::MakeTemplateSchool(d);
  d.Asker = &prompt;
  d.SchoolID = 4;
  KbMain w(d);
  WriteTreeview1(d);
  SetKe(d, 0, 16, FindBanKm(d, 0, QStringLiteral("语文")), false, true);
  d.KbName = QStringLiteral("未保存");
  const QStringList before = Lessons(d);
  w.show();

  // The store goes away: saving fails, is reported with its cause, and the window stays.
  d.BaseAddress = store.base();
  store.Stop();
  const QString failed = Failed() + QStringLiteral("\n无法连接存储服务器 %1，请检查它是否在运行、地址是否正确。").arg(d.BaseAddress);
  prompt.answers = {Answer::Yes, Answer::OK};
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(prompt.asked.size(), 2u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("是否保存你对课表所作的修改？"));
  EXPECT_EQ(prompt.asked[1].first, failed);
  EXPECT_EQ(d.KbName, QStringLiteral("未保存"));
  EXPECT_EQ(Lessons(d), before);

  // The Save command alone reports the same, and so does Open: the document is
  // not at fault, the store is.
  w.Action(QStringLiteral("Menu_F_Save"))->trigger();
  EXPECT_EQ(prompt.asked.back().first, failed);
  d.KbFileName = QStringLiteral("/trdata/3/4.XML");
  const size_t asked = prompt.asked.size();
  w.Action(QStringLiteral("Menu_F_Open"))->trigger();
  ASSERT_EQ(prompt.asked.size(), asked + 1);
  EXPECT_EQ(prompt.asked.back().first, failed);
  EXPECT_EQ(d.KbName, QStringLiteral("未保存"));
  EXPECT_EQ(Lessons(d), before);

  // With a store to take it, Yes saves and closes.
  test::StoreProcess again;
  ASSERT_TRUE(again.Start());
  d.BaseAddress = again.base();
  prompt.asked.clear();
  prompt.answers = {Answer::Yes};
  EXPECT_TRUE(w.close());
  EXPECT_EQ(prompt.asked.size(), 1u);
  EXPECT_TRUE(QFileInfo(again.dataDir() + QStringLiteral("/trdata/3/4.XML")).isFile());
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// The title names the process but is no display name: the window system would
// append a display name to every caption ("…--[school--timetable] — title").
TEST(ApplicationTitle, NamesTheProcessWithoutSuffixingCaptions) {
  test::App();
  const QString before = QCoreApplication::applicationName();
  SetApplicationTitle();
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Velmo排课系统网络版"));
  EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("3.1.0"));
  // With no display name registered the display name follows the process name.
  QCoreApplication::setApplicationName(QStringLiteral("probe"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
  QCoreApplication::setApplicationName(before);
}

}  // namespace
}  // namespace kb
