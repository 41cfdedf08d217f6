#pragma once
// PrintKBForm: the small frameless progress window of the printouts. The work
// runs on the user-interface thread without yielding, so every text is
// followed by an explicit repaint.
#include <QLabel>
#include <QString>
#include <QWidget>

namespace kb {

class PrintKBForm : public QWidget {
  Q_OBJECT
 public:
  // owner: the window it is centred on (the main window); may be null.
  explicit PrintKBForm(QWidget* owner = nullptr);

  // The first text, copied into Label1 when the window loads.
  QString ShowTxt;
  QLabel* Label1;

  // Shows the window modeless over its owner with ShowTxt and returns once it
  // is drawn on the screen (user input waits meanwhile).
  void Load();
  // A new progress line, on the screen before it returns.
  void SetText(const QString& text);
  // Hides the window and returns to its design text.
  void Unload();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QWidget* owner_;
};

}  // namespace kb
