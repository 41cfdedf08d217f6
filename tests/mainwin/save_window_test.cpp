// The save's progress window is drawn whichever way the save is asked for:
// 保存 on the toolbar, 文件→保存, and Yes when the window closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QToolBar>
#include <functional>

#include "../files/store_process.h"
#include "files/window/FileOption.h"
#include "fixtures/case_names.h"
#include "fixtures/paint_log.h"
#include "mainwin/KbMain.h"
#include "mainwin_support.h"
#include "model/tree_rebuild.h"

namespace kb {
namespace {

struct SavePath {
  const char* name;
  std::function<void(KbMain&, test::ScriptedPrompt&)> save;
};

void PrintTo(const SavePath& p, std::ostream* os) { *os << p.name; }

const SavePath kPaths[] = {
    {"Toolbar",
     [](KbMain& w, test::ScriptedPrompt&) {
       auto* bar = w.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
       ASSERT_NE(bar, nullptr);
       test::Click(bar->widgetForAction(w.ToolButton(2)));
     }},
    {"Menu", [](KbMain& w, test::ScriptedPrompt&) { w.Action(QStringLiteral("Menu_F_Save"))->trigger(); }},
    {"Quit",
     [](KbMain& w, test::ScriptedPrompt& prompt) {
       prompt.answers = {Answer::Yes};
       EXPECT_TRUE(w.close());
     }},
};

class SaveWindow : public ::testing::TestWithParam<SavePath> {};

TEST_P(SaveWindow, IsPaintedWhileTheSaveRuns) {
  test::App();
  test::StoreProcess store;
  if (!store.Start()) GTEST_SKIP() << "the store program is not built";
  test::ScriptedPrompt prompt;
  Document d;
  auto w = test::TemplateWindow(d, prompt);
  d.BaseAddress = store.base();
  d.SchoolID = 6;
  w->show();
  // The window is shown only from the save's start to its end, and nothing
  // else lets it paint meanwhile.
  test::PaintLog painted(qApp);
  painted.Only(test::IsLabel1Of<FileOption>);
  GetParam().save(*w, prompt);
  EXPECT_TRUE(painted.Texts().contains(QStringLiteral("请稍候....")));
  EXPECT_TRUE(QFileInfo(store.dataDir() + QStringLiteral("/trdata/3/6.XML")).isFile());
  EXPECT_TRUE(prompt.answers.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveWindow, ::testing::ValuesIn(kPaths), test::NameFrom<&SavePath::name>());

}  // namespace
}  // namespace kb
