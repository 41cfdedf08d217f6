#pragma once
#include "model/document.h"

namespace kb {

// Fills entries 1..40 of MaxDay, MaxAm, MaxPm, MaxLt and MaxJg with their
// defaults for the document's number of school days (entry 0 keeps its value).
// Does nothing while WeekDays is below 1.
void SetDefMax(Document& d);

}  // namespace kb
