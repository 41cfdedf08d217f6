#pragma once
// Element lookups of the document reader, by paths of element names. Internal to
// the files library.
#include <QString>
#include <initializer_list>
#include <pugixml.hpp>
#include <vector>

namespace kb {

// The text content of an element: all its character data, in document order.
QString TextOf(pugi::xml_node n);

// Every element along path below from, in document order.
std::vector<pugi::xml_node> SelectNodes(pugi::xml_node from, std::initializer_list<const char*> path);

// How many elements lie along path below from.
size_t CountNodes(pugi::xml_node from, std::initializer_list<const char*> path);

// The first element along path below from; empty when there is none.
pugi::xml_node SelectFirst(pugi::xml_node from, std::initializer_list<const char*> path);

}  // namespace kb
