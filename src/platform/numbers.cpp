/*
 * Converts numbers to and from text: half-even rounding, integer-first printing, a lenient
 * leading-number parse, and a strict whole-text integer parse.
 */
#include "platform/numbers.h"

#include <cmath>
#include <charconv>

namespace kb {

int CInt(double v) {
  return static_cast<int>(std::nearbyint(v));  // default rounding mode is to-nearest-even
}

int CIntSingle(float v) {
  return static_cast<int>(std::nearbyintf(v));
}

QString NumStr(double v) {
  // Whole values under 1e15 print without a fraction: 3.0 gives "3", and -2.0 gives "-2".
  if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
  // As "%.15g" prints in the C locale, whatever locale the process is in.
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
  return QString::fromLatin1(buf, end - buf);
}

double Val(const QString& s) {
  int i = 0;
  const int n = static_cast<int>(s.size());
  while (i < n && (s[i] == u' ' || s[i] == u'\t')) ++i;
  QString num;
  if (i < n && (s[i] == u'-' || s[i] == u'+')) num += s[i++];
  bool dot = false;
  while (i < n) {
    const QChar c = s[i];
    if (c.unicode() >= u'0' && c.unicode() <= u'9') {
      num += c;
    } else if (c == u'.' && !dot) {
      dot = true;
      // With no digits, as in "-" or "abc", num does not parse, and the result is 0.
      num += c;
    } else {
      break;
    }
    ++i;
  }
  bool ok = false;
  const double v = num.toDouble(&ok);
  return ok ? v : 0.0;
}

bool ToInt(const QString& s, int* out) {
  const QString t = s.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  const long long i = t.toLongLong(&ok);
  if (ok) {
    // An integer text outside 32 bits is refused rather than wrapped.
    if (i < INT32_MIN || i > INT32_MAX) return false;
    *out = static_cast<int>(i);
    return true;
  }
  // A fractional text rounds half to even: "2.5" gives 2 and "3.5" gives 4.
  const double d = t.toDouble(&ok);
  if (!ok || !std::isfinite(d) || d < INT32_MIN || d > INT32_MAX) return false;
  *out = CInt(d);
  return true;
}

}  // namespace kb
