/*
 * Wraps a DocumentFollower for one sheet. Renames, deletes and changes to periods or weeks reach
 * the sheet's hooks through Around, which takes the window's boxes into the sheet before a hook
 * runs and shows the sheet after it, unless a Command is running. A replace marks the sheet stale,
 * and a delete that Own claims marks it lost; both marks stay until Loaded.
 */
#include "editors/sheet_follower.h"

#include <QStringList>
#include <algorithm>

namespace kb {

SheetFollower::SheetFollower(Document& d) : follower_(d) {
  follower_.Renamed = [this](RecordKind kind, const QString& from, const QString& to) {
    Around([&] {
      if (Renamed) Renamed(kind, from, to);
    });
  };
  follower_.Removed = [this](RecordKind kind, const QString& name) {
    // lost_ is set before the Removed hook runs, so a hook that finds the record again already
    // sees Lost.
    if (!stale_ && !name.isEmpty() && Own && Own(kind, name)) lost_ = true;
    Around([&] {
      if (Removed) Removed(kind, name);
    });
  };
  follower_.Replaced = [this] { stale_ = true; };
  follower_.PeriodsChanged = [this](int from, int to) {
    Around([&] {
      if (PeriodsChanged) PeriodsChanged(from, to);
    });
  };
  follower_.WeeksChanged = [this](int from, int to) {
    Around([&] {
      if (WeeksChanged) WeeksChanged(from, to);
    });
  };
}

void SheetFollower::Around(const std::function<void()>& follow) {
  // A stale sheet follows nothing more, so no hook and no box transfer runs.
  if (stale_) return;
  // busy_ is above 0 while a Command lives; the window then moves the boxes itself.
  const bool window = busy_ == 0;
  if (window && TakeEdits) TakeEdits();
  follow();
  if (window && ShowEdits) ShowEdits();
}

void TellNotSaved(Document& d, const QString& name) {
  d.prompt().Message(name + QStringLiteral("已被删除，修改没有保存。"));
}

void TellNamesGone(Document& d, const QString& name) {
  d.prompt().Message(name + QStringLiteral("已被删除，请重新选择后再保存。"));
}

bool RecordLost(Document& d, const SheetFollower& f, const QString& name, int found, int& index, size_t size) {
  if ((found >= 0 && !f.Lost()) || name.isEmpty()) return false;
  if (!f.Stale()) TellNotSaved(d, name);
  // max(0, size - 1) keeps the index at 0 for an empty list.
  index = std::clamp(index, 0, std::max(0, static_cast<int>(size) - 1));
  return true;
}

QStringList RenamedIn(QStringList list, const QString& from, const QString& to) {
  // Walks backwards so removeAt skips nothing: ["a", "a"] renamed to "" loses both entries.
  for (qsizetype i = list.size() - 1; i >= 0; --i) {
    if (list[i] != from) continue;
    if (to.isEmpty())
      list.removeAt(i);
    else
      list[i] = to;
  }
  return list;
}

}  // namespace kb
