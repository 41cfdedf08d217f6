#pragma once
// The grade sheet without its window: one grade's name, short name and its
// classes with their head teachers, and every command. The sheet keeps the
// name it loaded, following renames elsewhere, and finds it again before each
// write; an index outside the list shows empty fields and the commands act on
// nothing.
#include <QString>
#include <functional>
#include <vector>

#include "editors/sheet_follower.h"
#include "model/document.h"

namespace kb {

struct GradeRow {
  QString Ban;  // class name
  QString BZR;  // head teacher
  bool operator==(const GradeRow&) const = default;
};

class GradeSheet {
 public:
  explicit GradeSheet(Document& d);

  // The input box (prompt, default text); "" when cancelled.
  std::function<QString(const QString& prompt, const QString& text)> AskText;

  int lj = 0;
  std::vector<GradeRow> Rows;
  QString Text1;  // name (display only)
  QString Text2;  // short name
  const QString& Name() const { return name_; }

  void ShowLj();
  // Stores a changed short name into the grade, found again by name (a short
  // name another grade has is dropped silently). False when unnamed, gone (the
  // user is told) or the document was replaced, and when the short name holds
  // a character the document cannot carry (the user is told, Refused is set:
  // the sheet stays open, on its grade).
  bool SaveLj();
  bool Refused = false;

  void Command1_Click();  // 新建
  void Command2_Click();  // 删除
  void Command3_Click();  // 改名
  void Command4_Click();  // 确定
  void Command7_Click();  // ↑
  void Command8_Click();  // ↓

  // Renames and deletes elsewhere reach the sheet here; the window hooks in.
  SheetFollower& Follower() { return follow_; }

 private:
  int Refind() const;
  // Tells and sets Refused when the short name box holds a character the
  // document cannot carry.
  bool ShortRefused();
  // The loaded grade's index; when it is gone meanwhile, -1 after showing the
  // grade now at the clamped index.
  int Current();
  void Move(int step);
  void ShowRows();  // the grade's classes and their head teachers

  Document& d_;
  QString name_;
  SheetFollower follow_;
};

}  // namespace kb
