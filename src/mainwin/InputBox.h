#pragma once
// The input box of the menu and tree commands: one prompt, an empty answer to
// start with, the application title as caption; a cancelled box answers "".
// Tests script the answers through their own InputBox.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kb {

class InputBox {
 public:
  virtual ~InputBox() = default;
  // The text typed, untrimmed; "" when cancelled.
  virtual QString Ask(const QString& prompt) = 0;
};

class QtInputBox final : public InputBox {
 public:
  explicit QtInputBox(QWidget* owner = nullptr) : owner_(owner) {}
  QString Ask(const QString& prompt) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace kb
