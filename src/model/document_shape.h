#pragma once
// The shape every document must have once read, imported or opened: its counts
// in range and every list sized to them.
#include <QString>

#include "model/document.h"

namespace kb {

// Brings every list that the rest of the program indexes by slot, weekly cell or
// lesson kind to the size the shape asks for, after a read that took the
// document's counts as given: YsKb and KbXZ, each class's cells (every cell
// naming its own class) and subjects (at least one, a count per lesson kind),
// each teacher's slots (new ones free) and merged-lesson flags, each merged
// lesson's cells, and the two fixed name lists. Longer lists are cut.
void CompleteToShape(Document& d);

// The shape every opened document must have, on the values it will hold after
// the read: 日课时 1..30, 周数 1..4, 上课天数 0..7, 开始星期 0..6, at least
// one lesson kind. False with *detail naming the value out of range.
bool CheckShapeValues(int dayKs, int weekNum, int weekDays, int startWeekDay, bool haveKinds, QString* detail);

// d has the shape a stored document must have: CheckShapeValues on its own
// values, and every list at the size CompleteToShape gives it. False with
// *detail naming the first value or list that departs.
bool FitsShape(const Document& d, QString* detail);

}  // namespace kb
