#include "model/grade_class_ops.h"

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
}  // namespace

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
    b.Kb.assign(static_cast<size_t>(std::max(0, MaxNjs(d) + 1)), BanSlot{});
  }
  for (HbRec& h : d.Hb) h.Bans.removeAll(key);
  d.observer().TreeView1Remove(key, QStringLiteral("Sba"));
  return 0;
}

}  // namespace kb
