#pragma once
// Text from bytes of the double-byte code page (936).
#include <QByteArray>
#include <QString>

namespace kb {

// The text that bytes encode in code page 936: a byte below 128 is a character
// of its own, a byte of 128 or more forms one character with the byte after it.
// A pair the page does not define, or a lead byte with nothing after it, gives
// U+FFFD. Kept for the window's interface; nothing in the program calls it.
QString bytes2BSTR(const QByteArray& bytes);

}  // namespace kb
