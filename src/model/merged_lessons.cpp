#include "model/merged_lessons.h"

#include "model/cell_primitives.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {

void ClearMergedCells(Document& d) {
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    for (size_t s = 0; s < d.Ban[b].Kb.size(); ++s) {
      if (d.Ban[b].Kb[s].Ts != 1) continue;
      ClearKe(d, static_cast<int>(b), static_cast<int>(s), true);
      d.Ban[b].Kb[s].Ts = 0;
    }
  }
  for (TeaRec& t : d.Tea)
    for (size_t s = 0; s < t.Dk.size(); ++s)
      if (t.Dk[s] == 1) {
        if (s < t.Kb.size()) t.Kb[s] = -1;
        t.Dk[s] = 0;
      }
}

// Class cell njs of class b becomes part of merged lesson h.
void WriteClassCell(Document& d, int b, int njs, const HbRec& h, const QString& teas) {
  if (njs >= static_cast<int>(d.Ban[b].Kb.size())) return;
  // An ordinary lesson standing here gives way: its teacher and its double-lesson
  // partner must not keep pointing at a lesson that is gone.
  if (d.Ban[b].Kb[njs].Ts != 1 && !d.Ban[b].Kb[njs].Km.isEmpty()) ClearKe(d, b, njs, false);
  BanSlot& c = d.Ban[b].Kb[njs];
  c.Ts = 1;
  c.Tea = teas;
  c.Km = h.Km;
}

// Teacher t's slot njs becomes merged lesson j.
void WriteTeacherSlot(Document& d, int t, int njs, int j) {
  TeaRec& tea = d.Tea[t];
  if (njs >= static_cast<int>(tea.Kb.size()) || njs >= static_cast<int>(tea.Dk.size())) return;
  const int f = tea.Kb[njs];
  // The teacher's ordinary lesson in another class at this time is displaced, as
  // a placement would displace it.
  if (tea.Dk[njs] == 0 && f >= 0 && f < static_cast<int>(d.Ban.size()) &&
      njs < static_cast<int>(d.Ban[f].Kb.size())) {
    const BanSlot& c = d.Ban[f].Kb[njs];
    if (c.Ts != 1 && c.Tea == tea.Name) ClearKe(d, f, njs, true);
  }
  d.Tea[t].Kb[njs] = j;
  d.Tea[t].Dk[njs] = 1;
}

}  // namespace

void ReSetHb(Document& d) {
  ClearMergedCells(d);

  const int weekNum = WeekDiv(d);
  const int cells = d.DayKs * 7;
  for (size_t j = 0; j < d.Hb.size(); ++j) {
    const HbRec& h = d.Hb[j];
    if (h.Km.isEmpty()) continue;
    const QString teas = h.Teas.join(u' ');
    std::vector<int> bans;
    // An empty key (a merged lesson saved with no class) names no class, not
    // the blank class of no grade whose key is empty too.
    for (const QString& key : h.Bans)
      for (size_t b = 0; key.size() > 0 && b < d.Ban.size(); ++b)
        if (BanKey(d.Ban[b]) == key) bans.push_back(static_cast<int>(b));
    // Nor does a lesson of no class hold its teachers: it is taught nowhere.
    if (bans.empty()) continue;
    std::vector<int> teachers;
    for (const QString& name : h.Teas) {
      // Likewise an empty name is no teacher, not the blank entry of an empty list.
      const int t = name.isEmpty() ? -1 : FindTea(d, name);
      if (t >= 0) teachers.push_back(t);
    }
    // A week past the cycle would address the next cell's slots: it has no slot.
    if (h.Week >= weekNum) continue;
    const int w0 = h.Week < 0 ? 0 : h.Week;
    const int w1 = h.Week < 0 ? weekNum - 1 : h.Week;
    for (int k = 0; k < cells && k < static_cast<int>(h.Kb.size()); ++k) {
      if (h.Kb[static_cast<size_t>(k)] != 1) continue;
      for (int w = w0; w <= w1; ++w) {
        const int njs = k * weekNum + w;
        for (int b : bans) WriteClassCell(d, b, njs, h, teas);
        for (int t : teachers) WriteTeacherSlot(d, t, njs, static_cast<int>(j));
      }
    }
  }
}

}  // namespace kb
