#include "model/subject_group_ops.h"

#include "model/entity_lists.h"
#include "model/lookups.h"
#include "model/pinyin.h"

namespace kb {

int AddGp(Document& d, const QString& name, const QString& py, int main, bool isKm) {
  if (!ValidEntityName(name)) return -1;
  const int found = FindGp(d, name);
  if (found >= 0) return found;
  const size_t i = FreeLastEntry(d.Gp);
  GpRec& g = d.Gp[i];
  g.Name = name;
  g.PY = py.isEmpty() ? GetPyStr(name) : py;
  g.Main = main;
  g.IsKm = isKm;
  d.observer().Treeview1Add(name, QStringLiteral("Sgp"), QStringLiteral("Mgp"));
  return static_cast<int>(i);
}

void ReSetTeaGp(Document& d) {
  for (TeaRec& t : d.Tea) t.Gp.clear();
  for (BanRec& b : d.Ban)
    for (BanKm& km : b.Kms) km.Gp.clear();
}

}  // namespace kb
