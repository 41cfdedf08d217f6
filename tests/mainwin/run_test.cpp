#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "engine/whole_school_run.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/synthetic_school.h"
#include "fixtures/template_school.h"
#include "mainwin/KbMain.h"
#include "mainwin/NavTree.h"
#include "mainwin/TarvoForm.h"
#include "mainwin_support.h"
#include "model/cell_primitives.h"
#include "model/document_follower.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "model/tree_rebuild.h"
#include "platform/random_source.h"

namespace kb {
namespace {

QStringList LogItems(const TarvoForm& f) {
  QStringList out;
  for (int i = 0; i < f.List1()->count(); ++i) out << f.List1()->item(i)->text();
  return out;
}

// Passes the run's reports on to the window and keeps what the run logged.
class TeeSink final : public RunSink {
 public:
  explicit TeeSink(RunSink& window) : window_(window) {}
  void Log(const QString& caption) override {
    logged.append(caption);
    window_.Log(caption);
    if (onLog) onLog(caption);
  }
  void Show(const QString& caption) override { window_.Show(caption); }
  bool Yield() override {
    ++yields;
    return window_.Yield();
  }
  QStringList logged;
  int yields = 0;
  std::function<void(const QString&)> onLog;

 private:
  RunSink& window_;
};

int PlacedLessons(const Document& d) {
  int placed = 0;
  for (const BanRec& b : d.Ban)
    for (const BanSlot& c : b.Kb) placed += c.Km.isEmpty() ? 0 : 1;
  return placed;
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = test::TemplateWindow(d, prompt);
    w->show();
  }
  Document d;
  test::ScriptedPrompt prompt;
  std::unique_ptr<KbMain> w;
};

TEST_F(RunTest, RunFromTheToolbarLogsAndReports) {
  w->SetRunRoutine([](Document&, RunSink& sink) {
    sink.Log(QStringLiteral("正在安排预设课程..."));
    if (sink.Yield()) return QString();
    sink.Show(QStringLiteral("正在对课表进行最后的处理...."));
    sink.Log(QStringLiteral("排课结束。"));
    sink.Log(QStringLiteral("排课完毕！还有3节空课"));
    return QStringLiteral("一年级一班音乐还有1.5节正课没有排完\r\n一年级二班语文还有-1节正课没有排完\r\n");
  });
  w->ToolButton(12)->trigger();
  TarvoForm* f = w->Tarvo();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("排课"));
  EXPECT_EQ(LogItems(*f), QStringList({QStringLiteral("正在安排预设课程..."), QStringLiteral("排课结束。"),
                                       QStringLiteral("排课完毕！还有3节空课")}));
  EXPECT_EQ(f->Label1()->text(), QStringLiteral("排课完毕！还有3节空课"));
  // The log is in front; the button shows the report and back.
  EXPECT_TRUE(f->List1()->isVisibleTo(f));
  EXPECT_FALSE(f->Text1()->isVisibleTo(f));
  f->Command1()->click();
  EXPECT_EQ(f->Command1()->text(), QStringLiteral("排课过程"));
  EXPECT_TRUE(f->Text1()->isVisibleTo(f));
  EXPECT_FALSE(f->List1()->isVisibleTo(f));
  EXPECT_EQ(f->Text1()->toPlainText(),
            QStringLiteral("一年级一班音乐还有1.5节正课没有排完\n一年级二班语文还有-1节正课没有排完\n"));
  f->Command1()->click();
  EXPECT_EQ(f->Command1()->text(), QStringLiteral("排课结果"));
  EXPECT_TRUE(f->List1()->isVisibleTo(f));
  // The run is not undoable, and the window is usable again.
  EXPECT_EQ(d.history().Count(), 0);
  EXPECT_EQ(d.history().RecOpen, 1);
  EXPECT_FALSE(w->Running());
  EXPECT_TRUE(w->menuBar()->isEnabled());
  EXPECT_TRUE(w->TreeView1()->isEnabled());
}

TEST_F(RunTest, EmptyReportReadsDone) {
  w->SetRunRoutine([](Document&, RunSink&) { return QString(); });
  w->ToolbarButtonClick(12);
  EXPECT_EQ(w->Tarvo()->Text1()->toPlainText(), QStringLiteral("排课完毕！"));
}

