#pragma once
// Names typed into an input box: the document's lists are joined by "," and
// "|", so a name holding either is refused in words and offered again; so is
// one holding a character the saved document cannot carry.
#include <QString>
#include <functional>

#include "model/seams.h"

namespace kb {

// The message for a name with a separator in it.
QString SeparatorInNameMessage();

// True when the typed text holds a separator the document's lists cannot keep:
// "," always, "|" unless it separates several names.
bool NameHasSeparator(const QString& text, bool several);

// Why a typed name (several names when `several`) cannot be taken, "" when it
// can: a separator (NameHasSeparator) or a character the document cannot
// carry (UncarriedRefusal of the field "名字").
QString NameRefusal(const QString& text, bool several);

// An input box (prompt, default text; "" when cancelled).
using AskTextFn = std::function<QString(const QString& prompt, const QString& text)>;

// Asks for a name until the answer, trimmed of spaces, is empty (also a
// cancelled box) or has no NameRefusal. A refused answer is told with its
// refusal and offered again as the box's text, so the user corrects it
// instead of retyping it.
QString AskTypedName(Prompt& prompt, const AskTextFn& ask, const QString& question, const QString& text,
                     bool several = false);

}  // namespace kb
