#include "engine/move_history.h"

#include "model/document.h"

namespace kb {

void TrRecClass::Clear() {}

}  // namespace kb