TEST_F(RunTest, CommandsAreHeldWhileTheRunYields) {
  // A sheet the window owns, open beside it.
  auto* sheet = new QWidget(w.get(), Qt::Window);
  sheet->show();
  int runs = 0;
  bool checked = false;
  w->SetRunRoutine([&](Document&, RunSink& sink) {
    ++runs;
    sink.Yield();
    EXPECT_TRUE(w->Running());
    EXPECT_FALSE(w->menuBar()->isEnabled());
    EXPECT_FALSE(w->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->isEnabled());
    EXPECT_FALSE(w->TreeView1()->isEnabled());
    EXPECT_FALSE(w->Picture1()->isEnabled());
    EXPECT_FALSE(sheet->isEnabled());
    EXPECT_TRUE(w->Tarvo()->isEnabled());  // its button and close still work
    // A second run, a view switch and undo are refused while this one runs.
    w->ToolbarButtonClick(12);
    w->TreeMouseUp(QStringLiteral("Sba一年级一班"), Qt::LeftButton, QPoint());
    EXPECT_EQ(w->CurKey(), QStringLiteral("Mlj"));
    checked = true;
    return QString();
  });
  w->ToolbarButtonClick(12);
  EXPECT_TRUE(checked);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(sheet->isEnabled());
  EXPECT_TRUE(w->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->isEnabled());
}

TEST_F(RunTest, ClosingTheRunWindowStopsTheRun) {
  int yields = 0;
  w->SetRunRoutine([&yields](Document&, RunSink& sink) {
    sink.Log(QStringLiteral("正在排Aldren的课...."));
    for (int i = 0; i < 100000; ++i) {
      ++yields;
      if (sink.Yield()) return QStringLiteral("not written");
    }
    return QString();
  });
  QTimer::singleShot(0, [this] { w->Tarvo()->close(); });
  w->ToolbarButtonClick(12);
  EXPECT_LT(yields, 100000);
  TarvoForm* f = w->Tarvo();
  EXPECT_TRUE(f->StopRun());
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(f->Text1()->toPlainText(), QStringLiteral("Text1"));  // no report
  EXPECT_EQ(d.history().RecOpen, 1);                             // reopened as usual
  EXPECT_FALSE(w->Running());

  // Shown again after closing: a fresh window with an empty log.
  w->SetRunRoutine([](Document&, RunSink&) { return QString(); });
  w->ToolbarButtonClick(12);
  EXPECT_NE(w->Tarvo(), nullptr);
  EXPECT_TRUE(LogItems(*w->Tarvo()).isEmpty());
}

TEST_F(RunTest, ASecondRunWithTheWindowOpenAppendsToItsLog) {
  w->SetRunRoutine([](Document&, RunSink& sink) {
    sink.Log(QStringLiteral("正在安排预设课程..."));
    return QString();
  });
  w->ToolbarButtonClick(12);
  TarvoForm* first = w->Tarvo();
  w->ToolbarButtonClick(12);
  EXPECT_EQ(w->Tarvo(), first);
  EXPECT_EQ(first->List1()->count(), 2);
}

TEST_F(RunTest, AReplacedDocumentClosesTheWindowAndTheNextRunStartsAfresh) {
  w->SetRunRoutine([](Document&, RunSink& sink) {
    sink.Log(QStringLiteral("正在安排预设课程..."));
    return QStringLiteral("一年级一班音乐还有1节正课没有排完\r\n");
  });
  w->ToolbarButtonClick(12);
  TarvoForm* f = w->Tarvo();
  ASSERT_TRUE(f->isVisible());
  // A new, opened or imported timetable: the log and report were the old school's.
  TellReplaced(d);
  EXPECT_FALSE(f->isVisible());
  w->ToolbarButtonClick(12);
  EXPECT_EQ(w->Tarvo()->List1()->count(), 1);
}

TEST_F(RunTest, ClosingTheMainWindowDuringTheRunStopsTheRunInstead) {
  bool closed = true;
  w->SetRunRoutine([&](Document&, RunSink& sink) {
    closed = w->close();
    for (int i = 0; i < 1000; ++i) {
      if (sink.Yield()) return QString();
    }
    return QString();
  });
  w->ToolbarButtonClick(12);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->Tarvo()->StopRun());
  EXPECT_TRUE(prompt.asked.empty());  // no question while the run is on the stack
}

// The engine's whole-school run, as the program binds it.
QString EngineRun(Document& d, RunSink& sink) { return doTarvo(d, sink).Report; }

