#include "model/tree_rebuild.h"

#include "model/grade_class_ops.h"
#include "model/lookups.h"

namespace kb {

// Classes are deleted through the class operations so every index follows.
int PurgeOrphanClasses(Document& d) {
  int removed = 0;
  for (int k = static_cast<int>(d.Ban.size()) - 1; k >= 0; --k) {
    if (FindLj(d, d.Ban[k].LjName) < 0) {
      DelBan(d, k);
      ++removed;
    }
  }
  return removed;
}

void WriteTreeview1(Document& d) {
  PurgeOrphanClasses(d);
  d.observer().WriteTreeview1();
}

}  // namespace kb
