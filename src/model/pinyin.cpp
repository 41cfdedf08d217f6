#include "model/pinyin.h"

#include "platform/cp936.h"

namespace kb {

namespace {
// The GB2312 level-1 characters are ordered by pinyin, so the first code of each
// initial bounds a range. There is no range for i, u or v.
struct PyRange {
  int from, to;
  char letter;
};
constexpr PyRange kRanges[] = {
    {0xB0A1, 0xB0C4, 'a'}, {0xB0C5, 0xB2C0, 'b'}, {0xB2C1, 0xB4ED, 'c'}, {0xB4EE, 0xB6E9, 'd'},
    {0xB6EA, 0xB7A1, 'e'}, {0xB7A2, 0xB8C0, 'f'}, {0xB8C1, 0xB9FD, 'g'}, {0xB9FE, 0xBBF6, 'h'},
    {0xBBF7, 0xBFA5, 'j'}, {0xBFA6, 0xC0AB, 'k'}, {0xC0AC, 0xC2E7, 'l'}, {0xC2E8, 0xC4C2, 'm'},
    {0xC4C3, 0xC5B5, 'n'}, {0xC5B6, 0xC5BD, 'o'}, {0xC5BE, 0xC6D9, 'p'}, {0xC6DA, 0xC8BA, 'q'},
    {0xC8BB, 0xC8F5, 'r'}, {0xC8F6, 0xCBF9, 's'}, {0xCBFA, 0xCDD9, 't'}, {0xCDDA, 0xCEF3, 'w'},
    {0xCEF4, 0xD1B8, 'x'}, {0xD1B9, 0xD4D0, 'y'}, {0xD4D1, 0xF351, 'z'},
};
}  // namespace

QChar GetPyChar(QChar ch) {
  const int code = Cp936Code(ch);
  if (code < 0x100) return ch;  // single byte, or no code at all
  for (const PyRange& r : kRanges)
    if (code >= r.from && code <= r.to) return QChar::fromLatin1(r.letter);
  return ch;
}

QString GetPyStr(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) out += GetPyChar(c);
  return out;
}

}  // namespace kb
