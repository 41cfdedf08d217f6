#pragma once
// The automatic run of one class.
#include "model/document.h"

namespace kb {

// Schedules class ban: places the subjects its presets fix, within their counts
// and where the placement check allows (no teacher is taken from another class),
// fills free cells first-fit in six passes, makes room for subjects still
// missing by chain exchanges, and orders each day. Asks nothing, reports
// nothing. Always 0.
int AutoBanKb(Document& d, int ban);

}  // namespace kb
