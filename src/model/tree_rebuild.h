#pragma once
#include "model/document.h"

namespace kb {

// Deletes the classes whose grade is missing, from the last class down (a class
// with an empty grade name stays while the grade list is empty). Returns how
// many were removed.
int PurgeOrphanClasses(Document& d);

// The document side of the tree rebuild: purge orphan classes, then let the
// observer rebuild the tree from the tables.
void WriteTreeview1(Document& d);

}  // namespace kb
