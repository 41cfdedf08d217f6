#pragma once
#include "model/document.h"

namespace kb {

// Resets the document to the empty document: name lists, one empty record in
// every entity list, the five shape settings, a cleared history that records,
// then the tree rebuild. Lesson kinds, presets, options, limits and the
// installation settings are left as they were.
void InitData(Document& d);

}  // namespace kb
