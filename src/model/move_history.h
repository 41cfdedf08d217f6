#pragma once
// The move history: undo and redo of hand changes, one whole user operation per
// step. SetKe reports every recorded placement through Add.
#include <QString>
#include <functional>
#include <vector>

namespace kb {

struct Document;

// One recorded placement.
struct RecItem {
  int DqPoint = 0;  // number of the item within its operation, 0 for the first
  int ban = 0;
  int njs = 0;
  QString KmC;     // subject after the placement, "" when cleared
  QString OldKmC;  // subject before, "" for an empty cell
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
  // Records one placement (ignored while closed or not recording); raises ValueChange.
  void Add(int ban, int njs, const QString& KmC, const QString& OldKmC);

  int POINT() const { return point_; }
  // Sets POINT without an event, kept within 0..Count.
  void SetPOINT(int p);
  const std::vector<RecItem>& RecItems() const { return items_; }

  // Recording switch.
  bool REC = false;
  // 1 while open; closed until the first Clear or OpenRec.
  int RecOpen = 0;

  // ValueChange(Value): Value holds POINT. Every subscriber is called.
  using ValueChangeHandler = std::function<void(int& Value)>;
  void OnValueChange(ValueChangeHandler h) { handlers_.push_back(std::move(h)); }

 private:
  void RaiseValueChange();
  void Reset();  // POINT 0, next stamp -1, the sentinel alone

  Document& d_;
  std::vector<RecItem> items_;  // index 0 is a sentinel
  int point_ = 0;
  int nextStamp_ = 0;
  bool stampUnused_ = false;  // SetDqPoint ran and nothing was recorded since
  std::vector<ValueChangeHandler> handlers_;
};

}  // namespace kb
