#pragma once
// Ordering each day of a class by its subject order.
#include "model/document.h"

namespace kb {

// Moves, on every weekday, a subject earlier in the class's subject list to an
// earlier period wherever the whole weekly cells exchange cleanly; empty cells
// and unknown subjects count as last. Only cells preset "自动" take part. Does
// nothing when the scheduling option to ignore the subject order is on.
void SortBanKb(Document& d, int ban);

}  // namespace kb
