/*
 * Keeps a registry of followers on the document: each follower adds itself on construction and
 * removes itself on destruction. The Tell functions call the matching callback of each registered
 * follower that has one set, and skip renames and period or week changes that change nothing.
 */
#include "model/document_follower.h"

#include <algorithm>

namespace kb {

DocumentFollower::DocumentFollower(Document& d) : d_(&d) { d.Followers.push_back(this); }

DocumentFollower::~DocumentFollower() {
  // d_ is null once the document is gone, because the document's destructor cleared it.
  if (d_) std::erase(d_->Followers, this);
}

namespace {
// A follower may close a window that drops other followers: each one is
// looked up again before it is told.
template <class F>
void TellEach(Document& d, F tell) {
  // Iterating a copy keeps the loop valid when a callback adds or removes followers, and the find
  // skips any follower already removed.
  const std::vector<DocumentFollower*> all = d.Followers;
  for (DocumentFollower* f : all)
    if (std::find(d.Followers.begin(), d.Followers.end(), f) != d.Followers.end()) tell(*f);
}
}  // namespace

void TellRenamed(Document& d, RecordKind kind, const QString& from, const QString& to) {
  if (from == to) return;
  TellEach(d, [&](DocumentFollower& f) {
    if (f.Renamed) f.Renamed(kind, from, to);
  });
}

void TellRemoved(Document& d, RecordKind kind, const QString& name) {
  TellEach(d, [&](DocumentFollower& f) {
    if (f.Removed) f.Removed(kind, name);
  });
}

void TellReplaced(Document& d) {
  TellEach(d, [](DocumentFollower& f) {
    if (f.Replaced) f.Replaced();
  });
}

void TellPeriodsChanged(Document& d, int from, int to) {
  if (from == to) return;
  TellEach(d, [&](DocumentFollower& f) {
    if (f.PeriodsChanged) f.PeriodsChanged(from, to);
  });
}

void TellWeeksChanged(Document& d, int from, int to) {
  if (from == to) return;
  TellEach(d, [&](DocumentFollower& f) {
    if (f.WeeksChanged) f.WeeksChanged(from, to);
  });
}

}  // namespace kb
