#pragma once
// Pinyin initials of names, for type-ahead search in lists and the tree.
#include <QChar>
#include <QString>

namespace kb {

// The first letter of the pinyin of a GB2312 character by its code-page 936
// code; any other character (letters, digits, punctuation, characters without
// a code) comes back unchanged.
QChar GetPyChar(QChar ch);

// GetPyChar of every character: the result has the length of the text.
QString GetPyStr(const QString& text);

}  // namespace kb
