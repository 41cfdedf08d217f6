#include "model/entity_lists.h"

#include "model/storable_text.h"

namespace kb {

// Only the blank test trims; the separator and XML checks apply to the untrimmed name.
bool ValidEntityName(const QString& name) {
  if (name.trimmed().isEmpty()) return false;
  return !name.contains(u'|') && !name.contains(u',') && XmlCanCarry(name);
}

}  // namespace kb
