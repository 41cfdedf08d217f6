// 导入设置 and 导出设置 in the main window, with a scripted prompt and file
// dialog: the save-first question, a cancelled dialog, a failed save that
// stops the import, the preview of the export, and the failure messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QTemporaryDir>

#include "fixtures/doc_dump.h"
#include "fixtures/watchdog.h"
#include "model/lookups.h"
#include "model/room_teacher_ops.h"
#include "mainwin/mainwin_support.h"
#include "printing/settings_workbook.h"
#include "printing/window/SheetPreview.h"
#include "printing/window/print_commands.h"
#include "sheet/workbook_reader.h"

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

class ScriptedSave final : public SaveDialog {
 public:
  QString path;
  QString SavePath(QWidget*) override { return path; }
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
        [this] { ExportSettings(d, w.get()); });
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
  EXPECT_EQ(f.prompt.asked[1].first, QStringLiteral("未知原因导致操作失败!\n存储服务器的地址“not an address”不可用。"));
  EXPECT_TRUE(f.files.asked.isEmpty());
  EXPECT_TRUE(f.imported.isEmpty());
  EXPECT_EQ(test::Dump(f.d), before);
}

// 导出设置 asks for no file: the workbook opens unsaved in the print preview,
// whose 另存为... writes what 导入设置 reads back, a name with a carriage
// return as it was.
TEST(SettingsCommands, ExportOpensThePreviewWhoseSaveImportsBack) {
  Fixture f;
  const QString pasted = QStringLiteral("甲\r乙");
  ASSERT_GE(RenameTea(f.d, f.d.Tea[0].Name, pasted), 0);
  QTemporaryDir dir;
  ScriptedSave save;
  save.path = dir.filePath(QStringLiteral("set.xlsx"));
  SetPrintSaveDialog(&save);
  int shown = 0;
  const auto oldHook = SheetPreview::ShowHook();
  SheetPreview::ShowHook() = [&](SheetPreview& p) {
    ++shown;
    EXPECT_FALSE(QFile::exists(save.path)) << "nothing written before 另存为...";
    EXPECT_TRUE(p.SaveAs());
  };
  f.w->Menu_F_OutDat_Click();
  SheetPreview::ShowHook() = oldHook;
  SetPrintSaveDialog(nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(f.files.asked.isEmpty());
  EXPECT_TRUE(f.prompt.asked.empty());
  sheet::Workbook wb;
  ASSERT_TRUE(sheet::ReadWorkbook(save.path, wb));
  EXPECT_EQ(wb.Count(), 3);
  ASSERT_NE(wb.Sheet(kSheetTasks), nullptr);

  f.d.KbName = QStringLiteral("changed");
  f.files.open = save.path;
  f.w->Menu_F_InDat_Click();  // no name: no question
  EXPECT_TRUE(f.prompt.asked.empty());
  EXPECT_EQ(f.imported, (QStringList{save.path}));
  EXPECT_EQ(f.d.KbName, QString());
  EXPECT_GE(FindTea(f.d, pasted), 0);
}

// A fifo or a folder chosen to import is answered at once as no file, and
// the document stays as it was.
TEST(SettingsCommands, WhatIsNoRegularFileIsAnsweredAtOnce) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo.xlsx"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx")));
  for (const QString& path : {fifo, dir.filePath(QStringLiteral("folder.xlsx"))}) {
    SCOPED_TRACE(path.toStdString());
    Fixture f;
    f.files.open = path;
    const QStringList before = test::Dump(f.d);
    {
      const test::Watchdog watchdog("导入设置 of " + path.toStdString());
      f.w->Menu_F_InDat_Click();
    }
    EXPECT_EQ(f.imported, QStringList{path});
    ASSERT_EQ(f.prompt.asked.size(), 1u);
    EXPECT_EQ(f.prompt.asked[0].first, QStringLiteral("没有找到文件!"));
    EXPECT_EQ(test::Dump(f.d), before);
  }
}

// A name the workbook cannot hold whole would come back cut: the export says
// so, naming its cell, and shows no workbook.
TEST(SettingsCommands, AnExportThatWouldNotReadBackIsNotShown) {
  Fixture f;
  f.d.Tea[0].Name = QStringLiteral("名").repeated(32767) + QStringLiteral("x");
  int shown = 0;
  const auto oldHook = SheetPreview::ShowHook();
  SheetPreview::ShowHook() = [&](SheetPreview&) { ++shown; };
  f.w->Menu_F_OutDat_Click();
  SheetPreview::ShowHook() = oldHook;
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(f.prompt.asked.size(), 1u);
  EXPECT_TRUE(f.prompt.asked[0].first.startsWith(QStringLiteral("课程任务!A"))) << f.prompt.asked[0].first.toStdString();
  EXPECT_TRUE(f.prompt.asked[0].first.contains(QStringLiteral("没有导出")));
}

// A file that is not a workbook: the command's message with the reader's own
// below it, and the document as it was.
TEST(SettingsCommands, AFileThatIsNoWorkbookSaysWhy) {
  Fixture f;
  QTemporaryDir dir;
  f.files.open = dir.filePath(QStringLiteral("bad.xlsx"));
  QFile bad(f.files.open);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("text");
  bad.close();
  const QStringList before = test::Dump(f.d);
  f.w->Menu_F_InDat_Click();
  ASSERT_EQ(f.prompt.asked.size(), 1u);
  EXPECT_EQ(f.prompt.asked[0].first, QStringLiteral("未知原因导致操作失败!\n这个文件不能作为工作簿读取：文件既不是 .xlsx 也不是 .xls 格式的工作簿。"));
  EXPECT_EQ(test::Dump(f.d), before);
}

// An import that throws (running out of memory, say) shows the command's
// message and leaves the document as it was.
TEST(SettingsCommands, AnImportThatThrowsShowsTheMessageAndKeepsTheDocument) {
  Fixture f;
  f.files.open = QStringLiteral("/anything.xlsx");
  f.w->SetSettingsWorkbook([](const QString&, QString*) -> bool { throw std::bad_alloc(); },
                           [] {});
  f.prompt.answers = {Answer::OK};
  const QStringList before = test::Dump(f.d);
  f.w->Menu_F_InDat_Click();
  ASSERT_EQ(f.prompt.asked.size(), 1u);
  EXPECT_EQ(f.prompt.asked[0].first, QStringLiteral("未知原因导致操作失败!"));
  EXPECT_EQ(test::Dump(f.d), before);
}

}  // namespace
}  // namespace kb
