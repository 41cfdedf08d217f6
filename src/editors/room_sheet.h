#pragma once
// The classroom sheet without its window: one classroom's name, capacity,
// requirement and the class subjects that use it, and every command. The sheet
// keeps the name it loaded, following renames elsewhere, and finds it again
// before each write; an index outside the list shows empty fields and the
// commands act on nothing.
#include <QString>
#include <functional>
#include <vector>

#include "editors/sheet_follower.h"
#include "model/document.h"

namespace kb {

struct RoomRow {
  QString Km;   // class key, " ", subject
  QString Tea;  // its teacher
  bool operator==(const RoomRow&) const = default;
};

// The capacity typed: the number at the start of the text ("7班" is 7) rounded
// half to even; an empty or blank box is 0 (no limit). The message that refuses
// it, "" when *out is set: a text that does not begin with a number (it would
// silently mean no limit) or a value outside 16 bits.
QString ParseBanNum(const QString& text, int* out);

class RoomSheet {
 public:
  explicit RoomSheet(Document& d);

  // The input box (prompt, default text); "" when cancelled.
  std::function<QString(const QString& prompt, const QString& text)> AskText;

  int Crom = 0;
  std::vector<RoomRow> Rows;
  QString Text1;  // name (display only)
  QString Text2;  // requirement
  QString Text3;  // capacity
  const QString& Name() const { return name_; }

  void ShowJs();
  // Writes capacity and requirement into the classroom, found again by name.
  // False with nothing written when it is unnamed, the document was replaced,
  // or it is gone (the user is told; the sheet then shows the clamped index),
  // or when the capacity is refused (told, the sheet stays).
  bool SaveJs();

  bool Command1_Click();  // 确定: true when the sheet may close
  void Command4_Click();  // 新建
  void Command5_Click();  // 删除
  void Command6_Click();  // 改名
  void Command11_Click();  // ↓
  void Command12_Click();  // ↑

  // Renames and deletes elsewhere reach the sheet here; the window hooks in.
  SheetFollower& Follower() { return follow_; }

 private:
  int Refind() const;
  // The loaded record's index; when it is gone meanwhile, -1 after showing the
  // record now at the clamped index.
  int Current();
  bool Move(int step);
  void ShowRows();  // the class subjects using the classroom

  Document& d_;
  QString name_;
  SheetFollower follow_;
};

}  // namespace kb
