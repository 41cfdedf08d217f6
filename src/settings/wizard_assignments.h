#pragma once
// The wizard's teaching assignments (fourth page): which teacher teaches which
// subject in which class, each assignment the text "subject class".
#include <QString>
#include <QStringList>

#include "settings/wizard_state.h"

namespace kb {

// The class list: for every grade a header row "★★" name "★★", then the
// grade's own classes.
QStringList ClassRows(const WizardState& s);
// A grade header of the class list (it ends in "★★").
bool IsHeaderRow(const QString& row);

// The assignment of a subject in a class: the subject, one space, the class.
QString AssignmentText(const QString& subject, const QString& className);

// The assignments of the first teacher of that name, blanked ones left out.
QStringList TeacherAssignments(const WizardState& s, const QString& teacher);

// Stores `rows` as the assignments of the first teacher of that name (nothing
// when there is none; one blanked entry when rows is empty) and blanks each of
// them in every other teacher's list: a subject of a class has one teacher, the
// one who was given it last.
void SaveTeaRk(WizardState& s, const QString& teacher, const QStringList& rows);

}  // namespace kb
