#pragma once
// Exact name comparison for the lookups and the engine's inner loops. Cells
// copy their subject name from the class subject, so equal names usually share
// their data and different ones usually differ in length or first character;
// both are decided without the general comparison. The result is always that
// of ==.
#include <QString>

namespace kb {

inline bool SameName(const QString& a, const QString& b) {
  const qsizetype n = a.size();
  if (n != b.size()) return false;
  if (n == 0 || a.constData() == b.constData()) return true;
  return a.front() == b.front() && a == b;
}

}  // namespace kb
