#pragma once
// The shape of the timetable: periods, lesson kinds, periods per day and weeks
// per cycle. Each change keeps every per-slot array and per-kind count in step.
#include <QString>

#include "model/document.h"

namespace kb {

// Writes a period into the first period with an empty name, or a new one at the
// end. DayKs is left to the caller. Always 0.
int AddKs(Document& d, QString name, bool lt, int type, int xz);

// Sets the lesson kinds from a ","-joined text (trimmed; ignored unless it
// begins with "正课"): per-kind counts follow, slot and period kinds past the
// new last kind become 0.
void SetKeXZStr(Document& d, QString text);

// Changes the weeks per cycle (1..4) after the user agreed through d.prompt():
// counts are rescaled, every timetable emptied, the weekly presets and kinds
// copied into every week, merged lessons re-applied and the history cleared.
// The same value, a value outside 1..4 or a declined question change nothing.
void SetWeekNum(Document& d, int n);

// Changes the periods per day (ignored below 2), keeping the lessons of the
// periods that remain; the merged lessons' weekly flags are cut and extended
// with the cells (added periods hold none). YsKb and KbXZ are left for the
// caller to resize. A real change clears the history.
void SetDayKs(Document& d, int n);

}  // namespace kb
