#pragma once
// The teacher day limits, the scheduling options and the print options of the
// system settings dialog: loading them into the pages and writing them back.
#include <QString>

#include "model/document.h"
#include "settings/settings_state.h"

namespace kb {

// The print options of a document that never set them: the subject only.
inline QString DefaultPrintOptStr() { return QStringLiteral("100100100100"); }

// The four limits as decimal text, the six option ticks, and the print boxes
// from PrintOptStr (written into the document at once when empty). A position
// missing from a short text, or holding anything but "1", reads unticked.
void LoadOptions(Document& d, SystemSetState& s);

// Apply step 4: every limit box must hold a whole number 0..32767; otherwise
// the message says so and none of the four is written. Returns whether written.
bool ApplyTeacherLimits(Document& d, const SystemSetState& s);

// Apply step 5: Options 0..5 and OptionStr ("1"/"0" joined by "|").
void ApplyOptions(Document& d, const SystemSetState& s);

// Apply step 6: PrintOptStr, always twelve characters.
void ApplyPrintOptions(Document& d, const SystemSetState& s);

}  // namespace kb
