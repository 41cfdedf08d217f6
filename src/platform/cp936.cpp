/*
 * Looks up a character's code page 936 code through one shared iconv converter, UTF-16LE to GBK.
 * Each call resets the converter and converts a single character under a lock.
 */
#include "platform/cp936.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace kb {

namespace {

// One converter for the whole process; iconv_t is not thread-safe, hence the lock.
struct Converter {
  // iconv_open returns (iconv_t)-1 on failure; that value marks a converter that cannot be used.
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  std::mutex m;
  Converter() { cd = iconv_open("GBK", "UTF-16LE"); }
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

Converter& conv() {
  static Converter c;
  return c;
}

}  // namespace

int Cp936Code(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return u;
  Converter& cv = conv();
  if (cv.cd == reinterpret_cast<iconv_t>(-1)) return 0;
  std::lock_guard<std::mutex> lock(cv.m);
  // Resets the shift state so nothing is left over from the previous character.
  iconv(cv.cd, nullptr, nullptr, nullptr, nullptr);
  // The two bytes are laid out low byte first, as UTF-16LE expects.
  char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
  char out[8] = {};
  char* pin = in;
  char* pout = out;
  size_t inLeft = 2, outLeft = sizeof out;
  if (iconv(cv.cd, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1)) return 0;
  const size_t n = sizeof out - outLeft;
  // One output byte is a single-byte code; two bytes combine as lead * 256 + trail.
  if (n == 1) return static_cast<unsigned char>(out[0]);
  if (n == 2) return static_cast<unsigned char>(out[0]) * 256 + static_cast<unsigned char>(out[1]);
  return 0;
}

int Cp936Signed(QChar c) {
  const int v = Cp936Code(c);
  // For example, 0xB0A1 (45217) becomes 45217 - 65536 = -20319.
  return v >= 0x8000 ? v - 0x10000 : v;
}

}  // namespace kb
