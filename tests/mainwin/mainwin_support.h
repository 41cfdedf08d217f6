#pragma once
// Shared by the main-window tests: one QApplication for the program and a
// scripted prompt.
#include <QApplication>
#include <QFont>
#include <vector>

#include "model/document.h"
#include "model/seams.h"

namespace kb::test {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "tests_mainwin";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    return a;
  }();
  return *app;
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

}  // namespace kb::test
