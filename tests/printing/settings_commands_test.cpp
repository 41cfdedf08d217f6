// 导入设置 and 导出设置 in the main window, with a scripted prompt and file
// dialog: the save-first question, a cancelled dialog, a failed save that
// stops the import, and the failure messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include "fixtures/doc_dump.h"
#include "mainwin/mainwin_support.h"
#include "printing/settings_workbook.h"
#include "printing/window/print_commands.h"

namespace kb {
namespace {

class ScriptedFiles final : public FileDialog {
 public:
  QString open, save;
  QStringList asked;
  QString OpenPath(const QString& caption, const QString& filters) override {
    asked << caption + QLatin1Char('|') + filters;
    return open;
  }
  QString SavePath(const QString& caption, const QString&, const QString&) override {
    asked << caption;
    return save;
  }
};

struct Fixture {
  test::ScriptedPrompt prompt;
  Document d;
  std::unique_ptr<KbMain> w = test::TemplateWindow(d, prompt);
  ScriptedFiles files;
  QStringList imported;
  Fixture() {
    w->SetFileDialog(&files);
    w->SetSettingsWorkbook(
        [this](const QString& path, QString* detail) {
          imported << path;
          return ImportSettings(d, w.get(), path, detail);
        },
        [this](const QString& path) { return OutKbSet(d, path); });
  }
};

TEST(SettingsCommands, ItemsWaitForTheirRoutines) {
  test::ScriptedPrompt prompt;
  Document d;
  auto w = test::TemplateWindow(d, prompt);
  EXPECT_FALSE(w->Action(QStringLiteral("Menu_F_InDat"))->isEnabled());
  EXPECT_FALSE(w->Action(QStringLiteral("Menu_F_OutDat"))->isEnabled());
  Fixture f;
  EXPECT_TRUE(f.w->Action(QStringLiteral("Menu_F_InDat"))->isEnabled());
  EXPECT_TRUE(f.w->Action(QStringLiteral("Menu_F_OutDat"))->isEnabled());
}

TEST(SettingsCommands, CancelAtTheQuestionAndACancelledDialogImportNothing) {
  Fixture f;
  f.d.KbFileName = QStringLiteral("/trdata/3/1.XML");
  f.prompt.answers = {Answer::Cancel};
  f.w->Action(QStringLiteral("Menu_F_InDat"))->trigger();
  ASSERT_EQ(f.prompt.asked.size(), 1u);
  EXPECT_EQ(f.prompt.asked[0].first, QStringLiteral("是否要保存你刚才的操作？"));
  EXPECT_EQ(f.prompt.asked[0].second, Buttons::YesNoCancel);
  EXPECT_TRUE(f.files.asked.isEmpty());
  f.prompt.answers = {Answer::No};
  f.w->Action(QStringLiteral("Menu_F_InDat"))->trigger();  // the dialog is cancelled
  EXPECT_EQ(f.files.asked, (QStringList{"打开文件的路径及文件名...|课表数据文件 (*.xls *.xlsx);;所有文件 (*)"}));
  EXPECT_TRUE(f.imported.isEmpty());
  EXPECT_EQ(f.prompt.asked.size(), 2u);
}

TEST(SettingsCommands, AFailedSaveStopsTheImport) {
  Fixture f;
  f.d.KbFileName = QStringLiteral("/trdata/3/1.XML");
  f.d.BaseAddress = QStringLiteral("not an address");
  f.files.open = QStringLiteral("/anything.xlsx");
  f.prompt.answers = {Answer::Yes, Answer::OK};
  const QStringList before = test::Dump(f.d);
  f.w->Menu_F_InDat_Click();
  ASSERT_EQ(f.prompt.asked.size(), 2u);
  EXPECT_EQ(f.prompt.asked[1].first, QStringLiteral("未知原因导致操作失败!"));
  EXPECT_TRUE(f.files.asked.isEmpty());
  EXPECT_TRUE(f.imported.isEmpty());
  EXPECT_EQ(test::Dump(f.d), before);
}

TEST(SettingsCommands, ExportThenImportWithoutADocumentName) {
  Fixture f;
  QTemporaryDir dir;
  f.files.save = dir.filePath(QStringLiteral("set.xlsx"));
  f.w->Menu_F_OutDat_Click();
  EXPECT_TRUE(f.prompt.asked.empty());
  f.d.KbName = QStringLiteral("changed");
  f.files.open = f.files.save;
  f.w->Menu_F_InDat_Click();  // no name: no question
  EXPECT_TRUE(f.prompt.asked.empty());
  EXPECT_EQ(f.imported, (QStringList{f.files.save}));
  EXPECT_EQ(f.d.KbName, QString());
  // A workbook that does not read: the command's message.
  f.files.open = dir.filePath(QStringLiteral("bad.xlsx"));
  QFile bad(f.files.open);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("text");
  bad.close();
  f.w->Menu_F_InDat_Click();
  ASSERT_EQ(f.prompt.asked.size(), 1u);
  EXPECT_EQ(f.prompt.asked[0].first, QStringLiteral("未知原因导致操作失败!"));
  // An export that cannot be written says so.
  f.files.save = QStringLiteral("/nonexistent-folder/set.xlsx");
  f.w->Menu_F_OutDat_Click();
  ASSERT_EQ(f.prompt.asked.size(), 2u);
  EXPECT_EQ(f.prompt.asked[1].first, QStringLiteral("未知原因导致操作失败!"));
}

// An import that throws (running out of memory, say) shows the command's
// message and leaves the document as it was.
TEST(SettingsCommands, AnImportThatThrowsShowsTheMessageAndKeepsTheDocument) {
  Fixture f;
  f.files.open = QStringLiteral("/anything.xlsx");
  f.w->SetSettingsWorkbook([](const QString&, QString*) -> bool { throw std::bad_alloc(); },
                           [](const QString&) { return true; });
  f.prompt.answers = {Answer::OK};
  const QStringList before = test::Dump(f.d);
  f.w->Menu_F_InDat_Click();
  ASSERT_EQ(f.prompt.asked.size(), 1u);
  EXPECT_EQ(f.prompt.asked[0].first, QStringLiteral("未知原因导致操作失败!"));
  EXPECT_EQ(test::Dump(f.d), before);
}

}  // namespace
}  // namespace kb
