#pragma once
// Classrooms and teachers: find-or-add, renames and deletes. Nothing refers to
// either by index, so a delete renumbers nothing; names are rewritten or cleared.
// Names are taken by value: a caller may pass the very field the operation
// overwrites or erases. An empty name to rename or delete is refused.
#include <QString>

#include "model/document.h"

namespace kb {

// Finds or adds classroom name (pinyin code py, GetPyStr of the name when "")
// and adds its tree node. Returns its index; -1 for a name that is not a
// ValidEntityName.
int AddJs(Document& d, QString name, QString py);

// Finds or adds teacher name with every slot free and adds its tree node.
// Returns its index; -1 for a name that is not a ValidEntityName.
int AddTea(Document& d, QString name, QString py);
// AddJs and AddTea without the lookup, for a caller that keeps its own index of
// the names: name must be valid and not yet listed.
int AddNewJs(Document& d, QString name, QString py);
int AddNewTea(Document& d, QString name, QString py);

// Renames a classroom (both names trimmed) in every class subject and cell.
// Returns its index; -1 when either name is blank, the new name is not a
// ValidEntityName, no classroom has the old name or one already has the new name.
int RenameJs(Document& d, QString oldName, QString newName);

// Deletes a classroom: class subjects and cells naming it fall back to the
// class's own room. Returns the index it had; -1 when no classroom has the name
// (or it is empty).
int DelJs(Document& d, QString name);

// Renames a teacher in class subjects, cells, merged lessons, other teachers'
// requirement links and group leaders. Returns its index; -1 when a teacher has
// the new name, none has the old one, the old name is empty, or the new name is
// not a ValidEntityName.
int RenameTea(Document& d, QString oldName, QString newName);

// Deletes a teacher after clearing every lesson it teaches; merged lessons,
// requirement links and group leaders stop naming it. Returns the index it had;
// -1 when no teacher has the name (or it is empty).
int DelTea(Document& d, QString name);

// Stores a teacher's requirement text, making every link to another teacher
// mutual: a link the other teacher's cell cannot take, to a name no teacher has
// or to the teacher itself is dropped, and a link the new text drops is dropped
// on the other side too. Returns the teacher's index; -1 when none has the name.
int SetTeaTs(Document& d, QString name, QString text);

}  // namespace kb
