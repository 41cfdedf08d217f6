// The printing progress window is on the screen while the work holds the
// thread: its first text and every later one are painted before the call that
// set them returns, with no event processed after it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "fixtures/case_names.h"
#include "fixtures/paint_log.h"
#include "mainwin/mainwin_support.h"
#include "printing/settings_workbook.h"
#include "printing/window/PrintKBForm.h"
#include "printing/window/SheetPreview.h"
#include "printing/window/print_commands.h"
#include "printing_support.h"
#include "sheet/xlsx_writer.h"

namespace kb {
namespace {

QStringList WithoutRepeats(const QStringList& texts) {
  QStringList out;
  for (const QString& t : texts)
    if (out.isEmpty() || out.last() != t) out << t;
  return out;
}

TEST(PrintKBForm, LoadAndEveryLaterTextArePaintedBeforeTheyReturn) {
  test::App();
  QWidget owner;
  owner.resize(800, 600);
  PrintKBForm form(&owner);
  test::PaintLog window(&form);
  test::PaintLog label(form.Label1);
  form.ShowTxt = QStringLiteral("请稍候，正在生成课表...");
  form.Load();
  // From here the caller's work holds the thread: nothing below lets an event through.
  EXPECT_TRUE(form.isVisible());
  EXPECT_GT(window.Count(), 0);
  ASSERT_FALSE(label.Texts().isEmpty());
  EXPECT_EQ(label.Texts().last(), QStringLiteral("请稍候，正在生成课表..."));
  form.SetText(QStringLiteral("正在生成一年级一班的课表..."));
  ASSERT_FALSE(label.Texts().isEmpty());
  EXPECT_EQ(label.Texts().last(), QStringLiteral("正在生成一年级一班的课表..."));
  form.Unload();
  EXPECT_FALSE(form.isVisible());
}

// Every printout command, the overview and the import: each text the work
// shows reaches the window's paint, in the order shown.
struct WorkCase {
  const char* name;
  // Runs the work with the program's window (owner given) or, owner null,
  // through `recorder` alone.
  std::function<void(Document&, QWidget*, test::RecordingPresenter*)> run;
};

void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.name; }

class ProgressTexts : public ::testing::TestWithParam<WorkCase> {};

TEST_P(ProgressTexts, EveryTextShownIsPainted) {
  test::App();
  test::ScriptedPrompt prompt;
  Document recorded;
  fixtures::MakeTemplateSchool(recorded);
  recorded.Asker = &prompt;
  test::RecordingPresenter recorder;
  GetParam().run(recorded, nullptr, &recorder);
  ASSERT_FALSE(recorder.texts.isEmpty());
  QStringList expected;
  for (QString t : recorder.texts) expected << t.remove(QStringLiteral("begin:"));

  Document d;
  fixtures::MakeTemplateSchool(d);
  d.Asker = &prompt;
  QWidget owner;
  owner.resize(800, 600);
  test::PaintLog painted(qApp);
  painted.Only(test::IsLabel1Of<PrintKBForm>);
  const auto oldHook = SheetPreview::ShowHook();
  SheetPreview::ShowHook() = [](SheetPreview&) {};
  GetParam().run(d, &owner, nullptr);
  SheetPreview::ShowHook() = oldHook;
  EXPECT_EQ(WithoutRepeats(painted.Texts()), WithoutRepeats(expected));
}

QString SettingsFile(const Document& d, const QTemporaryDir& dir) {
  sheet::Workbook wb;
  MakeSettingsWorkbook(d, wb);
  const QString path = dir.filePath(QStringLiteral("set.xlsx"));
  EXPECT_TRUE(sheet::WriteXlsx(wb, path));
  return path;
}

const WorkCase kWork[] = {
    {"EveryClassPrintout",
     [](Document& d, QWidget* owner, test::RecordingPresenter* rec) {
       if (!owner) {
         PrintKBClass job(d, rec);
         for (int i = 0; i < static_cast<int>(d.Ban.size()); ++i) job.Add(kPrintBan, static_cast<qint16>(i), 0);
         job.PrintKB();
         return;
       }
       std::vector<PrintKbRec> all;
       for (int i = 0; i < static_cast<int>(d.Ban.size()); ++i) all.push_back({kPrintBan, static_cast<qint16>(i), 0});
       PrintRequests(d, owner, all);
     }},
    {"Overview",
     [](Document& d, QWidget* owner, test::RecordingPresenter* rec) {
       if (!owner) {
         PrintKBClass(d, rec).printAllKb();
         return;
       }
       PrintOverview(d, owner);
     }},
    {"SettingsImport",
     [](Document& d, QWidget* owner, test::RecordingPresenter* rec) {
       QTemporaryDir dir;
       const QString path = SettingsFile(d, dir);
       if (!owner) {
         EXPECT_EQ(InPutSet(d, path, rec), ImportResult::Imported);
         return;
       }
       EXPECT_TRUE(ImportSettings(d, owner, path, nullptr));
     }},
};

INSTANTIATE_TEST_SUITE_P(Work, ProgressTexts, ::testing::ValuesIn(kWork), test::NameFrom<&WorkCase::name>());

}  // namespace
}  // namespace kb
