#pragma once
// The wizard's daily schedule (second page): the kind of every period and the
// weekday cells that hold lessons. The page's buttons only draw this state.
#include <QString>

#include "settings/wizard_state.h"

namespace kb {

// The second page afresh: "早自习" for the first period, "晚自习" for the
// last, "正课" between; Monday to Friday hold lessons in every period.
void InitZxStep(WizardState& s);

// The caption of period i's kind button: i + 1, a space and its kind.
QString KindCaption(const WizardState& s, int period);

// The next kind of a click: "正课" -> "早自习" -> "晚自习" -> "正课"; any
// other word becomes "正课".
QString NextKind(const QString& kind);
void CycleKind(WizardState& s, int period);

// Cell d + 7 * i holds lessons.
bool HasLesson(const WizardState& s, int cell);
// A click on a cell: lessons there become none and none become lessons.
void ToggleCell(WizardState& s, int cell);
// A click on weekday d's header: when its first period holds lessons the whole
// column becomes empty, otherwise every period of it gets lessons.
void ToggleDay(WizardState& s, int day);

// The second page's check: HasZzx and HasWzx from the kinds of the periods.
void SetKindFlags(WizardState& s);

}  // namespace kb
