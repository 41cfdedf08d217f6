/*
 * Parses the document's Integer, Long and Boolean text and cuts list text into parts; each parser
 * writes *out only when it returns true, so on failure the caller's value is left as it was.
 */
#include "files/value_text.h"

#include <cmath>

#include "platform/numbers.h"

namespace kb {

bool ParseInt16(const QString& s, int* out) {
  int v = 0;
  if (!ToInt(s, &v) || v < -32768 || v > 32767) return false;
  *out = v;
  return true;
}

bool ParseWholeInt16(const QString& s, int* out) {
  const QString t = s.trimmed();
  qsizetype i = t.startsWith(u'-') || t.startsWith(u'+') ? 1 : 0;
  if (i == t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    // The cap is 32768, one past the largest positive value, so that "-32768" can pass here; the
    // range check after the sign turns "+32768" away.
    if (v > 32768) return false;  // stops the sum long before it could overflow
  }
  if (t.startsWith(u'-')) v = -v;
  if (v < -32768 || v > 32767) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ParseInt32(const QString& s, int* out) { return ToInt(s, out); }

bool ParseFlag(const QString& s, bool* out) {
  const QString t = s.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
    *out = true;
    return true;
  }
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
    *out = false;
    return true;
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  // A text that reads as infinity or not-a-number is refused rather than counted as true.
  if (!ok || !std::isfinite(v)) return false;
  *out = v != 0.0;
  return true;
}

QStringList SplitParts(const QString& s, QChar sep) {
  // QString::split would give one empty part for an empty text, so this case returns none; ","
  // still gives two empty parts.
  if (s.isEmpty()) return {};
  return s.split(sep, Qt::KeepEmptyParts);
}

}  // namespace kb
