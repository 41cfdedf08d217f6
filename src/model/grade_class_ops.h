#pragma once
// Grades and classes: find-or-add, renames, short names and deletes. Classes are
// the one entity other records refer to by index, so deleting one renumbers.
#include <QString>

#include "model/document.h"

namespace kb {

// Finds or adds a grade (trimmed, "级" appended when missing) and adds its root
// node. Returns its index; -1 for a name that is blank or holds "|" or ",".
int AddLj(Document& d, const QString& name);

// Finds or adds class name (trimmed, "班" appended when missing) in grade lj,
// with empty cells carrying the school presets, and adds its node. Returns its
// index; -1 when the grade is missing or a name is blank or holds "|" or ",".
int AddBan(Document& d, const QString& lj, const QString& name);

// Deletes class ban (a valid index): later classes move down, teacher slots
// follow (merged-lesson slots untouched), its key leaves every merged lesson and
// its node leaves the tree. The only class is emptied instead. Returns 0.
int DelBan(Document& d, int ban);

}  // namespace kb
