/*
 * Turns code page 936 bytes into a QString by walking the bytes itself: each byte below 128 passes
 * through unchanged, and each other byte is converted together with the next one by iconv from GBK
 * to UTF-16LE. One descriptor is opened per call, shared by every pair, and closed at the end.
 */
#include "files/double_byte_text.h"

#include <iconv.h>

namespace kb {

namespace {
// One double-byte character, or U+FFFD.
QChar Pair(iconv_t cd, char lead, char trail) {
  // If iconv_open failed, every double-byte pair becomes U+FFFD while bytes below 128 still pass
  // through.
  if (cd == reinterpret_cast<iconv_t>(-1)) return QChar::ReplacementCharacter;
  // Resets the descriptor's state, so a pair that failed earlier cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {lead, trail};
  char out[4] = {};
  char* pin = in;
  char* pout = out;
  size_t inLeft = 2, outLeft = sizeof out;
  // Two output bytes left means exactly one UTF-16 unit was written; a pair that yields nothing,
  // or a surrogate pair, gives U+FFFD.
  if (iconv(cd, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1) || outLeft != 2)
    return QChar::ReplacementCharacter;
  return QChar(static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8)));
}
}  // namespace

QString bytes2BSTR(const QByteArray& bytes) {
  const iconv_t cd = iconv_open("UTF-16LE", "GBK");
  QString out;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 128) {
      out += QChar(b);
    } else if (i + 1 < bytes.size()) {
      out += Pair(cd, bytes[i], bytes[i + 1]);
      // The trail byte is consumed with its lead, even when the pair failed.
      ++i;
    } else {
      out += QChar::ReplacementCharacter;
    }
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return out;
}

}  // namespace kb
