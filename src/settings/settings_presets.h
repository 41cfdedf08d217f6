#pragma once
// The preset buffer of the system settings dialog and the click rules of its
// preset grid. The buffer is always read through the cycle it was built for
// (SystemSetState::YsWeeks), whatever WeekNum the document holds meanwhile.
#include <QString>
#include <QStringList>

#include "model/document.h"
#include "settings/settings_state.h"

namespace kb {

// Builds the buffer for the document's cycle: WeekNum x 210 entries, entry s
// taking YsKb entry s; the rest (periods past DayKs) empty.
void BuildYsBuf(const Document& d, SystemSetState& s);

// Subject `name` was deleted elsewhere, its presets in the document became
// "自动": entries loaded with it follow; one the user chose since keeps it.
void FollowYsRemoved(SystemSetState& s, const QString& name);
// A subject the user chose since the load that the document no longer has;
// "" when none.
QString GoneYsChoice(const Document& d, const SystemSetState& s);

// The entry of week `week` of weekly cell `cell`; "" outside the buffer.
QString YsBufAt(const SystemSetState& s, int cell, int week);

// The caption of cell button `cell`: the entry of week 0.
inline QString YsCaption(const SystemSetState& s, int cell) { return YsBufAt(s, cell, 0); }

// Stores `caption` into every week of weekly cell `cell`.
void SaveYsCell(SystemSetState& s, int cell, const QString& caption);

// The grid has been built for the current rows: the cell buttons of those
// rows now exist.
void NoteYsGridBuilt(SystemSetState& s);

// The left-click cycle: the subjects of Gp in list order, then "" (no lesson),
// then "自动", then back to the first subject. A caption outside the cycle
// steps to its first value.
QStringList YsCycle(const Document& d);
QString NextYsCaption(const Document& d, const QString& caption);
// Any other button: "" becomes "自动", anything else "".
QString ToggleYsCaption(const QString& caption);

// A click on cell button `cell` (left: the cycle; otherwise the toggle).
void ClickYsCell(const Document& d, SystemSetState& s, int cell, bool left);
// A click on row heading `row`: its Sunday cell toggles and the whole row takes it.
void ClickYsRowHeading(SystemSetState& s, int row);
// A click on column heading `weekday`: its first-period cell toggles and every
// created cell of the column takes it, those of removed rows included.
void ClickYsColumnHeading(SystemSetState& s, int weekday);

// Apply step 3: resizes YsKb and KbXZ to the document's slots, copies the
// buffer into YsKb and computes StartWeekDay and WeekDays from it (left as they
// are when no cell holds a lesson).
void ApplyPresets(Document& d, const SystemSetState& s);

}  // namespace kb
