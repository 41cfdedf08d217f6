#pragma once
// The input box of the menu, tree and sheet commands: one prompt, the answer
// starting as the text given (empty unless a command offers one), the
// application title as caption; a cancelled box answers "".
// Tests script the answers through their own InputBox.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kb {

class InputBox {
 public:
  virtual ~InputBox() = default;
  // The text typed, untrimmed, starting from `text`; "" when cancelled.
  virtual QString Ask(const QString& prompt, const QString& text) = 0;
  QString Ask(const QString& prompt) { return Ask(prompt, QString()); }
};

class QtInputBox final : public InputBox {
 public:
  explicit QtInputBox(QWidget* owner = nullptr) : owner_(owner) {}
  using InputBox::Ask;
  QString Ask(const QString& prompt, const QString& text) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace kb
