#pragma once
// Grades and classes: find-or-add, renames, short names and deletes. Classes are
// the one entity other records refer to by index, so deleting one renumbers.
// Names are taken by value: a caller may pass the very field the operation
// overwrites or erases. An empty name to rename or delete is refused.
#include <QString>

#include "model/document.h"

namespace kb {

// Finds or adds a grade (trimmed, "级" appended when missing) and adds its root
// node. Returns its index; -1 for a name that is not a ValidEntityName.
int AddLj(Document& d, QString name);

// Finds or adds class name (trimmed, "班" appended when missing) in grade lj,
// with empty cells carrying the school presets, and adds its node. Returns its
// index; -1 when the grade is missing or a name is not a ValidEntityName.
int AddBan(Document& d, QString lj, QString name);
// The names AddLj and AddBan store for a given name.
QString LjStoredName(const QString& name);
QString BanStoredName(const QString& name);
// AddLj and AddBan without the lookups, for a caller that keeps its own index of
// the names: fill entry i (the list's size appends one), which must be the first
// unnamed one, with grade lj or with class cls of grade g, names as stored and
// not yet listed (g's trimmed name must find g). Return i.
int AddNewLj(Document& d, std::size_t i, QString lj);
int AddNewBan(Document& d, std::size_t i, int g, QString cls);

// Renames grade oldName to newName ("级" appended when missing) in its classes
// and their merged-lesson keys, sets the short name when one is given and
// differs, and rebuilds the tree. Returns its index; -1 when no grade has the
// old name, one already has the new name, or the new name is not a
// ValidEntityName.
int RenameLj(Document& d, QString oldName, QString newName, QString shortName);

// Sets the short name of grade lj ("年级" and "级" become ".", "." appended) and
// of its classes. Returns its index; -1 when no grade has the name or some grade
// already has that short name.
int SetLjShort(Document& d, QString lj, QString shortName);

// Deletes a grade with all its classes. Returns the index it had; -1 when no
// grade has the name.
int DelLj(Document& d, QString name);

// Renames class ban (trimmed, "班" appended when missing) and its merged-lesson
// keys; the short name stays. Returns ban; -1 when the name is not a
// ValidEntityName or another class of the grade has it.
int RenameBan(Document& d, int ban, QString name);

// Sets the short name of class ban (trimmed). Returns ban; -1 when it is blank.
int SetBanShort(Document& d, int ban, QString shortName);

// Deletes class ban: later classes move down, cells and teacher slots follow
// (merged-lesson slots untouched), its key leaves every merged lesson, its node
// leaves the tree and the move history is cleared. The only class is emptied
// instead. Returns 0; -1 for an index outside the list.
int DelBan(Document& d, int ban);

}  // namespace kb
