/*
 * Resolves names to indices by linear scans over the document's lists, and cells to subject codes
 * or preset text. Most name lookups go through FirstByName and SameName; FindTeaPy, FindBanKmTea
 * and GetKeXZIndex compare with ==. Negative returns mark absence, and the KmCode lookups use the
 * kKm constants to tell an empty cell, an automatic preset and an unknown subject apart.
 */
#include "model/lookups.h"

#include "model/same_name.h"

namespace kb {

namespace {

// Returns the index of the first entry whose Name matches under SameName; -1 when none matches or
// the list is empty.
template <class List>
int FirstByName(const List& list, const QString& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (SameName(list[i].Name, name)) return static_cast<int>(i);
  return -1;
}

// A function-local static, so the const references GetBanYs hands back stay valid after the call.
const QString& EmptyText() {
  static const QString e;
  return e;
}

bool ValidBan(const Document& d, int ban) { return ban >= 0 && ban < static_cast<int>(d.Ban.size()); }
}  // namespace

const QString& AutoYs() {
  static const QString a = QStringLiteral("自动");
  return a;
}

QString BanKey(const BanRec& b) { return b.LjName + b.Name; }

bool ClassOfNoGrade(const Document& d, int ban) {
  // The emptied grade entry has the empty name too: it is no grade.
  const QString& lj = d.Ban[static_cast<size_t>(ban)].LjName;
  return lj.isEmpty() || FindLj(d, lj) < 0;
}

int FindJs(const Document& d, const QString& name) { return FirstByName(d.Js, name); }
int FindTea(const Document& d, const QString& name) { return FirstByName(d.Tea, name); }
int FindLj(const Document& d, const QString& name) { return FirstByName(d.Lj, name); }

int FindTeaPy(const Document& d, const QString& py) {
  for (size_t i = 0; i < d.Tea.size(); ++i)
    if (d.Tea[i].PY == py) return static_cast<int>(i);
  return -1;
}

int FindTeaPyPrefix(const Document& d, const QString& prefix) {
  for (size_t i = 0; i < d.Tea.size(); ++i)
    if (d.Tea[i].PY.startsWith(prefix, Qt::CaseSensitive)) return static_cast<int>(i);
  return -1;
}

int FindGp(const Document& d, const QString& name) {
  // Walks from the end, so when several groups share a name the latest one is returned.
  for (int i = static_cast<int>(d.Gp.size()) - 1; i >= 0; --i)
    if (SameName(d.Gp[i].Name, name)) return i;
  return -1;
}

int FindBan(const Document& d, const QString& key) {
  // The length test fixes where the grade part must end: with grade "初一级" and class "1班" the key
  // must be exactly 5 characters, start with the grade and end with the class. The first class so
  // split wins.
  for (size_t i = 0; i < d.Ban.size(); ++i) {
    const BanRec& b = d.Ban[i];
    // Compare without building the key: grade name then class name.
    if (key.size() == b.LjName.size() + b.Name.size() && key.startsWith(b.LjName) &&
        QStringView(key).mid(b.LjName.size()) == b.Name)
      return static_cast<int>(i);
  }
  return -1;
}

int FindBanKm(const Document& d, int ban, const QString& km) {
  if (!ValidBan(d, ban)) return -1;
  return FirstByName(d.Ban[ban].Kms, km);
}

int FindBanKmTea(const Document& d, int ban, const QString& tea, const QString& km) {
  if (!ValidBan(d, ban)) return -1;
  const auto& kms = d.Ban[ban].Kms;
  for (size_t i = 0; i < kms.size(); ++i)
    if (kms[i].Name == km && kms[i].Tea == tea) return static_cast<int>(i);
  return -1;
}

int GetBanKmIndex(const Document& d, int ban, const QString& km) {
  // Empty is tested before the automatic code, so an empty name is always kKmClear.
  if (km.isEmpty()) return kKmClear;
  if (km == AutoYs()) return kKmAuto;
  const int i = FindBanKm(d, ban, km);
  return i >= 0 ? i : kKmUnknown;
}

int GetNjsBanKm(const Document& d, int ban, int njs) {
  if (!ValidBan(d, ban) || njs < 0) return -1;
  const BanRec& b = d.Ban[ban];
  if (njs >= static_cast<int>(b.Kb.size())) return -1;
  return FirstByName(b.Kms, b.Kb[njs].Km);
}

int GetBanKbKm(const Document& d, int ban, int njs, bool useYs) {
  if (!ValidBan(d, ban) || njs < 0 || njs >= static_cast<int>(d.Ban[ban].Kb.size())) return kKmClear;
  const BanRec& b = d.Ban[ban];
  const int i = FirstByName(b.Kms, b.Kb[njs].Km);
  if (i >= 0) return i;
  // With no subject matching the cell text, useYs decides whether the effective preset or the cell
  // text picks the code.
  if (useYs) {
    const QString& ys = GetBanYs(d, ban, njs);
    if (ys == AutoYs()) return kKmAuto;
    return ys.isEmpty() ? kKmClear : kKmUnknown;
  }
  return b.Kb[njs].Km.isEmpty() ? kKmClear : kKmUnknown;
}

int GetKeXZIndex(const Document& d, const QString& name) {
  for (int i = 0; i < d.KeXZ.size(); ++i)
    if (d.KeXZ[i] == name) return i;
  return -1;
}

const QString& GetBanYs(const Document& d, int ban, int njs) {
  if (ban < 0 || njs < 0) return EmptyText();
  if (!ValidBan(d, ban)) return EmptyText();
  const BanRec& b = d.Ban[ban];
  // A class with UseOwnYs reads the preset stored in its own cell; every other class shares the
  // document-wide YsKb row.
  if (b.UseOwnYs) return njs < static_cast<int>(b.Kb.size()) ? b.Kb[njs].Ys : EmptyText();
  return njs < static_cast<int>(d.YsKb.size()) ? d.YsKb[njs] : EmptyText();
}

}  // namespace kb
