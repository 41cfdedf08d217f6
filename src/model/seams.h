#pragma once
// What the core tells or asks the user interface. The main window implements
// these once; tests fill them with fakes. Without an implementation the core
// uses the silent defaults below.
#include <QString>

namespace kb {

// The navigation tree follows the document through these node operations.
class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  // Rebuild the whole tree, the caption and the view area.
  virtual void WriteTreeview1() {}
  // Add node Act+InTxt with text InTxt under FatherKey (images 2 and 3); nothing for "".
  virtual void Treeview1Add(const QString& InTxt, const QString& Act, const QString& FatherKey) {}
  // The first node with text InTxt whose key starts with Act becomes Act+newName.
  virtual void TreeView1Rename(const QString& InTxt, const QString& Act, const QString& newName) {}
  // Remove node Act+InTxt with its children; nothing for "".
  virtual void TreeView1Remove(const QString& InTxt, const QString& Act) {}
  // A grade's root node "Mlj"+name (image 6).
  virtual void GradeNodeAdded(const QString& name) {}
  // A class node "Sba"+ljName+name under its grade's node.
  virtual void ClassNodeAdded(const QString& ljName, const QString& name) {}
  // The class node "Sba"+oldKey becomes "Sba"+newKey with text newName.
  virtual void ClassNodeRenamed(const QString& oldKey, const QString& newKey, const QString& newName) {}
};

// Message boxes: only these button sets, never an icon; the caption is the
// application title.
enum class Buttons { OK, YesNo, YesNoCancel };
enum class Answer { OK, Yes, No, Cancel };

class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual Answer Ask(const QString& text, Buttons buttons) = 0;
  void Message(const QString& text) { Ask(text, Buttons::OK); }
};

// Answers every question with its first button (OK or Yes) and shows nothing.
class SilentPrompt final : public Prompt {
 public:
  Answer Ask(const QString&, Buttons b) override { return b == Buttons::OK ? Answer::OK : Answer::Yes; }
};

// Where the automatic run reports its progress.
class RunSink {
 public:
  virtual ~RunSink() = default;
  // A caption written into the run window's log (and shown).
  virtual void Log(const QString& caption) = 0;
  // A caption shown without being logged.
  virtual void Show(const QString& caption) = 0;
  // Let the user interface process its pending events; true asks the run to stop.
  virtual bool Yield() = 0;
};

class SilentRunSink final : public RunSink {
 public:
  void Log(const QString&) override {}
  void Show(const QString&) override {}
  bool Yield() override { return false; }
};

}  // namespace kb
