/*
 * Keeps a class's subject list and each subject's teacher in step with the lessons already placed.
 * Teacher changes clear or re-place the subject's cells through ClearKe and SetKe, unrecorded, and
 * skip cells held by a merged lesson (Ts 1). Re-placing a lesson keeps the cell's own preset.
 * SetTea backs both SetBanKmTea and SetBanKmListedTea.
 */
#include "model/class_subjects.h"

#include "model/cell_primitives.h"
#include "model/entity_lists.h"
#include "model/lookups.h"

namespace kb {

namespace {

// Re-places slot njs of class ban with its subject km: the cell takes the
// entry's teacher and room. Re-placing a lesson is no decision about the
// cell's preset, so the class's own preset is kept.
void Replace(Document& d, int ban, int njs, QString km) {
  // Saved first because SetKe empties an occupied cell with toAuto set, which resets its preset to
  // "自动".
  const QString ys = d.Ban[ban].Kb[njs].Ys;
  SetKe(d, ban, njs, GetBanKmIndex(d, ban, km), false, true);
  d.Ban[ban].Kb[njs].Ys = ys;
}

// SetBanKmTea, with the check that a teacher has the name when lookUpTea.
int SetTea(Document& d, int ban, const QString& tea, const QString& km, bool lookUpTea) {
  const int same = FindBanKmTea(d, ban, tea, km);
  // An entry that already pairs this subject with this teacher is returned as it is, so a repeated
  // call re-places nothing.
  if (same >= 0) return same;
  const int i = FindBanKm(d, ban, km);
  if (i < 0) return -1;
  BanKm& e = d.Ban[ban].Kms[static_cast<size_t>(i)];
  if (!e.Tea.isEmpty()) return -1;  // a teacher is replaced through ChangeBanKmTea
  if (lookUpTea && FindTea(d, tea) < 0) return -1;
  e.Tea = tea;
  for (size_t s = 0; s < d.Ban[ban].Kb.size(); ++s) {
    const BanSlot& c = d.Ban[ban].Kb[s];
    if (c.Km == km && c.Ts != 1) Replace(d, ban, static_cast<int>(s), km);
  }
  return i;
}

}  // namespace

BanKm NewBanKm(const Document& d) {
  BanKm km;
  km.XZ.assign(static_cast<size_t>(d.KeXZ.size()), KmXZ{});
  return km;
}

int AddBanKm(Document& d, int ban, QString km, QString js) {
  if (!ValidEntityName(km) || km == AutoYs()) return -1;
  const int found = GetBanKmIndex(d, ban, km);
  if (found >= 0) return found;
  auto& kms = d.Ban[ban].Kms;
  BanKm& e = kms[FreeLastEntry(kms)];
  e.Name = km;
  e.Js = js;
  e.XZ.assign(static_cast<size_t>(d.KeXZ.size()), KmXZ{});
  return static_cast<int>(kms.size()) - 1;
}

int DelBanKm(Document& d, int ban, QString km) {
  const int i = GetBanKmIndex(d, ban, km);
  if (i < 0) return i;
  // The lessons are cleared while the entry still names the subject and its teacher.
  DelBanKmTea(d, ban, d.Ban[ban].Kms[static_cast<size_t>(i)].Tea, km);
  auto& kms = d.Ban[ban].Kms;
  // The list never becomes empty: deleting its only entry leaves one unnamed entry from NewBanKm.
  if (kms.size() == 1)
    kms.assign(1, NewBanKm(d));
  else
    kms.erase(kms.begin() + i);
  return i;
}

int DelBanKmTea(Document& d, int ban, QString tea, QString km) {
  const int i = FindBanKmTea(d, ban, tea, km);
  if (i < 0) return -1;
  for (size_t s = 0; s < d.Ban[ban].Kb.size(); ++s) {
    const BanSlot& c = d.Ban[ban].Kb[s];
    if (c.Km == km && c.Ts != 1) ClearKe(d, ban, static_cast<int>(s), true);
  }
  d.Ban[ban].Kms[static_cast<size_t>(i)].Tea.clear();
  return i;
}

int SetBanKmTea(Document& d, int ban, QString tea, QString km) { return SetTea(d, ban, tea, km, true); }

int SetBanKmListedTea(Document& d, int ban, QString tea, QString km) { return SetTea(d, ban, tea, km, false); }

int ChangeBanKmTea(Document& d, int ban, QString oldTea, QString km, QString newTea) {
  const int i = FindBanKmTea(d, ban, oldTea, km);
  if (i < 0) return -1;
  std::vector<int> moved;
  std::vector<QString> ys;
  for (size_t s = 0; s < d.Ban[ban].Kb.size(); ++s) {
    const BanSlot& c = d.Ban[ban].Kb[s];
    if (c.Km != km || c.Tea != oldTea || c.Ts == 1) continue;
    moved.push_back(static_cast<int>(s));
    ys.push_back(c.Ys);
    // All the cells are cleared before the entry's teacher changes, because SetKe takes the
    // teacher from the entry. ClearKe resets each preset, so the presets are kept in ys to be
    // restored.
    ClearKe(d, ban, static_cast<int>(s), true);
  }
  d.Ban[ban].Kms[static_cast<size_t>(i)].Tea = newTea;
  for (size_t k = 0; k < moved.size(); ++k) {
    // SetKe may displace newTea's lesson in another class at that slot. It places nothing where a
    // merged lesson holds newTea.
    SetKe(d, ban, moved[k], GetBanKmIndex(d, ban, km), false, true);
    d.Ban[ban].Kb[static_cast<size_t>(moved[k])].Ys = ys[k];
  }
  return i;
}

}  // namespace kb
