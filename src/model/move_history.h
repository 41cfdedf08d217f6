#pragma once
// The move history: undo and redo of hand changes, one whole user operation per
// step. SetKe reports every cell a recorded placement changes through Add: the
// placed cell and the lesson it displaced in another class.
#include <QString>
#include <functional>
#include <vector>

namespace kb {

struct Document;

// One changed cell.
struct RecItem {
  int DqPoint = 0;  // number of the item within its operation, 0 for the first
  int ban = 0;
  int njs = 0;
  QString KmC;     // subject after the placement, "" when cleared
  QString OldKmC;  // subject before, "" for an empty cell
  // The cell's own preset, double-lesson mark, teacher and room after and
  // before, held when HasCell: a clear sets the preset to "自动" and breaks a
  // double lesson, and a lesson may hold a teacher or room other than its
  // class subject's, none of which re-placing the subject alone would put back.
  bool HasCell = false;
  QString YsC;
  QString OldYs;
  int LtC = 0;
  int OldLt = 0;
  QString TeaC;
  QString OldTea;
  QString JsC;
  QString OldJs;
  // Whether the teacher and the room were the cell's own rather than its class
  // subject's: a lesson that had its subject's comes back with the subject's
  // present ones, as the subject may have changed hands since.
  bool OwnTeaC = false;
  bool OldOwnTea = false;
  bool OwnJsC = false;
  bool OldOwnJs = false;
  // Lessons of the cell's kind its subject asked for, and had in the class,
  // after and before the change (-1 unknown): undo and redo leave a subject no
  // further past its count than the recorded step left it, and a count lowered
  // since keeps a lesson from coming back past it.
  int KsC = -1;
  int OldKs = -1;
  int PlacedC = -1;
  int OldPlaced = -1;
};

class TrRecClass {
 public:
  explicit TrRecClass(Document& d);

  // Step stamp of the item at POINT; SetDqPoint sets the stamp of the next item
  // (0 starts a new user operation).
  int DqPoint() const;
  void SetDqPoint(int vData);

  void OpenRec();   // reopen after CloseRec; no event
  void CloseRec();  // close and empty; raises ValueChange
  void Clear();     // empty and open; raises ValueChange
  int Count() const;
  // The lines of the newest operation, newest item first, each ending in CR LF;
  // "" when the operation just started has recorded nothing.
  QString ReadRecTxt(int DPoint);
  void MovePre(int DPoint);   // undo one step; raises ValueChange
  void MoveNext(int DPoint);  // redo one step; raises ValueChange
  // Records one changed cell, stamped here (ignored while closed or not
  // recording); raises ValueChange.
  void Add(RecItem item);
  // Records a placement by its subjects alone: undo and redo re-place them with
  // the class subject's teacher and room, never past its count as it stands,
  // and leave the preset and the marks as placing leaves them.
  void Add(int ban, int njs, const QString& KmC, const QString& OldKmC);

  int POINT() const { return point_; }
  // Sets POINT without an event, kept within 0..Count.
  void SetPOINT(int p);
  const std::vector<RecItem>& RecItems() const { return items_; }

  // A teacher or room renamed: the items that name it follow, so that undo and
  // redo never write the old name.
  void TeacherRenamed(const QString& from, const QString& to);
  void RoomRenamed(const QString& from, const QString& to);
  // A teacher or room deleted: the lessons that held it for their cell alone
  // come back with their subject's present one, never with another teacher or
  // room that takes the name later.
  void TeacherDeleted(const QString& name);
  void RoomDeleted(const QString& name);

  // Whether Add records: open and switched on.
  bool Recording() const { return RecOpen != 0 && REC; }

  // Recording switch.
  bool REC = false;
  // 1 while open; closed until the first Clear or OpenRec.
  int RecOpen = 0;

  // ValueChange(Value): Value holds POINT. Every subscriber is called.
  using ValueChangeHandler = std::function<void(int& Value)>;
  void OnValueChange(ValueChangeHandler h) { handlers_.push_back(std::move(h)); }

 private:
  void RaiseValueChange();
  // Puts back the items from..to (POINT's side of either end included) in
  // that order, each to its before-side, or its after-side when redo.
  void Replay(int from, int to, bool redo);
  // Puts a cell back to one side of an item: the subject by name with the
  // teacher and room it held (below), then the preset and the double-lesson
  // mark as they were; an empty cell instead when barred by its count or when
  // a merged lesson holds its teacher there.
  void Restore(const RecItem& it, bool redo, bool barred);
  void Reset();  // POINT 0, next stamp -1, the sentinel alone

  Document& d_;
  std::vector<RecItem> items_;  // index 0 is a sentinel
  int point_ = 0;
  int nextStamp_ = 0;
  bool stampUnused_ = false;  // SetDqPoint ran and nothing was recorded since
  std::vector<ValueChangeHandler> handlers_;
};

}  // namespace kb
