#include "model/room_teacher_ops.h"

#include "model/entity_lists.h"
#include "model/lookups.h"
#include "model/pinyin.h"
#include "model/slots.h"

namespace kb {

int AddJs(Document& d, const QString& name, const QString& py) {
  if (!ValidEntityName(name)) return -1;
  const int found = FindJs(d, name);
  if (found >= 0) return found;
  const size_t i = FreeLastEntry(d.Js);
  d.Js[i].Name = name;
  d.Js[i].PY = py.isEmpty() ? GetPyStr(name) : py;
  d.observer().Treeview1Add(name, QStringLiteral("Sjs"), QStringLiteral("Mjs"));
  return static_cast<int>(i);
}

int AddTea(Document& d, const QString& name, const QString& py) {
  if (!ValidEntityName(name)) return -1;
  const int found = FindTea(d, name);
  if (found >= 0) return found;
  const size_t i = FreeLastEntry(d.Tea);
  TeaRec& t = d.Tea[i];
  t.Name = name;
  t.Kb.assign(SlotCount(d), -1);
  t.Dk.assign(SlotCount(d), 0);
  t.PY = py.isEmpty() ? GetPyStr(name) : py;
  d.observer().Treeview1Add(name, QStringLiteral("Ste"), QStringLiteral("Mte"));
  return static_cast<int>(i);
}

}  // namespace kb
