#pragma once
// Equality of two names on hot paths (lookups, lesson counts). A cell's subject
// is usually a shared copy of the class subject's name, so equal texts are
// mostly caught by their shared data; names are short, so the rest compares
// inline, character by character, without a library call.
#include <QString>

namespace kb {

inline bool SameText(const QString& a, const QString& b) {
  const qsizetype n = a.size();
  if (n != b.size()) return false;
  const QChar* pa = a.constData();
  const QChar* pb = b.constData();
  if (pa == pb) return true;
  for (qsizetype i = 0; i < n; ++i)
    if (pa[i] != pb[i]) return false;
  return true;
}

}  // namespace kb
