#pragma once
// How a property sheet follows the document while its window is open. The
// sheet says how its state follows a rename or delete made elsewhere; the
// window takes its boxes into the sheet before and shows the sheet after, so
// typed edits survive. A replaced document leaves the sheet stale, and a
// delete of the sheet's own record leaves it lost: either way it writes
// nothing more until it loads again, even when a record of the same name is
// made meanwhile.
#include <QString>
#include <QStringList>
#include <functional>

#include "model/document_follower.h"

namespace kb {

class SheetFollower {
 public:
  explicit SheetFollower(Document& d);

  // --- set by the sheet ---
  std::function<void(RecordKind kind, const QString& from, const QString& to)> Renamed;
  std::function<void(RecordKind kind, const QString& name)> Removed;
  // True when the record of that kind and name is the one the sheet loaded.
  std::function<bool(RecordKind kind, const QString& name)> Own;
  // The periods per day changed from `from` to `to`.
  std::function<void(int from, int to)> PeriodsChanged;
  // The weeks per cycle changed from `from` to `to`.
  std::function<void(int from, int to)> WeeksChanged;

  // --- set by the window ---
  std::function<void()> TakeEdits;  // boxes -> sheet
  std::function<void()> ShowEdits;  // sheet -> boxes

  // The document was replaced since the sheet last loaded.
  bool Stale() const { return stale_; }
  // The sheet's own record was deleted since the sheet last loaded.
  bool Lost() const { return lost_; }
  // The sheet loaded afresh from the document.
  void Loaded() {
    stale_ = false;
    lost_ = false;
  }

  // While a command of the sheet runs, the window has taken its boxes and
  // shows the sheet afterwards itself: changes the command makes are followed
  // without touching the boxes.
  class Command {
   public:
    explicit Command(SheetFollower& f) : f_(f) { ++f_.busy_; }
    ~Command() { --f_.busy_; }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

   private:
    SheetFollower& f_;
  };

 private:
  void Around(const std::function<void()>& follow);

  DocumentFollower follower_;
  int busy_ = 0;
  bool stale_ = false;
  bool lost_ = false;
};

// "<name>已被删除，修改没有保存。": the record a sheet shows was deleted elsewhere.
void TellNotSaved(Document& d, const QString& name);
// A pending edit names `name`, deleted elsewhere: the user is told, nothing is written.
void TellNamesGone(Document& d, const QString& name);

// For a sheet holding its record by name: true when the record it loaded
// (found again at `found`, or lost) was deleted meanwhile. The user is then told, unless
// the document was replaced, and `index` is clamped into a list of `size`
// records for the sheet to show instead.
bool RecordLost(Document& d, const SheetFollower& f, const QString& name, int found, int& index, size_t size);

// a with every entry equal to `from` replaced by `to` ("" drops it).
QStringList RenamedIn(QStringList list, const QString& from, const QString& to);

}  // namespace kb
