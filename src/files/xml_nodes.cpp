/*
 * Finds elements by paths of element names and gathers text content, on top of pugixml nodes.
 * SelectNodes, CountNodes and SelectFirst all drive one recursive Walk. Walk matches each name
 * against element children in document order and hands each element at the path's end to a
 * visitor. A visitor that returns false stops the whole walk, and that is how SelectFirst ends at
 * its first hit. ChildIndex sorts the element children of its parents into named groups once, in
 * its constructor; its lookups start from a group and go on below it with the same Walk.
 */
#include "files/xml_nodes.h"

#include <cstring>
#include <utility>

#include "platform/utf8_text.h"

namespace kb {

namespace {
// CDATA sections count as text just as plain character data does; comments and processing
// instructions are neither, so they add nothing.
bool IsText(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

// Recursion is bounded: the document check refuses deep nesting.
void AppendText(pugi::xml_node n, QByteArray& out) {
  // Depth first over element children, so text joins in document order: for <a>x<b>y</b>z</a> the
  // bytes are "xyz".
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (IsText(c)) out += c.value();
    else if (c.type() == pugi::node_element) AppendText(c, out);
  }
}

template <typename Visit>
bool Walk(pugi::xml_node from, const char* const* name, const char* const* end, Visit& visit) {
  for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
    // Names compare exactly and with case; a non-element child never matches.
    if (c.type() != pugi::node_element || std::strcmp(c.name(), *name) != 0) continue;
    // At the last name the element is visited; otherwise the search descends into it with the rest
    // of the path, so every matching branch is searched, not only the first.
    if (name + 1 == end) {
      // A false from the visitor, or from a nested walk, is passed straight up so that every
      // enclosing loop stops too.
      if (!visit(c)) return false;
    } else if (!Walk(c, name + 1, end, visit)) {
      return false;
    }
  }
  return true;
}
}  // namespace

QString TextOf(pugi::xml_node n) {
  pugi::xml_node c = n.first_child();
  if (!c) return QString();
  // A single text child is converted directly, without the byte buffer.
  if (IsText(c) && !c.next_sibling()) return Utf8Text(c.value());  // a plain leaf
  QByteArray out;
  // Mixed or nested content is first gathered as raw bytes, then converted once.
  AppendText(n, out);
  return Utf8Text(out);
}

std::vector<pugi::xml_node> SelectNodes(pugi::xml_node from, std::initializer_list<const char*> path) {
  std::vector<pugi::xml_node> found;
  // An empty path matches nothing, and it must not reach Walk, which reads the first name.
  if (path.size() == 0) return found;
  auto visit = [&found](pugi::xml_node n) {
    found.push_back(n);
    return true;
  };
  Walk(from, path.begin(), path.end(), visit);
  return found;
}

size_t CountNodes(pugi::xml_node from, std::initializer_list<const char*> path) {
  size_t n = 0;
  if (path.size() == 0) return n;
  auto visit = [&n](pugi::xml_node) {
    ++n;
    return true;
  };
  Walk(from, path.begin(), path.end(), visit);
  return n;
}

pugi::xml_node SelectFirst(pugi::xml_node from, std::initializer_list<const char*> path) {
  pugi::xml_node first;
  if (path.size() == 0) return first;
  auto visit = [&first](pugi::xml_node n) {
    first = n;
    // Returning false ends the walk at the first match in document order.
    return false;
  };
  Walk(from, path.begin(), path.end(), visit);
  return first;
}

ChildIndex::ChildIndex(std::vector<pugi::xml_node> parents, std::initializer_list<const char*> names)
    : parents_(std::move(parents)) {
  // Groups keep the order of the names. A duplicate name gets a second group that stays empty,
  // because each child is filed under the first group that matches and Find also returns the
  // first.
  for (const char* name : names) groups_.push_back({name, {}});
  // One pass goes over the children of every parent, parent by parent, so a group holds matches
  // from all parents in that order.
  for (const pugi::xml_node& p : parents_) {
    for (pugi::xml_node c = p.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      for (Group& g : groups_) {
        if (std::strcmp(c.name(), g.name) == 0) {
          g.nodes.push_back(c);
          break;
        }
      }
    }
  }
}

const ChildIndex::Group* ChildIndex::Find(const char* name) const {
  for (const Group& g : groups_) {
    if (std::strcmp(g.name, name) == 0) return &g;
  }
  return nullptr;
}

template <typename Visit>
void ChildIndex::Walk(std::initializer_list<const char*> path, Visit& visit) const {
  if (path.size() == 0) return;
  // Only the path's first name picks the group; the remaining names are walked below each member
  // of that group.
  const Group* g = Find(*path.begin());
  if (!g) {
    for (const pugi::xml_node& p : parents_) {
      // A name that was not indexed falls back to a plain walk from each parent, and a stop from
      // the visitor also skips the remaining parents.
      if (!kb::Walk(p, path.begin(), path.end(), visit)) return;
    }
    return;
  }
  for (const pugi::xml_node& n : g->nodes) {
    // A one-name path visits the group members themselves; a longer path descends into each member
    // with the rest of the names.
    if (path.size() == 1) {
      if (!visit(n)) return;
    } else if (!kb::Walk(n, path.begin() + 1, path.end(), visit)) {
      return;
    }
  }
}

std::vector<pugi::xml_node> ChildIndex::Children(const char* name) const { return SelectNodes({name}); }

std::vector<pugi::xml_node> ChildIndex::SelectNodes(std::initializer_list<const char*> path) const {
  std::vector<pugi::xml_node> found;
  auto visit = [&found](pugi::xml_node n) {
    found.push_back(n);
    return true;
  };
  Walk(path, visit);
  return found;
}

size_t ChildIndex::CountNodes(std::initializer_list<const char*> path) const {
  size_t n = 0;
  auto visit = [&n](pugi::xml_node) {
    ++n;
    return true;
  };
  Walk(path, visit);
  return n;
}

pugi::xml_node ChildIndex::SelectFirst(std::initializer_list<const char*> path) const {
  pugi::xml_node first;
  auto visit = [&first](pugi::xml_node n) {
    first = n;
    return false;
  };
  Walk(path, visit);
  return first;
}

}  // namespace kb
