/*
 * Decides whether a text can be carried by the XML the document is stored in, and turns a refusal
 * into the message a box shows or an import reports. UncarriedRefusal builds on XmlCanCarry, and
 * TellUncarried shows that refusal through a Prompt.
 */
#include "model/storable_text.h"

#include "model/seams.h"

namespace kb {

bool XmlCanCarry(const QString& s) {
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i].unicode();
    if (c < 0x20) {
      if (c != u'\t' && c != u'\n' && c != u'\r') return false;
    } else if (c == 0xFFFE || c == 0xFFFF) {
      return false;
    } else if (QChar::isHighSurrogate(c)) {
      // A high surrogate must be followed by a low one, and the pair is stepped over together; a
      // low surrogate met on its own is therefore unpaired.
      if (i + 1 >= n || !QChar::isLowSurrogate(s[i + 1].unicode())) return false;
      ++i;
    } else if (QChar::isLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}

QString UncarriedRefusal(const QString& text, const QString& field) {
  return XmlCanCarry(text) ? QString() : field + QStringLiteral("中有不能保存的字符！");
}

bool TellUncarried(Prompt& prompt, const QString& text, const QString& field) {
  const QString refused = UncarriedRefusal(text, field);
  if (refused.isEmpty()) return false;
  prompt.Message(refused);
  return true;
}

QString MsgCannotCarry(const QString& cell) { return cell + QStringLiteral("：文字中有不能保存的字符，不能读入。"); }

}  // namespace kb
