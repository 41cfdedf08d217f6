#pragma once
#include "model/document.h"

namespace kb {

// Fills the empty document (right after InitData) with the new-timetable
// template: seven periods in a two-week cycle, Monday to Friday left to
// scheduling, one classroom, four teachers, one grade with two classes taking
// four subjects each, every cell empty.
void NewDemoKb(Document& d);

}  // namespace kb
