/*
 * Holds a list of recorded items that starts with one seed item, a current point into that list,
 * and handlers that are passed the point whenever RaiseValueChange runs.
 */
#include "engine/move_history.h"

#include "model/document.h"

namespace kb {

TrRecClass::TrRecClass(Document& d) : d_(d) { items_.push_back(RecItem{-1, 0, -1, QString(), QString()}); }

int TrRecClass::DqPoint() const { return items_[static_cast<size_t>(point_)].DqPoint; }
void TrRecClass::SetDqPoint(int vData) { nextStamp_ = vData; }
void TrRecClass::OpenRec() { RecOpen = 1; }
void TrRecClass::CloseRec() {}
void TrRecClass::Clear() {}
// The seed item is left out, so a fresh record counts 0.
int TrRecClass::Count() const { return static_cast<int>(items_.size()) - 1; }
QString TrRecClass::ReadRecTxt(int) { return QString(); }
void TrRecClass::MovePre(int) {}
void TrRecClass::MoveNext(int) {}
void TrRecClass::Add(int, int, const QString&, const QString&) {}
void TrRecClass::RaiseValueChange() {
  int v = point_;
  for (auto& h : handlers_) h(v);
}

}  // namespace kb
