#pragma once
// What the name-entry boxes do with the typed text: classes of one grade,
// teacher groups or teachers, several names separated by "|", each found or
// added through the document's add operations.
#include <QString>
#include <functional>

#include "model/document.h"

namespace kb {

enum class NameKind { Ban, Gp, Teacher };

struct NameEntryOutcome {
  bool close = false;  // the box closes (else it stays open for correction)
  QString message;     // shown before, "" for none
};

// The message for a name with a separator in it.
QString SeparatorInNameMessage();

// True when the typed text holds a separator the document's lists cannot keep:
// "," always, "|" unless it separates several names.
bool NameHasSeparator(const QString& text, bool several);

// The input box of the sheets' 新建 and 改名 (prompt, default text; "" when
// cancelled).
using AskTextFn = std::function<QString(const QString& prompt, const QString& text)>;

// Asks for a name until the answer, trimmed of spaces, is empty (also a
// cancelled box) or has no separator (NameHasSeparator). A refused answer is
// told with SeparatorInNameMessage and offered again as the box's text, so the
// user corrects it instead of retyping it.
QString AskTypedName(Prompt& prompt, const AskTextFn& ask, const QString& question, const QString& text,
                     bool several = false);

// 创建 on `text` (already trimmed by the box). Only the whole text is trimmed;
// parts are passed on as split, blank parts skipped. A grade that FindLj does
// not find (untrimmed) or a part holding "," refuses the whole text. `result`
// (may be null) receives the index of the last entry made or found and is left
// alone when none is.
NameEntryOutcome CreateNames(Document& d, NameKind kind, const QString& grade, const QString& text, int* result);

}  // namespace kb
