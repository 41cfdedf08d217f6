#pragma once
// The input box of the menu, tree and sheet commands: one prompt, a default
// answer (empty unless given), the application title as caption; a cancelled
// box answers "".
// Tests script the answers through their own InputBox.
#include <QPointer>
#include <QString>
#include <QWidget>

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

 private:
  QPointer<QWidget> owner_;
};

}  // namespace kb
