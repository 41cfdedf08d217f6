#pragma once
// Subjects and teacher groups, which share the list Gp. Nothing refers to an
// entry by index; subjects are named by class subjects, cells, presets and
// merged lessons, groups by the group lists of teachers and class subjects.
#include <QString>

#include "model/document.h"

namespace kb {

// Finds (the last entry of that name) or adds a subject or group and adds its
// tree node. Returns its index; -1 for a name that is blank or holds "|" or ",".
int AddGp(Document& d, const QString& name, const QString& py, int main, bool isKm);

// Empties the group list of every teacher and every class subject.
void ReSetTeaGp(Document& d);

}  // namespace kb
