#pragma once
// Subjects and teacher groups, which share the list Gp. Nothing refers to an
// entry by index; subjects are named by class subjects, cells, presets and
// merged lessons, groups by the group lists of teachers and class subjects.
// Names are taken by value: a caller may pass the very field the operation
// overwrites or erases. An empty name to rename or delete is refused.
#include <QString>

#include "model/document.h"

namespace kb {

// Finds (the last entry of that name) or adds a subject or group and adds its
// tree node. Returns its index; -1 for a name that is not a ValidEntityName.
int AddGp(Document& d, QString name, QString py, int main, bool isKm);
// AddGp without the lookup, for a caller that keeps its own index of the names:
// name must be valid and not yet listed.
int AddNewGp(Document& d, QString name, QString py, int main, bool isKm);

// Deletes the last subject or group of that name: every class drops the subject
// and its lessons, presets fixing it become "自动", group lists of teachers and
// class subjects drop it, and merged lessons of it lose their subject. Returns
// the index it had; -1 when none has the name (or it is empty).
int DelGp(Document& d, QString name);

// Empties the group list of every teacher and every class subject.
void ReSetTeaGp(Document& d);

}  // namespace kb
