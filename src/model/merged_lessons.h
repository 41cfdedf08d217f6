#pragma once
#include "model/document.h"

namespace kb {

// Re-applies every merged lesson: empties the cells merged lessons held (their
// own preset becomes "自动"), frees the teachers' merged slots, then writes each
// merged lesson with a subject into the cells and teacher slots it names. A
// lesson it writes over is cleared first, and so is a lesson elsewhere of a
// teacher it takes, so no teacher is left marked in a cell it no longer teaches.
void ReSetHb(Document& d);

}  // namespace kb
