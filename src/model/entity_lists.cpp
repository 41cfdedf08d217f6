#include "model/entity_lists.h"

namespace kb {

bool ValidEntityName(const QString& name) {
  if (name.trimmed().isEmpty()) return false;
  return !name.contains(u'|') && !name.contains(u',');
}

}  // namespace kb
