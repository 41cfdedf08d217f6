#pragma once
// The chain exchange: an exchange of two cells of one class that first frees
// the teachers who would otherwise teach two classes at once, by exchanging
// lessons in their other classes, recursively. Each cell takes part in at most
// eight steps of one chain (the visit table SwapVisit).
#include "model/document.h"

namespace kb {

// Cells that have taken part in this many steps take part in no further one.
constexpr int kMaxSwapVisits = 8;

// Starts a top-level chain exchange: the visit table becomes exactly the two
// cells (ban, njs1) and (ban, njs2), unvisited.
void SetSwapVisit(Document& d, int ban, int njs1, int njs2);

// Exchanges cells njs1 and njs2 of class ban, freeing teachers first where
// needed; allWeeks handles every week of the two weekly cells, otherwise only
// the week of the given slots. 0 when the cells were exchanged, 1 when the
// chain failed; exchanges made on the way are kept either way.
int SwapKeChain(Document& d, int ban, int njs1, int njs2, bool allWeeks, int level);

}  // namespace kb