TEST_F(RunTest, WholeSchoolRunOnTheTemplate) {
  w->SetRunRoutine(&EngineRun);
  // Undo has something to take back before the run.
  d.history().SetDqPoint(0);
  SetKe(d, 0, MakeNjs(d, 1, 1, 0), 0, false, false);
  ASSERT_TRUE(w->ToolButton(9)->isEnabled());
  bool seenRunning = false;
  QTimer::singleShot(0, [&] {
    // During a yield of the run: the history is closed and the window held.
    seenRunning = w->Running() && d.history().RecOpen == 0 && !w->menuBar()->isEnabled();
  });
  w->ToolButton(12)->trigger();
  EXPECT_TRUE(seenRunning);
  TarvoForm* f = w->Tarvo();
  const QStringList log = LogItems(*f);
  ASSERT_GE(log.size(), 3);
  EXPECT_EQ(log.first(), QStringLiteral("正在安排预设课程..."));
  EXPECT_TRUE(log.contains(QStringLiteral("正在排Aldren的课....")));
  EXPECT_TRUE(log.contains(QStringLiteral("正在排一年级一班的课表...")));
  EXPECT_EQ(log[log.size() - 2], QStringLiteral("排课结束。"));
  EXPECT_TRUE(log.last().startsWith(QStringLiteral("排课完毕！")));
  EXPECT_EQ(f->Label1()->text(), log.last());
  EXPECT_NE(f->Text1()->toPlainText(), QStringLiteral("Text1"));
  EXPECT_FALSE(f->Text1()->toPlainText().isEmpty());
  // Not undoable: the history starts empty after the run, and is open again.
  EXPECT_EQ(d.history().Count(), 0);
  EXPECT_EQ(d.history().RecOpen, 1);
  EXPECT_FALSE(w->ToolButton(9)->isEnabled());
  EXPECT_FALSE(w->ToolButton(10)->isEnabled());
  // Lessons were placed.
  int placed = 0;
  for (const BanSlot& c : d.Ban[0].Kb) placed += c.Km.isEmpty() ? 0 : 1;
  EXPECT_GT(placed, 0);
}

TEST_F(RunTest, TheLogHoldsEveryCaptionOfTheRunInOrder) {
  QStringList logged;
  w->SetRunRoutine([&logged](Document& doc, RunSink& sink) {
    TeeSink tee(sink);
    const QString report = doTarvo(doc, tee).Report;
    logged = tee.logged;
    return report;
  });
  w->ToolButton(12)->trigger();
  TarvoForm* f = w->Tarvo();
  ASSERT_GT(logged.size(), 24);  // every teacher's caption stands 24 times
  EXPECT_EQ(LogItems(*f), logged);
  EXPECT_TRUE(logged.last().startsWith(QStringLiteral("排课完毕！")));
  EXPECT_EQ(f->Label1()->text(), logged.last());
}

TEST_F(RunTest, ClosingTheRunWindowStopsTheEngineRun) {
  w->SetRunRoutine(&EngineRun);
  QTimer::singleShot(0, [this] { w->Tarvo()->close(); });
  w->ToolButton(12)->trigger();
  TarvoForm* f = w->Tarvo();
  EXPECT_TRUE(f->StopRun());
  EXPECT_FALSE(LogItems(*f).contains(QStringLiteral("排课结束。")));
  EXPECT_EQ(f->Text1()->toPlainText(), QStringLiteral("Text1"));
  EXPECT_EQ(d.history().RecOpen, 1);
  EXPECT_TRUE(w->ToolButton(12)->isEnabled());
}

// A close reaches a run on a large school at the first yield after a frame has
// passed, and the run stops there, keeping every lesson placed.
TEST(RunWindowOnALargeSchool, ClosingMidRunStopsAtTheNextFrame) {
  test::App();
  Document d;
  MakeSchool(d, SchoolSize::L);
  SeededRandom random(20240601);
  d.Random = &random;
  const QString trigger = QStringLiteral("正在排一年级二班的课表...");
  int placedAtClose = -1, yieldsAtClose = -1;
  QStringList logged;
  int yields = 0;
  TarvoForm f(
      d,
      [&](Document& doc, RunSink& sink) {
        TeeSink tee(sink);
        tee.onLog = [&](const QString& caption) {
          if (caption != trigger) return;
          placedAtClose = PlacedLessons(doc);
          yieldsAtClose = tee.yields;
          QTimer::singleShot(0, &f, [&f] { f.close(); });
          QThread::msleep(20);  // the user's click takes longer than a frame
        };
        const QString report = doTarvo(doc, tee).Report;
        logged = tee.logged;
        yields = tee.yields;
        return report;
      },
      nullptr);
  f.show();
  f.doTarvo();
  ASSERT_GT(placedAtClose, 0);
  EXPECT_TRUE(f.StopRun());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(yields, yieldsAtClose + 1);  // the very next yield stopped the run
  EXPECT_EQ(logged.last(), trigger);
  EXPECT_EQ(LogItems(f), logged);
  EXPECT_EQ(f.Text1()->toPlainText(), QStringLiteral("Text1"));  // no report
  EXPECT_EQ(PlacedLessons(d), placedAtClose);                      // nothing undone
  EXPECT_TRUE(AuditConsistency(d).isEmpty()) << AuditConsistency(d).join(u'\n').toStdString();
}

}  // namespace
}  // namespace kb
