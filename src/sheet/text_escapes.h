#pragma once
// The "_xHHHH_" escapes of a workbook package's texts: a reader takes each as
// the character with that four-digit hex code, so a writer must escape a
// literal one ("_x005F_" stands for its underscore) for the text to come back
// as written.
#include <QString>

namespace kb::sheet {

// When an escape begins at s[i], true with *code its character.
bool EscapeAt(const QString& s, qsizetype i, char16_t* code);

// The characters s takes with every literal escape written escaped (and
// every "_xHHHH" just before a control character, which the library's own
// escape of that character would close).
qsizetype EscapedLength(const QString& s);

// s with the "_" of every such escape written "_x005F_", cut so that it
// stands for at most maxChars characters and takes at most maxChars characters
// itself (the format's limit of a cell's text, which the writer checks on what
// it is given), never within a surrogate pair.
QString EscapeLiteralEscapes(const QString& s, qsizetype maxChars);

}  // namespace kb::sheet
