#pragma once
// The prompt seam on message boxes: no icon, the application title as caption,
// only the button sets OK, Yes/No and Yes/No/Cancel. Texts may come from the
// document (names), so they are always shown as plain text.
#include <QPointer>
#include <QWidget>

#include "model/seams.h"

class QMessageBox;

namespace kb {

class QtPrompt final : public Prompt {
 public:
  explicit QtPrompt(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  Answer Ask(const QString& text, Buttons buttons) override;

  // The box Ask shows, built but not run (for inspection).
  static QMessageBox* MakeBox(QWidget* owner, const QString& text, Buttons buttons);
  // The least width of a box (pixels): its whole title in a bold title font,
  // with room for the frame's icon and buttons.
  static int TitleWidth();
  static constexpr int kTitleBarRoom = 150;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace kb
