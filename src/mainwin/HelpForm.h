#pragma once
// The help pop-up of the dialogs' help buttons: a borderless box with the help
// text on the banded panel of a cell label. It closes as soon as the user clicks
// the text or releases any button over the frame, it loses the focus, or another
// window comes to the front; it can be dragged.
#include <QEventLoop>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "label/KBLable.h"

namespace kb {

class HelpForm final : public QWidget {
  Q_OBJECT
 public:
  explicit HelpForm(QWidget* parent = nullptr);
  ~HelpForm() override;

  // Shows txtStr (any text, also "", shown unchanged) centred on the screen,
  // modal and without an owner; returns when the pop-up has closed.
  void ShowHelp(const QString& txtStr);
  // A fresh pop-up for one help text, gone again when it returns.
  static void Pop(const QString& txtStr);

  QLabel* Label1() const { return label1_; }
  KBLable* KBLable1() const { return kbLable1_; }
  QTimer& Timer1() { return timer1_; }

  // The window the desktop has in front (null: another program's); tests may
  // replace it.
  std::function<QWidget*()> ForegroundWindow;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void Timer1Tick();

  KBLable* kbLable1_;
  QLabel* label1_;
  QTimer timer1_;
  QEventLoop* loop_ = nullptr;
  QPointer<QWidget> lastFgWnd_;
  bool wasActive_ = false;
  QPoint drag0_;       // pointer position of the last press, in the window
  bool dragged_ = false;  // the window moved since that press
};

}  // namespace kb
