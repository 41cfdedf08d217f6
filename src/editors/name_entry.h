#pragma once
// What the name-entry boxes do with the typed text: classes of one grade,
// teacher groups or teachers, several names separated by "|", each found or
// added through the document's add operations.
#include <QString>

#include "model/document.h"
#include "model/typed_name.h"

namespace kb {

enum class NameKind { Ban, Gp, Teacher };

struct NameEntryOutcome {
  bool close = false;  // the box closes (else it stays open for correction)
  QString message;     // shown before, "" for none
};

// Some grade is named: the unnamed entry left when the last grade goes is no
// grade to make a class in.
bool AnyGrade(const Document& d);
// What to do while there is no grade to make a class in.
QString MsgMakeGradeFirst();

// 创建 on `text` (already trimmed by the box). Only the whole text is trimmed;
// parts are passed on as split, blank parts skipped. No grade at all, a grade
// that FindLj does not find (untrimmed) or a NameRefusal (a part holding ","
// or a character the document cannot carry) refuses the whole text. `result`
// (may be null) receives the index of the last entry made or found and is
// left alone when none is.
NameEntryOutcome CreateNames(Document& d, NameKind kind, const QString& grade, const QString& text, int* result);

}  // namespace kb
