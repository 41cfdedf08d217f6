#pragma once
// Which changes of one undo or redo step may not put their lesson back: the
// class subject's count of that kind of lesson was lowered after the step was
// recorded, and putting every lesson back would pass it.
#include <vector>

#include "model/document.h"
#include "model/move_history.h"

namespace kb {

// items: the step's items in the order they are put back, each to its
// after-side when redo, else its before-side. Per item, true when it must
// leave its cell empty: the last change to a cell that would raise its
// subject's count of lessons of the slot's kind past what the subject asks
// for now (or past what stands, when more stand already), where the subject
// asked for more when the item was recorded. Of such lessons, the ones put
// back last stay out. A step that only moves lessons keeps every one.
std::vector<bool> BarredByCount(const Document& d, const std::vector<const RecItem*>& items, bool redo);

}  // namespace kb
