/*
 * Keeps the undo/redo list of cell changes for a document. items_ holds a sentinel at index 0 and
 * records at 1..Count, and point_ counts the records applied. Each record gets a running stamp
 * that SetDqPoint sets before an operation; MovePre and MoveNext replay records between point_ and
 * a stamp. Add, both moves, Clear and CloseRec pass point_ to the handlers.
 */
#include "model/move_history.h"

#include "model/cell_primitives.h"
#include "model/document.h"
#include "model/history_counts.h"
#include "model/history_restore.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {
RecItem Sentinel() { return RecItem{-1, 0, -1, QString(), QString()}; }
}  // namespace

TrRecClass::TrRecClass(Document& d) : d_(d) { items_.push_back(Sentinel()); }

int TrRecClass::DqPoint() const { return items_[static_cast<size_t>(point_)].DqPoint; }

// Takes effect only at the next Add; until then ReadRecTxt treats this stamp as an operation with
// no lines.
void TrRecClass::SetDqPoint(int vData) {
  nextStamp_ = vData;
  stampUnused_ = true;
}

void TrRecClass::SetPOINT(int p) {
  // Keep 0 <= POINT <= Count so every later read stays inside the list.
  point_ = p < 0 ? 0 : (p > Count() ? Count() : p);
}

void TrRecClass::OpenRec() { RecOpen = 1; }

void TrRecClass::Reset() {
  point_ = 0;
  nextStamp_ = -1;
  stampUnused_ = false;
  items_.assign(1, Sentinel());
}

void TrRecClass::CloseRec() {
  RecOpen = 0;
  Reset();
  RaiseValueChange();
}

void TrRecClass::Clear() {
  Reset();
  RaiseValueChange();
  OpenRec();
}

int TrRecClass::Count() const { return static_cast<int>(items_.size()) - 1; }

QString TrRecClass::ReadRecTxt(int DPoint) {
  // An operation that has been started (its first stamp set) but has recorded
  // nothing yet has no lines; walking on would report the previous operation.
  if (stampUnused_ && nextStamp_ == DPoint) return QString();
  QString txt;
  // Lines run newest first from the end of the list, not from point_, and stop after the item
  // stamped DPoint.
  for (int i = Count(); i >= 1; --i) {
    const RecItem& it = items_[static_cast<size_t>(i)];
    const bool validBan = it.ban >= 0 && it.ban < static_cast<int>(d_.Ban.size());
    const int period = GetNjsKs(d_, it.njs);
    txt += validBan ? BanKey(d_.Ban[static_cast<size_t>(it.ban)]) : QString();
    txt += u' ';
    txt += QString::number(GetNjsZou(d_, it.njs));
    txt += QStringLiteral("周");
    txt += d_.XqName.value(GetNjsDay(d_, it.njs));
    if (period >= 0 && period < static_cast<int>(d_.Ks.size())) txt += d_.Ks[static_cast<size_t>(period)].Name;
    txt += u' ';
    txt += it.OldKmC;
    txt += QStringLiteral("→");
    txt += it.KmC;
    txt += QStringLiteral("\r\n");
    if (it.DqPoint == DPoint) break;
  }
  return txt;
}

void TrRecClass::MovePre(int DPoint) {
  int to = point_;
  while (to > 1 && items_[static_cast<size_t>(to)].DqPoint != DPoint) --to;
  if (point_ > 0) Replay(point_, to, false);
  RaiseValueChange();
}

void TrRecClass::MoveNext(int DPoint) {
  if (point_ < Count()) {
    int to = point_ + 1;
    while (to < Count() && items_[static_cast<size_t>(to) + 1].DqPoint != DPoint) ++to;
    Replay(point_ + 1, to, true);
  }
  RaiseValueChange();
}

