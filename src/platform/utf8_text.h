#pragma once
// Stored texts turned back into QString. QString::fromUtf8 and a default
// QStringDecoder take a leading U+FEFF for a byte-order mark and drop it; in a
// stored value it is a character of the text (a name copied from a file can
// begin with one), and a text must read back as it was written.
#include <QByteArrayView>
#include <QString>

namespace kb {

// bytes as UTF-8, every character kept, a leading U+FEFF too. A malformed
// sequence becomes U+FFFD as QString::fromUtf8 makes it; *valid (optional)
// says whether there was none.
QString Utf8Text(QByteArrayView bytes, bool* valid = nullptr);

}  // namespace kb
