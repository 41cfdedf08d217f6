#pragma once
// The sections of a stored document, found once: the root's sections by name,
// and the settings and tables under "系统". A lookup then walks only its own
// section, so elements a file piles under the root or "系统" are passed over
// once, however many settings it lacks. Internal to the files library.
#include <pugixml.hpp>

#include "files/xml_nodes.h"

namespace kb {

struct DocumentSections {
  explicit DocumentSections(pugi::xml_node root);

  ChildIndex root;    // "系统", "班", "教师", ...
  ChildIndex system;  // the children of every "系统", in document order
};

}  // namespace kb
