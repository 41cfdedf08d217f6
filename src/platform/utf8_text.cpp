#include "platform/utf8_text.h"

#include <QStringDecoder>

namespace kb {

QString Utf8Text(QByteArrayView bytes, bool* valid) {
  // Stateless: an incomplete sequence at the end is malformed, not held back
  // for more bytes.
  QStringDecoder decode(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString text = decode(bytes);
  if (valid) *valid = !decode.hasError();
  return text;
}

}  // namespace kb
