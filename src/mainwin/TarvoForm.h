#pragma once
// The run window of the whole-school scheduling: the current caption, the log of
// captions and the closing report, switched by one button. It is the run's sink:
// every yield lets the program process its events, and closing the window asks
// the run to stop at its next yield.
#include <QWidget>
#include <functional>

#include "model/document.h"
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

  // RunSink
  void Log(const QString& caption) override;
  void Show(const QString& caption) override;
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

  Document& d_;
  RunRoutine run_;
  bool stopRun_ = false;
  bool running_ = false;
  QLabel* label1_;
  QPushButton* command1_;
  QListWidget* list1_;
  QPlainTextEdit* text1_;
};

}  // namespace kb
