/*
 * Shortens an over-long text to its start and end around an ellipsis.
 */
#include "platform/bounded_text.h"

namespace kb {

QString BoundedText(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return text;
  const qsizetype room = limit > 1 ? limit - 1 : 0;
  // For limit 10: room 9, head 6, tail 3, so 6 + 1 + 3 = 10 characters.
  qsizetype head = room - room / 3;
  qsizetype tail = room - head;
  if (head > 0 && text.at(head - 1).isHighSurrogate()) --head;
  if (tail > 0 && text.at(text.size() - tail).isLowSurrogate()) --tail;
  return text.left(head) + QChar(0x2026) + text.right(tail);
}

}  // namespace kb
