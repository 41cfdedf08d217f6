#pragma once
// Reads a stored timetable document into the tables, in place: each list is
// rebuilt from the document's entries with its first entry reused, and a value
// that is missing or does not convert keeps what the table held.
#include <QByteArray>
#include <QString>

#include "model/document.h"

namespace kb {

class DocumentReader {
 public:
  enum class Error { None, NotTimetable, VersionTooHigh, TooLarge };

  // Reads xml into d. Before anything changes the whole text is checked: it must
  // be well-formed UTF-8 XML without a DOCTYPE, rooted at "课表信息", of version
  // "V3.0", and give a shape in range (周数 1..4, 日课时 1..30, 上课天数 0..7,
  // 开始星期 0..6, at least one lesson kind), and its shape times its records
  // must fit the document budget, and the least its saved form can take must
  // fit the store (files/saved_size.h). Returns false and leaves d untouched
  // otherwise; error() tells which refusal, errorString() is its message.
  // After a read every per-slot, per-cell and per-kind list fits the new shape
  // and every class cell names its own class. The tree is not rebuilt here.
  bool read(Document& d, const QByteArray& xml);

  Error error() const { return error_; }
  // The user's message for error(); empty after a successful read.
  QString errorString() const;
  // Why the document was refused, for logs and tests.
  QString errorDetail() const { return detail_; }

 private:
  Error error_ = Error::None;
  QString detail_;
};

}  // namespace kb
