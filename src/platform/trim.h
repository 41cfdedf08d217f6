#pragma once
// Trimming as the dialogs' texts were trimmed: spaces only.
#include <QString>

namespace kb {

// The text without leading and trailing space characters (only U+0020: line
// breaks and other blanks stay).
inline QString TrimSpaces(const QString& text) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && text.at(b) == u' ') ++b;
  while (e > b && text.at(e - 1) == u' ') --e;
  return text.mid(b, e - b);
}

}  // namespace kb
