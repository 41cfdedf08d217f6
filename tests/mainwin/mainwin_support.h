#pragma once
// Shared by the main-window tests: one QApplication for the program, a
// scripted prompt and the main window on the template school.
#include <QApplication>
#include <QFont>
#include <QMouseEvent>
#include <memory>
#include <vector>

#include "fixtures/template_school.h"
#include "mainwin/InputBox.h"
#include "mainwin/KbMain.h"
#include "model/document.h"
#include "model/seams.h"
#include "model/tree_rebuild.h"
#include "platform/numeric_locale.h"

namespace kb::test {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "tests_mainwin";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    KeepCNumbers();
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    return a;
  }();
  return *app;
}

// Sends target a mouse event at `at`, `held` the buttons down after it.
inline void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent e(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// A press and release of button at target's centre.
inline void Click(QWidget* target, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint at = target->rect().center();
  Mouse(target, QEvent::MouseButtonPress, at, button, button);
  Mouse(target, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// A prompt that answers from a script and keeps the questions.
class ScriptedPrompt final : public Prompt {
 public:
  std::vector<Answer> answers;
  std::vector<std::pair<QString, Buttons>> asked;
  Answer Ask(const QString& text, Buttons buttons) override {
    asked.emplace_back(text, buttons);
    if (answers.empty()) return Answer::Cancel;
    Answer a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

// The main window on the template school, asking through prompt, restored to
// 800 x 600 so layouts do not depend on the screen, with its tree built.
// Answers input boxes from a script ("" once it runs out) and keeps the
// prompts and the default texts offered.
class ScriptedInput final : public InputBox {
 public:
  std::vector<QString> answers;
  QStringList asked;
  QStringList offered;
  QString Ask(const QString& prompt, const QString& text = QString()) override {
    asked << prompt;
    offered << text;
    if (answers.empty()) return QString();
    QString a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

inline std::unique_ptr<KbMain> TemplateWindow(Document& d, Prompt& prompt) {
  App();
  fixtures::MakeTemplateSchool(d);
  d.Asker = &prompt;
  auto w = std::make_unique<KbMain>(d);
  w->setWindowState(Qt::WindowNoState);
  w->resize(800, 600);
  WriteTreeview1(d);
  return w;
}

}  // namespace kb::test
