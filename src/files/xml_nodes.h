#pragma once
// Element lookups of the document reader, by paths of element names. Internal to
// the files library.
#include <QString>
#include <initializer_list>
#include <pugixml.hpp>
#include <vector>

namespace kb {

// The text content of an element: all its character data, in document order,
// every character kept (a leading U+FEFF too).
QString TextOf(pugi::xml_node n);

// Every element along path below from, in document order.
std::vector<pugi::xml_node> SelectNodes(pugi::xml_node from, std::initializer_list<const char*> path);

// How many elements lie along path below from.
size_t CountNodes(pugi::xml_node from, std::initializer_list<const char*> path);

// The first element along path below from; empty when there is none.
pugi::xml_node SelectFirst(pugi::xml_node from, std::initializer_list<const char*> path);

// The element children of some parents, grouped by the names asked for, in
// document order. Gathered in one pass, so that many lookups below a parent
// with a great many children cost that pass once, not once each. A path's first
// name picks the group; a name not asked for falls back to walking the parents.
class ChildIndex {
 public:
  ChildIndex(std::vector<pugi::xml_node> parents, std::initializer_list<const char*> names);

  // The children named name, in document order.
  std::vector<pugi::xml_node> Children(const char* name) const;

  std::vector<pugi::xml_node> SelectNodes(std::initializer_list<const char*> path) const;
  size_t CountNodes(std::initializer_list<const char*> path) const;
  pugi::xml_node SelectFirst(std::initializer_list<const char*> path) const;

 private:
  struct Group {
    const char* name;
    std::vector<pugi::xml_node> nodes;
  };
  const Group* Find(const char* name) const;
  template <typename Visit>
  void Walk(std::initializer_list<const char*> path, Visit& visit) const;

  std::vector<pugi::xml_node> parents_;
  std::vector<Group> groups_;
};

}  // namespace kb
