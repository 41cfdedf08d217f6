#include "model/move_history.h"

#include "model/cell_primitives.h"
#include "model/document.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {
RecItem Sentinel() { return RecItem{-1, 0, -1, QString(), QString()}; }

// The class subject to re-place for a recorded name: "" and a name the class no
// longer takes both clear the cell. FindBanKm alone would find the empty entry of
// a class without subjects.
int KmFor(const Document& d, int ban, const QString& name) {
  return name.isEmpty() ? kKmAuto : FindBanKm(d, ban, name);
}
}  // namespace

TrRecClass::TrRecClass(Document& d) : d_(d) { items_.push_back(Sentinel()); }

int TrRecClass::DqPoint() const { return items_[static_cast<size_t>(point_)].DqPoint; }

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
  while (point_ > 0) {
    const RecItem it = items_[static_cast<size_t>(point_)];
    Restore(it, false);
    --point_;
    if (it.DqPoint == DPoint) break;
  }
  RaiseValueChange();
}

void TrRecClass::MoveNext(int DPoint) {
  while (point_ < Count()) {
    ++point_;
    const RecItem it = items_[static_cast<size_t>(point_)];
    Restore(it, true);
    if (point_ == Count() || items_[static_cast<size_t>(point_) + 1].DqPoint == DPoint) break;
  }
  RaiseValueChange();
}

void TrRecClass::Restore(const RecItem& it, bool redo) {
  const QString& km = redo ? it.KmC : it.OldKmC;
  const int code = KmFor(d_, it.ban, km);
  if (!it.HasCell) {
    SetKe(d_, it.ban, it.njs, code, false, true);
    return;
  }
  PutKe(d_, it.ban, it.njs, code, redo ? it.TeaC : it.OldTea, redo ? it.JsC : it.OldJs);
  if (!ValidCell(d_, it.ban, it.njs)) return;
  BanSlot& cell = d_.Ban[static_cast<size_t>(it.ban)].Kb[static_cast<size_t>(it.njs)];
  // A cell that became a merged lesson's since is the merged lesson's alone.
  if (cell.Ts == 1) return;
  cell.Ys = redo ? it.YsC : it.OldYs;
  if (!km.isEmpty() && cell.Km == km) SetLtMark(d_, it.ban, it.njs, redo ? it.LtC : it.OldLt);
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
  if (RecOpen == 0 || !REC) return;
  ++point_;
  items_.resize(static_cast<size_t>(point_));  // drops the items that could have been redone
  item.DqPoint = nextStamp_;
  items_.push_back(std::move(item));
  stampUnused_ = false;
  RaiseValueChange();
  ++nextStamp_;
}

void TrRecClass::RaiseValueChange() {
  int v = point_;
  for (auto& h : handlers_) h(v);
}

}  // namespace kb
