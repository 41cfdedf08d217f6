#pragma once
// Writes the tables as one "V3.0" timetable document.
#include <QByteArray>
#include <QString>

#include "model/document.h"

namespace kb {

class DocumentWriter {
 public:
  // Serializes d, every element in the document's fixed order, as UTF-8 XML into
  // *out. Arrays are written with the entries they hold; a class subject's
  // per-kind lists always have one entry per lesson kind (0 or "" where the
  // subject lacks one). Returns false, with *out untouched and errorString()
  // naming the element, when a text holds a character XML cannot carry (a
  // control character, an unpaired surrogate, U+FFFE/U+FFFF): such a document
  // could not be opened again. Throws std::bad_alloc, *out untouched, when
  // memory runs out on the way.
  bool write(const Document& d, QByteArray* out);

  QString errorString() const { return error_; }

 private:
  QString error_;
};

}  // namespace kb
