#include "model/typed_name.h"

#include "platform/trim.h"

namespace kb {

QString SeparatorInNameMessage() { return QStringLiteral("名字中不能有“,”或“|”！"); }

bool NameHasSeparator(const QString& text, bool several) {
  return text.contains(u',') || (!several && text.contains(u'|'));
}

QString AskTypedName(Prompt& prompt, const AskTextFn& ask, const QString& question, const QString& text,
                     bool several) {
  QString offered = text;
  for (;;) {
    const QString answer = TrimSpaces(ask(question, offered));
    if (answer.isEmpty() || !NameHasSeparator(answer, several)) return answer;
    prompt.Message(SeparatorInNameMessage());
    offered = answer;
  }
}

}  // namespace kb
