#pragma once
// Grades and classes: find-or-add, renames, short names and deletes. Classes are
// the one entity other records refer to by index, so deleting one renumbers.
#include <QString>

#include "model/document.h"

namespace kb {

// Deletes class ban (a valid index): later classes move down, teacher slots
// follow (merged-lesson slots untouched), its key leaves every merged lesson and
// its node leaves the tree. The only class is emptied instead. Returns 0.
int DelBan(Document& d, int ban);

}  // namespace kb
