#pragma once
// The input box of the menu, tree and sheet commands: one prompt, a default
// answer (empty unless given), the application title as caption; a cancelled
// box answers "".
// Tests script the answers through their own InputBox.
#include <QPointer>
#include <QString>
#include <QWidget>

class QInputDialog;

namespace kb {

class InputBox {
 public:
  virtual ~InputBox() = default;
  // The text typed, untrimmed; "" when cancelled.
  virtual QString Ask(const QString& prompt, const QString& text = QString()) = 0;
};

class QtInputBox final : public InputBox {
 public:
  explicit QtInputBox(QWidget* owner = nullptr) : owner_(owner) {}
  QString Ask(const QString& prompt, const QString& text = QString()) override;

  // The box Ask shows, built but not run (for inspection); as wide as a
  // message box needs for the whole title at least (QtPrompt::TitleWidth).
  static QInputDialog* MakeBox(QWidget* owner, const QString& prompt, const QString& text);

 private:
  QPointer<QWidget> owner_;
};

}  // namespace kb
