#include "model/grade_class_ops.h"

#include <algorithm>

#include "model/entity_lists.h"
#include "model/lookups.h"
#include "model/slots.h"

namespace kb {

namespace {
// A fresh subject list: one unnamed entry with a count per lesson kind.
std::vector<BanKm> EmptyKms(const Document& d) {
  BanKm km;
  km.XZ.assign(static_cast<size_t>(d.KeXZ.size()), KmXZ{});
  return {km};
}


// name with suffix appended when it does not end in it.
QString WithSuffix(const QString& name, const QString& suffix) {
  return name.endsWith(suffix) ? name : name + suffix;
}

// A grade's short name: every "年级", then every "级", becomes ".".
QString GradeShort(QString name) {
  return name.replace(QStringLiteral("年级"), QStringLiteral(".")).replace(QStringLiteral("级"), QStringLiteral("."));
}
}  // namespace

int AddLj(Document& d, const QString& name) {
  const QString trimmed = name.trimmed();
  if (!ValidEntityName(trimmed)) return -1;
  const QString lj = WithSuffix(trimmed, QStringLiteral("级"));
  const int found = FindLj(d, lj);
  if (found >= 0) return found;
  const size_t i = FreeFirstEntry(d.Lj);
  d.Lj[i].Name = lj;
  d.Lj[i].Short = GradeShort(lj);
  d.observer().GradeNodeAdded(lj);
  return static_cast<int>(i);
}

int AddBan(Document& d, const QString& lj, const QString& name) {
  const QString grade = lj.trimmed();
  const QString trimmed = name.trimmed();
  const int g = FindLj(d, grade);
  if (g < 0 || grade.isEmpty() || !ValidEntityName(trimmed)) return -1;
  const QString cls = WithSuffix(trimmed, QStringLiteral("班"));
  const int found = FindBan(d, grade + cls);
  if (found >= 0) return found;

  const size_t i = FreeFirstEntry(d.Ban);
  BanRec& b = d.Ban[i];
  b.Kb.assign(SlotCount(d), BanSlot{});
  b.Kms = EmptyKms(d);
  b.LjName = grade;
  b.LjShort = d.Lj[static_cast<size_t>(g)].Short;
  b.Name = cls;
  b.ShortName = QString(cls).remove(QStringLiteral("班"));
  for (size_t s = 0; s < b.Kb.size(); ++s) {
    b.Kb[s].Ban = static_cast<int>(i);
    if (s < d.YsKb.size()) b.Kb[s].Ys = d.YsKb[s];
  }
  d.observer().ClassNodeAdded(grade, cls);
  return static_cast<int>(i);
}

int DelBan(Document& d, int ban) {
  const QString key = BanKey(d.Ban[ban]);
  const int n = static_cast<int>(d.Ban.size());
  if (n > 1) {
    for (int i = ban; i < n - 1; ++i) {
      d.Ban[i] = std::move(d.Ban[i + 1]);
      for (BanSlot& s : d.Ban[i].Kb) s.Ban = i;
    }
    for (TeaRec& t : d.Tea) {
      for (size_t s = 0; s < t.Kb.size(); ++s) {
        if (s < t.Dk.size() && t.Dk[s] != 0) continue;
        if (t.Kb[s] == ban) t.Kb[s] = -1;
        else if (t.Kb[s] > ban) t.Kb[s] -= 1;
      }
    }
    d.Ban.pop_back();
  } else {
    for (TeaRec& t : d.Tea)
      for (size_t s = 0; s < t.Kb.size(); ++s)
        if (s >= t.Dk.size() || t.Dk[s] == 0) t.Kb[s] = -1;
    BanRec& b = d.Ban[0];
    b.LjName.clear();
    b.LjShort.clear();
    b.Name.clear();
    b.ShortName.clear();
    b.Kms = EmptyKms(d);
    b.Kb.assign(SlotCount(d), BanSlot{});
  }
  for (HbRec& h : d.Hb) h.Bans.removeAll(key);
  d.observer().TreeView1Remove(key, QStringLiteral("Sba"));
  return 0;
}

}  // namespace kb
