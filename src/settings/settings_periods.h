#pragma once
// The period list of the system settings dialog: its rows from the document,
// 增加, 减少, the row text the period row dialog edits and the rule that keeps
// the mornings above the afternoons, and the periods step of the apply.
#include <QString>

#include "model/document.h"
#include "settings/settings_state.h"

namespace kb {

// One row per period of the document.
void LoadPeriodRows(const Document& d, SystemSetState& s);

// 增加: a row "第n节" at the end with the former last row's half of the day and
// flag ("上午课" and "True" on an empty list). At kMaxPeriods rows it adds
// nothing, says so through d.prompt() and returns false.
bool AddPeriodRow(Document& d, SystemSetState& s);

// 减少: removes the last row; nothing on an empty list.
void RemovePeriodRow(SystemSetState& s);

// The row text handed to the period row dialog for row `row` (0-based): its
// number from 1, name, flag, half of the day, start and end, joined by "|".
QString PeriodRowText(const SystemSetState& s, int row);

// Writes the dialog's returned text back into row `row` (fields 1..5) and
// applies the half-of-day rule from it: a morning row makes every row above it
// morning, an afternoon row every row below it afternoon. Runs also after a
// cancelled dialog, which returns the text it was given.
void SetPeriodRowText(SystemSetState& s, int row, const QString& text);

// Apply step 2: the rows become the periods (name, half of the day, flag);
// fewer than two rows are refused with a message and change nothing. A double
// lesson whose periods no longer share a flag becomes two single lessons.
void ApplyPeriods(Document& d, const SystemSetState& s);

}  // namespace kb