void TrRecClass::Replay(int from, int to, bool redo) {
  const int step = from <= to ? 1 : -1;
  std::vector<const RecItem*> order;
  for (int i = from; i != to + step; i += step) order.push_back(&items_[static_cast<size_t>(i)]);
  // Decided on the whole step: an exchange passes a count for a moment.
  const std::vector<bool> barred = BarredByCount(d_, order, redo);
  for (size_t k = 0; k < order.size(); ++k) {
    Restore(*order[k], redo, barred[k]);
    point_ += redo ? 1 : -1;
  }
}

void TrRecClass::Restore(const RecItem& it, bool redo, bool barred) {
  const QString& km = redo ? it.KmC : it.OldKmC;
  const RestoredLesson lesson = LessonToRestore(d_, it, redo);
  // A barred record passes kKmClear instead of raising its subject past the count.
  const int code = barred ? kKmClear : lesson.km;
  // A negative code, or a record without cell detail, goes through SetKe; PutKe also writes the
  // resolved teacher and room.
  if (code < 0 || !it.HasCell) {
    SetKe(d_, it.ban, it.njs, code, false, true);
    if (!it.HasCell) return;
  } else {
    PutKe(d_, it.ban, it.njs, code, lesson.tea, lesson.js);
  }
  if (!ValidCell(d_, it.ban, it.njs)) return;
  BanSlot& cell = d_.Ban[static_cast<size_t>(it.ban)].Kb[static_cast<size_t>(it.njs)];
  // A cell that became a merged lesson's since is the merged lesson's alone.
  if (cell.Ts == 1) return;
  // A preset naming a subject deleted since is left to scheduling, as the
  // delete left the other presets that named it.
  const QString& ys = redo ? it.YsC : it.OldYs;
  cell.Ys = ys.isEmpty() || ys == AutoYs() || FindGp(d_, ys) >= 0 ? ys : AutoYs();
  // The mark is put back only when the cell ended up holding the recorded subject.
  if (!km.isEmpty() && cell.Km == km) SetLtMark(d_, it.ban, it.njs, redo ? it.LtC : it.OldLt);
}

void TrRecClass::TeacherRenamed(const QString& from, const QString& to) {
  for (RecItem& it : items_) {
    if (it.TeaC == from) it.TeaC = to;
    if (it.OldTea == from) it.OldTea = to;
  }
}

void TrRecClass::RoomRenamed(const QString& from, const QString& to) {
  for (RecItem& it : items_) {
    if (it.JsC == from) it.JsC = to;
    if (it.OldJs == from) it.OldJs = to;
  }
}

void TrRecClass::TeacherDeleted(const QString& name) {
  for (RecItem& it : items_) {
    // Dropping the own flag makes LessonToRestore fall back to the subject's present teacher.
    if (it.TeaC == name) it.OwnTeaC = false;
    if (it.OldTea == name) it.OldOwnTea = false;
  }
}

void TrRecClass::RoomDeleted(const QString& name) {
  for (RecItem& it : items_) {
    if (it.JsC == name) it.OwnJsC = false;
    if (it.OldJs == name) it.OldOwnJs = false;
  }
}

void TrRecClass::Add(int ban, int njs, const QString& KmC, const QString& OldKmC) {
  RecItem it;
  it.ban = ban;
  it.njs = njs;
  it.KmC = KmC;
  it.OldKmC = OldKmC;
  Add(std::move(it));
}

void TrRecClass::Add(RecItem item) {
  if (!Recording()) return;
  ++point_;
  // The new point_ is one past the applied records, so the list is cut to them and the new record
  // lands at index point_.
  items_.resize(static_cast<size_t>(point_));  // drops the items that could have been redone
  item.DqPoint = nextStamp_;
  items_.push_back(std::move(item));
  stampUnused_ = false;
  RaiseValueChange();
  // Stamps rise by one per record, so the records of one operation carry consecutive stamps from
  // the value SetDqPoint gave.
  ++nextStamp_;
}

void TrRecClass::RaiseValueChange() {
  int v = point_;
  for (auto& h : handlers_) h(v);
}

}  // namespace kb
