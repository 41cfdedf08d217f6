#pragma once
// The run window of the whole-school scheduling: the current caption, the log of
// captions and the closing report, switched by one button. It is the run's sink:
// the run yields after every small step, and the window lets the program process
// its events at frame rate, so the log grows visibly and a close (which asks the
// run to stop) takes effect within a frame, without the window costing the run
// more than the engine itself.
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "model/document.h"
#include "model/document_follower.h"
#include "model/seams.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kb {

// The headless whole-school run: reports through the sink, returns the report of
// unplaced lessons ("" when none). The program binds the engine's run.
using RunRoutine = std::function<QString(Document& d, RunSink& sink)>;

class TarvoForm final : public QWidget, public RunSink {
  Q_OBJECT
 public:
  TarvoForm(Document& d, RunRoutine run, QWidget* owner);

  // Runs the whole school; returns when the run ends or is cancelled. The report
  // is written only when the run was not cancelled.
  void doTarvo();

  // RunSink. Log and Show set the caption at once and leave the painting to the
  // next event processing; logged captions reach List1 in order, in batches.
  void Log(const QString& caption) override;
  void Show(const QString& caption) override;
  // Processes pending events when a frame has passed since it last did; returns
  // whether the run is asked to stop.
  bool Yield() override;

  // Places the window over the middle of the main window.
  void CenterOnOwner();

  bool StopRun() const { return stopRun_; }
  bool Running() const { return running_; }

  QLabel* Label1() const { return label1_; }
  QPushButton* Command1() const { return command1_; }
  QListWidget* List1() const { return list1_; }
  QPlainTextEdit* Text1() const { return text1_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Command1Click();
  // Appends the captions logged since the last call to List1.
  void FlushLog();

  Document& d_;
  // A replaced document closes the window: its log and report were the old school's.
  DocumentFollower follow_;
  RunRoutine run_;
  bool stopRun_ = false;
  bool running_ = false;
  QStringList unlisted_;  // logged, not yet in List1
  QElapsedTimer frame_;   // since the last event processing; invalid before the first
  QLabel* label1_;
  QPushButton* command1_;
  QListWidget* list1_;
  QPlainTextEdit* text1_;
};

}  // namespace kb
