#pragma once
#include <QString>

#include "model/document.h"

namespace kb {

// Draws how the regular lessons of one week of subject km of class ban spread
// over the class's school days: the per-day counts (each greater than 0, summing
// to the weekly count) joined by "|", in a random order drawn from d.random().
// Stores the result in the entry's DayStr and returns it; with no regular
// lessons DayStr becomes "0" and the result is empty.
QString MakeKmDayStr(Document& d, int ban, int km);

}  // namespace kb
