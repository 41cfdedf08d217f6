#pragma once
// Which changes of one undo or redo step may not put their lesson back:
// putting every lesson back would leave a class subject's lessons of a kind
// further past its count than the step left them when it was recorded, as
// after lessons left the class unrecorded and others took their place, or
// after the count was lowered.
#include <vector>

#include "model/document.h"
#include "model/move_history.h"

namespace kb {

// items: the step's items in the order they are put back, each to its
// after-side when redo, else its before-side. Per item, true when it must
// leave its cell empty: the last change to a cell that would raise its
// subject's count of lessons of the slot's kind past what the subject asks
// for now, or past what the recorded step left when that was more (unless the
// count was lowered since or is unknown), or past what stands, when more
// stand already. Of such lessons, the ones put back last stay out. A step
// that only moves lessons keeps every one.
std::vector<bool> BarredByCount(const Document& d, const std::vector<const RecItem*>& items, bool redo);

}  // namespace kb
