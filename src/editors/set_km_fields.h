#pragma once
// The subject dialog's texts without its window: the choices of a count box,
// the fields it shows, the checks of 确定 and the text it hands back.
#include <QString>
#include <QStringList>

#include "model/document.h"

namespace kb {

// The values a count box lists: 0, W, 2W, ... up to the last multiple of W not above 100.
QStringList CountChoices(int weekNum);

// The fields of a subject text as the dialog shows them: an empty text counts
// as the blank one; at least K + 8 fields.
QStringList KmsetFields(const Document& d, const QString& theSet);

// The key of the class named by field [0], "" when it names none.
QString KmsetClassKey(const Document& d, const QStringList& fields);

struct KmInput {
  QString subject;  // trimmed
  QString teacher;
  QString room;
  QString ts;
  QStringList counts;  // one per lesson kind
};

// The message that refuses the input, "" when it is fine: a subject the class
// subjects cannot take ("自动", "|", ","), a "," or "|" in teacher, room or
// requirement text that would shift the later fields, a character the saved
// document cannot carry in any of the four, or a count that is not empty and
// not a whole number 0 to 32767.
QString CheckKmInput(const KmInput& in);

// The message that refuses the teacher of a class subject (already trimmed of
// spaces): one no teacher of the document has, which the runs would place with
// no clash check. "" when it is empty (no teacher) or names a teacher.
QString CheckKmTeacher(const Document& d, const QString& teacher);

// The text 确定 hands back: an empty field [0], km, then the boxes in order.
QString BuildKmset(const KmInput& in, int km);

}  // namespace kb
