#pragma once
#include <QChar>
#include <QString>

namespace kb {

// The code of a character in code page 936: lead byte * 256 + trail byte for a
// double-byte character, the byte itself for ASCII, 0 when the page has no code
// for it. The original read these as signed 16-bit values; callers that compare
// against negative ranges use Cp936Signed.
int Cp936Code(QChar c);
int Cp936Signed(QChar c);

}  // namespace kb
