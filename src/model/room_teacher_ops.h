#pragma once
// Classrooms and teachers: find-or-add, renames and deletes. Nothing refers to
// either by index, so a delete renumbers nothing; names are rewritten or cleared.
#include <QString>

#include "model/document.h"

namespace kb {

// Finds or adds classroom name (pinyin code py, GetPyStr of the name when "")
// and adds its tree node. Returns its index; -1 for a name that is blank or
// holds "|" or ",".
int AddJs(Document& d, const QString& name, const QString& py);

// Finds or adds teacher name with every slot free and adds its tree node.
// Returns its index; -1 for a name that is blank or holds "|" or ",".
int AddTea(Document& d, const QString& name, const QString& py);

}  // namespace kb
