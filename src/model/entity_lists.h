#pragma once
// The pattern every entity list shares: never empty, one unnamed entry standing
// for an empty list; an add fills a free entry or appends one, a delete moves the
// later entries down or, for the only entry, empties it in place.
#include <QString>
#include <cstddef>

namespace kb {

// True when name is usable as an entity name: not blank, free of "|" and ","
// and one the saved document can carry (XmlCanCarry). Names travel inside "|"-
// and ","-joined lists of the document (group lists, requirement texts, merged
// lessons), where either separator would split them.
bool ValidEntityName(const QString& name);

// The entry an add fills: the last one when it is unnamed, else a new one.
template <class List>
std::size_t FreeLastEntry(List& list) {
  if (list.empty() || !list.back().Name.isEmpty()) list.emplace_back();
  return list.size() - 1;
}

// The entry an add fills: the first unnamed one, else a new one.
template <class List>
std::size_t FreeFirstEntry(List& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Name.isEmpty()) return i;
  list.emplace_back();
  return list.size() - 1;
}

// Removes entry i; the only entry is handed to emptyOnly instead.
template <class List, class EmptyFn>
void RemoveEntry(List& list, std::size_t i, EmptyFn emptyOnly) {
  if (list.size() > 1)
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  else
    emptyOnly(list[i]);
}

}  // namespace kb
