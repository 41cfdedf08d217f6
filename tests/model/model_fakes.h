#pragma once
// Fakes of the seams for the model tests: a tree observer that writes down every
// node event, a prompt with a fixed answer, and a random source that plays back
// a script.
#include <QString>
#include <QStringList>
#include <vector>

#include "fixtures/tree_keys.h"
#include "model/seams.h"
#include "platform/random_source.h"

namespace kb::fakes {

// Keeps the tree's keys as well (Attach), for the reference audit.
class TreeLog : public fixtures::TreeKeys {
 public:
  QStringList events;
  void WriteTreeview1() override {
    events << QStringLiteral("rebuild");
    TreeKeys::WriteTreeview1();
  }
  void Treeview1Add(const QString& InTxt, const QString& Act, const QString& FatherKey) override {
    events << QStringLiteral("add %1%2 under %3").arg(Act, InTxt, FatherKey);
    TreeKeys::Treeview1Add(InTxt, Act, FatherKey);
  }
  void TreeView1Rename(const QString& InTxt, const QString& Act, const QString& newName) override {
    events << QStringLiteral("rename %1%2 to %3").arg(Act, InTxt, newName);
    TreeKeys::TreeView1Rename(InTxt, Act, newName);
  }
  void TreeView1Remove(const QString& InTxt, const QString& Act) override {
    events << QStringLiteral("remove %1%2").arg(Act, InTxt);
    TreeKeys::TreeView1Remove(InTxt, Act);
  }
  void GradeNodeAdded(const QString& name) override {
    events << QStringLiteral("grade Mlj%1").arg(name);
    TreeKeys::GradeNodeAdded(name);
  }
  void ClassNodeAdded(const QString& ljName, const QString& name) override {
    events << QStringLiteral("class Sba%1%2 under Mlj%1").arg(ljName, name);
    TreeKeys::ClassNodeAdded(ljName, name);
  }
  void ClassNodeRenamed(const QString& oldKey, const QString& newKey, const QString& newName) override {
    events << QStringLiteral("class Sba%1 to Sba%2 text %3").arg(oldKey, newKey, newName);
    TreeKeys::ClassNodeRenamed(oldKey, newKey, newName);
  }
};

class FixedAnswer : public Prompt {
 public:
  explicit FixedAnswer(Answer a) : answer(a) {}
  Answer answer;
  QStringList asked;
  Answer Ask(const QString& text, Buttons) override {
    asked << text;
    return answer;
  }
};

// Next() plays the script in a loop; Pick(v, n) is the script value that makes
// Range(0, n - 1) give v.
class ScriptedRandom : public RandomSource {
 public:
  std::vector<double> script;
  size_t at = 0;
  double Next() override { return script.empty() ? 0.0 : script[at++ % script.size()]; }
  static double Pick(int v, int n) { return (v + 0.5) / n; }
};

}  // namespace kb::fakes
