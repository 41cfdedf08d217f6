#pragma once
// The settings of one class subject as a ","-joined text (the subject dialog's
// TheSet): class, entry, subject, teacher, room, requirement, then the lessons
// per cycle of every lesson kind. No field may hold a comma.
#include <QString>

#include "model/document.h"

namespace kb {

// The blank text of a new entry: K + 7 commas (K = last lesson-kind index).
QString BlankKmset(const Document& d);

// The text of entry kmX of class banX; the blank text when kmX is negative or
// either index names nothing.
QString KmsetToStr(const Document& d, int banX, int kmX);

// Writes a text into entry kmX of class banX (kmX -1: the entry of the text's
// subject, added when the class lacks it): the teacher through ChangeBanKmTea
// (its lessons are placed again even when it is unchanged), then room,
// requirement and counts; a count that is not a whole number reads as 0. The
// subject name of an entry is never changed. Returns the entry written; 0, with
// nothing written, for a blank subject, a class or entry out of range, a
// subject the class cannot take ("自动", "|" or ","), or a new subject of the
// class of no grade.
int StrtoKmset(Document& d, int banX, int kmX, const QString& strX);

}  // namespace kb
