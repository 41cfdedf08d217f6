#include "sheet/text_escapes.h"

#include <algorithm>

namespace kb::sheet {

namespace {
int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// "_x" and exactly four hex digits at s[i], with a character after them; no
// sign, blank or "0x" that a number parser would take.
bool HexDigitsAt(const QString& s, qsizetype i, char16_t* code) {
  if (i < 0 || i + 6 >= s.size() || s[i] != u'_' || s[i + 1] != u'x') return false;
  int value = 0;
  for (qsizetype k = i + 2; k < i + 6; ++k) {
    const int h = HexValue(s[k]);
    if (h < 0) return false;
    value = value * 16 + h;
  }
  *code = static_cast<char16_t>(value);
  return true;
}

// Whether the writer escapes the "_" at s[i]: a literal escape, or "_xHHHH"
// before a control character, which the library writes as "_x0001_" and
// whose leading "_" would close this one. An escaped "_" reads back as "_"
// whatever follows it, so a control character the library leaves as it is
// costs six characters and nothing else.
bool WrittenEscaped(const QString& s, qsizetype i) {
  char16_t code = 0;
  return HexDigitsAt(s, i, &code) && (s[i + 6] == u'_' || s[i + 6].unicode() < 0x20);
}

}  // namespace

bool EscapeAt(const QString& s, qsizetype i, char16_t* code) {
  return HexDigitsAt(s, i, code) && s[i + 6] == u'_';
}

qsizetype EscapedLength(const QString& s) {
  qsizetype n = s.size();
  for (qsizetype i = s.indexOf(QStringLiteral("_x")); i >= 0; i = s.indexOf(QStringLiteral("_x"), i + 1))
    if (WrittenEscaped(s, i)) n += 6;
  return n;
}

QString EscapeLiteralEscapes(const QString& s, qsizetype maxChars) {
  static const QString kUnderscore = QStringLiteral("_x005F");  // and the "_" that follows it
  QString out;
  out.reserve(std::min(s.size(), maxChars));
  for (qsizetype i = 0; i < s.size() && i < maxChars; ++i) {
    const bool escape = WrittenEscaped(s, i);
    if (out.size() + (escape ? kUnderscore.size() : 0) + 1 > maxChars) break;
    if (escape) out += kUnderscore;
    out += s[i];
  }
  if (!out.isEmpty() && out.back().isHighSurrogate()) out.chop(1);
  return out;
}

}  // namespace kb::sheet
