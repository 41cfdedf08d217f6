#pragma once
#include "model/document.h"

namespace kb {

// Brings every list that the rest of the program indexes by slot, weekly cell or
// lesson kind to the size the shape asks for, after a read that took the
// document's counts as given: YsKb and KbXZ, each class's cells (every cell
// naming its own class) and subjects (at least one, a count per lesson kind),
// each teacher's slots (new ones free) and merged-lesson flags, each merged
// lesson's cells, and the two fixed name lists. Longer lists are cut.
void CompleteToShape(Document& d);

}  // namespace kb
