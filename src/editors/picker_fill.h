#pragma once
// What the teacher and group pickers list and select, from the document and
// the names handed in ("|"-joined, exact comparison).
#include <QString>
#include <vector>

#include "model/document.h"

namespace kb {

struct PickItem {
  QString name;
  int image = 1;  // picture number (the teacher picker: sex code + 1)
  bool selected = false;
};

// Every teacher in list order, selected when the name is among `teaString`'s parts.
std::vector<PickItem> TeaPickItems(const Document& d, const QString& teaString);

// Every entry of Gp in list order (teacher groups only unless allEntries),
// selected when the name is among `gpTxt`'s parts.
std::vector<PickItem> GroupPickItems(const Document& d, const QString& gpTxt, bool allEntries);

}  // namespace kb
