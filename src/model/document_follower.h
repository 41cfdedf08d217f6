#pragma once
// Windows that hold names of the document's records (property sheets, the
// settings dialog) hear here what changed elsewhere: a record renamed or
// deleted, or the whole document replaced by a new, opened or imported one.
// Unlike the tree observer, any number of followers listen at once.
#include <QString>
#include <functional>

#include "model/document.h"

namespace kb {

enum class RecordKind { Teacher, Room, Gp, Grade, Class };  // Class: named by its key

class DocumentFollower {
 public:
  // Listens to d until destroyed (or until d is).
  explicit DocumentFollower(Document& d);
  ~DocumentFollower();
  DocumentFollower(const DocumentFollower&) = delete;
  DocumentFollower& operator=(const DocumentFollower&) = delete;

  std::function<void(RecordKind kind, const QString& from, const QString& to)> Renamed;
  std::function<void(RecordKind kind, const QString& name)> Removed;
  // Every record, setting and name of the document may now be another.
  std::function<void()> Replaced;
  // The day has `to` periods instead of `from`: cells past the shorter day
  // were cut or added empty at its end.
  std::function<void(int from, int to)> PeriodsChanged;
  // The cycle has `to` weeks instead of `from`: a week past the shorter cycle
  // became every week.
  std::function<void(int from, int to)> WeeksChanged;

 private:
  friend struct Document;
  Document* d_;
};

// Told by the entity operations after the change; by the readers, the wizard
// and the import after the document was replaced.
void TellRenamed(Document& d, RecordKind kind, const QString& from, const QString& to);
void TellRemoved(Document& d, RecordKind kind, const QString& name);
void TellReplaced(Document& d);
void TellPeriodsChanged(Document& d, int from, int to);
void TellWeeksChanged(Document& d, int from, int to);

}  // namespace kb
