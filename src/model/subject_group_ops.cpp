/*
 * Adds and deletes subjects and teacher groups in the shared list Gp. A delete follows the name
 * through each class's subjects, cell presets and group lists, the presets YsKb, teachers' group
 * lists and merged lessons. It then removes the entry and its tree node and tells the followers.
 */
#include "model/subject_group_ops.h"

#include "model/document_follower.h"
#include "model/class_subjects.h"
#include "model/entity_lists.h"
#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/pinyin.h"

namespace kb {

namespace {
// A "|"-joined group list without `name` and without empty entries.
QString WithoutGroup(const QString& list, const QString& name) {
  // Empty entries are dropped along with the name: "a||b" without "b" gives "a", and "b" alone
  // gives "".
  QStringList kept;
  for (const QString& g : list.split(u'|'))
    if (!g.isEmpty() && g != name) kept << g;
  return kept.join(u'|');
}
}  // namespace

int AddGp(Document& d, QString name, QString py, int main, bool isKm) {
  if (!ValidEntityName(name)) return -1;
  const int found = FindGp(d, name);
  // A found entry keeps its own Main and IsKm; main and isKm only apply to a new entry.
  if (found >= 0) return found;
  return AddNewGp(d, name, py, main, isKm);
}

int AddNewGp(Document& d, QString name, QString py, int main, bool isKm) {
  const size_t i = FreeLastEntry(d.Gp);
  GpRec& g = d.Gp[i];
  g.Name = name;
  g.PY = py.isEmpty() ? GetPyStr(name) : py;
  g.Main = main;
  g.IsKm = isKm;
  d.observer().Treeview1Add(name, QStringLiteral("Sgp"), QStringLiteral("Mgp"));
  return static_cast<int>(i);
}

int DelGp(Document& d, QString name) {
  if (name.isEmpty()) return -1;
  const int i = FindGp(d, name);
  if (i < 0) return -1;
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    auto& kms = d.Ban[b].Kms;
    // Downwards, so the entries still to visit keep their places.
    for (int k = static_cast<int>(kms.size()) - 1; k >= 0; --k)
      if (kms[static_cast<size_t>(k)].Name == name) DelBanKm(d, static_cast<int>(b), name);
    for (BanSlot& c : d.Ban[b].Kb)
      if (c.Ys == name) c.Ys = AutoYs();
    for (BanKm& km : kms)
      if (!km.Gp.isEmpty()) km.Gp = WithoutGroup(km.Gp, name);
  }
  for (QString& ys : d.YsKb)
    if (ys == name) ys = AutoYs();
  for (TeaRec& t : d.Tea)
    if (!t.Gp.isEmpty()) t.Gp = WithoutGroup(t.Gp, name);
  bool merged = false;
  for (HbRec& h : d.Hb)
    if (h.Km == name) {
      h.Km.clear();
      merged = true;
    }
  // Merged lessons without a subject are not held: their cells empty.
  if (merged) ReSetHb(d);
  RemoveEntry(d.Gp, static_cast<size_t>(i), [](GpRec& g) {
    g.Name.clear();
    g.Leader.clear();
    g.PY.clear();
    g.TsStr.clear();
  });
  d.observer().TreeView1Remove(name, QStringLiteral("Sgp"));
  TellRemoved(d, RecordKind::Gp, name);
  return i;
}

void ReSetTeaGp(Document& d) {
  // Only empties the lists; nothing here fills them again.
  for (TeaRec& t : d.Tea) t.Gp.clear();
  for (BanRec& b : d.Ban)
    for (BanKm& km : b.Kms) km.Gp.clear();
}

}  // namespace kb
