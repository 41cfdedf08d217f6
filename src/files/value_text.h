#pragma once
// The text forms of the document's values: Integer, Long, Boolean and the comma
// and bar lists. Parsers return false when the text does not convert, so a
// reader can keep the previous value.
#include <QString>
#include <QStringList>

namespace kb {

// A 16-bit Integer: the whole text (blanks around allowed) is a number, a
// fraction rounding half to even; false when it is no number or does not fit.
bool ParseInt16(const QString& s, int* out);

// A 16-bit integer written out whole: blanks around, an optional sign and
// ASCII digits only; no fraction, exponent or other number form.
bool ParseWholeInt16(const QString& s, int* out);

// The same as ParseInt16 for a 32-bit Long.
bool ParseInt32(const QString& s, int* out);

// A Boolean: "True"/"False" in any letter case, or a number (0 false, any other
// true); false when it is neither.
bool ParseFlag(const QString& s, bool* out);

// The Boolean text the writer produces.
inline QString FlagText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

// The parts of a list text cut at sep, empty parts kept; an empty text has none.
QStringList SplitParts(const QString& s, QChar sep);

}  // namespace kb
