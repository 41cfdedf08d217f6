/*
 * Splits and joins the "|"-separated requirement texts, padding or cutting the entries to a fixed
 * count.
 */
#include "model/ts_string.h"

namespace kb {

QStringList SplitTs(const QString& text, int n) {
  // An empty text gives no entries rather than one empty entry.
  QStringList e = text.isEmpty() ? QStringList() : text.split(u'|');
  if (n < 0) n = 0;
  while (e.size() < n) e << QString();
  while (e.size() > n) e.removeLast();
  return e;
}

QString JoinTs(const QStringList& entries) {
  for (const QString& s : entries)
    if (!s.isEmpty()) return entries.join(u'|');
  return QString();
}

}  // namespace kb
