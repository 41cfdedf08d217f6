#pragma once
// Tooltips carry names from the document: shown as plain text, never as markup.
#include <QString>

namespace kb {

inline QString PlainTip(const QString& text) {
  if (text.isEmpty()) return text;
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace kb
