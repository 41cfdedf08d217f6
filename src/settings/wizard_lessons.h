#pragma once
// The wizard's lessons per subject (third page): what one class can hold, the
// counts and rooms of every grade's subjects, and the lines that compare them.
#include <QString>
#include <QStringList>

#include "settings/wizard_state.h"

namespace kb {

// The second page's check done: XzKsSum from the cells holding lessons, each
// counting the weeks number as typed; the first grade is shown.
void InitKsStep(WizardState& s);

// " ", the weeks number, "周总课时：", then "正课30节 " and so on for every
// kind one class can hold.
QString CapacityLine(const WizardState& s);

// "已安排课时：", then the shown grade's sum of each kind ("正课3节 ") for
// every kind one class can hold.
QString SumLjKs(const WizardState& s);

// Shows the grade of that name: CurLj becomes its index, which is returned;
// -1 and CurLj unchanged when there is none.
int ShowGrade(WizardState& s, const QString& name);

// The room choices of a row: "本班", then every special room (one empty line
// when there is none).
QStringList RoomChoices(const WizardState& s);
// What row k of the shown grade's room box shows: its room, "本班" when none.
QString RoomShown(const WizardState& s, int row);
// A room chosen for row k of the shown grade, stored as chosen ("本班" too).
void StoreRoom(WizardState& s, int row, const QString& room);

// A count box of row k of the shown grade changed to `text`: a whole number
// is stored as the lessons of that kind; any other text (an empty box too)
// keeps the stored count. Returns whether it stored.
bool StoreCount(WizardState& s, int row, int kind, const QString& text);
// The stored count of row k of the shown grade.
int StoredCount(const WizardState& s, int row, int kind);

}  // namespace kb
