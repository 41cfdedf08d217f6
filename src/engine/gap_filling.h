#pragma once
// Gap filling of the whole-school run: one empty cell receives a subject,
// directly or by moving the empty cell through a chain of clean exchanges.
#include "model/document.h"

namespace kb {

// Places subject km in empty weekly cell njs of class ban: directly when the
// placement check allows it, otherwise by a depth-first search of clean
// exchanges that carries the empty cell to a cell where km may stand; a dead
// end undoes its exchanges. 0 when placed, 1 otherwise (also for a cell
// holding a lesson in any week, or when fewer lessons of km are left than the
// cell has weeks). fx is accepted for the callers' sake: the direct placement
// is always checked and made as a new automatic lesson.
int FillKeBySwap(Document& d, int ban, int njs, int km, int fx);

}  // namespace kb
