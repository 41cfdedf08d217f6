/*
 * Checks names typed into a box for separators and uncarried characters, asking again with the
 * refused text until the answer is accepted or empty.
 */
#include "model/typed_name.h"

#include "model/storable_text.h"
#include "platform/trim.h"

namespace kb {

QString SeparatorInNameMessage() { return QStringLiteral("名字中不能有“,”或“|”！"); }

bool NameHasSeparator(const QString& text, bool several) {
  return text.contains(u',') || (!several && text.contains(u'|'));
}

QString NameRefusal(const QString& text, bool several) {
  return NameHasSeparator(text, several) ? SeparatorInNameMessage() : UncarriedRefusal(text, QStringLiteral("名字"));
}

QString AskTypedName(Prompt& prompt, const AskTextFn& ask, const QString& question, const QString& text,
                     bool several) {
  QString offered = text;
  for (;;) {
    const QString answer = TrimSpaces(ask(question, offered));
    // An empty answer, which includes a cancelled box, skips the check and is returned as is.
    const QString refused = answer.isEmpty() ? QString() : NameRefusal(answer, several);
    if (refused.isEmpty()) return answer;
    prompt.Message(refused);
    // The refused answer becomes the box's default text on the next round.
    offered = answer;
  }
}

}  // namespace kb
