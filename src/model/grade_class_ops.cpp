/*
 * Adds, renames and deletes grades and classes while keeping references to them in step. A class
 * is keyed by its grade name plus its own name, and merged lessons and the class sheet's copy
 * source hold those keys. Teacher slots hold class indexes, so deleting a class renumbers them and
 * empties the move history. The observer or the tree and the followers are told after each change.
 */
#include "model/grade_class_ops.h"

#include <algorithm>

#include "model/document_follower.h"
#include "model/class_subjects.h"
#include "model/entity_lists.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "model/tree_rebuild.h"

namespace kb {

namespace {

// name with suffix appended when it does not end in it.
QString WithSuffix(const QString& name, const QString& suffix) {
  return name.endsWith(suffix) ? name : name + suffix;
}

// A grade's short name: every "年级", then every "级", becomes ".".
QString GradeShort(QString name) {
  // "年级" is replaced first: 高一年级 becomes "高一.", whereas replacing "级" first would leave "高一年.".
  return name.replace(QStringLiteral("年级"), QStringLiteral(".")).replace(QStringLiteral("级"), QStringLiteral("."));
}
// A class entry about to be made new (the blank class of no grade) may still
// hold lessons, from a document saved before such a class was kept empty: the
// teacher slots naming it must not outlive its cells and clash with the new
// class's lessons. Merged-lesson slots (Dk 1) are the merged lessons' own.
void FreeReusedEntry(Document& d, int i) {
  // held ends true when any cell of the old entry names a subject or any plain teacher slot
  // pointed at it.
  bool held = false;
  for (const BanSlot& s : d.Ban[static_cast<size_t>(i)].Kb) held = held || !s.Km.isEmpty();
  for (TeaRec& t : d.Tea)
    for (size_t s = 0; s < t.Kb.size(); ++s)
      if (t.Kb[s] == i && (s >= t.Dk.size() || t.Dk[s] == 0)) {
        t.Kb[s] = -1;
        held = true;
      }
  // Recorded moves into the old cells would land in the new class.
  if (held) d.history().Clear();
}
}  // namespace

int AddLj(Document& d, QString name) {
  const QString trimmed = name.trimmed();
  // Returns -1 for an unusable name; the stored name always ends in 级, so 初一 and 初一级 name the same
  // grade.
  if (!ValidEntityName(trimmed)) return -1;
  const QString lj = LjStoredName(trimmed);
  const int found = FindLj(d, lj);
  if (found >= 0) return found;
  return AddNewLj(d, FreeFirstEntry(d.Lj), lj);
}

QString LjStoredName(const QString& name) { return WithSuffix(name.trimmed(), QStringLiteral("级")); }

QString BanStoredName(const QString& name) { return WithSuffix(name.trimmed(), QStringLiteral("班")); }

int AddNewLj(Document& d, size_t i, QString lj) {
  if (i == d.Lj.size()) d.Lj.emplace_back();
  d.Lj[i].Name = lj;
  d.Lj[i].Short = GradeShort(lj);
  d.observer().GradeNodeAdded(lj);
  return static_cast<int>(i);
}

int AddBan(Document& d, QString lj, QString name) {
  const QString grade = lj.trimmed();
  const QString trimmed = name.trimmed();
  const int g = FindLj(d, grade);
  // The grade must already exist under exactly this trimmed name; no 级 suffix is added here.
  if (g < 0 || grade.isEmpty() || !ValidEntityName(trimmed)) return -1;
  const QString cls = BanStoredName(trimmed);
  // Classes are looked up by key, the grade plus the stored name: grade 初一级 and name 1 give 初一级1班.
  const int found = FindBan(d, grade + cls);
  if (found >= 0) return found;
  return AddNewBan(d, FreeFirstEntry(d.Ban), g, cls);
}

int AddNewBan(Document& d, size_t i, int g, QString cls) {
  // Appends when i is past the end; a reused entry first has the teacher slots still naming its
  // index freed.
  if (i == d.Ban.size()) d.Ban.emplace_back();
  else FreeReusedEntry(d, static_cast<int>(i));
  const QString grade = d.Lj[static_cast<size_t>(g)].Name.trimmed();
  BanRec& b = d.Ban[i];
  // Every cell is reset, then stamped with this class's index and with its slot's school preset
  // wherever YsKb reaches that far.
  b.Kb.assign(SlotCount(d), BanSlot{});
  b.Kms = {NewBanKm(d)};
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

int SetLjShort(Document& d, QString lj, QString shortName) {
  QString sh = GradeShort(shortName);
  if (!sh.endsWith(u'.')) sh += u'.';
  const int g = FindLj(d, lj);
  if (g < 0) return -1;
  // Refused when any grade, this one included, already has that short name, so setting the current
  // short name again returns -1.
  for (const LjRec& r : d.Lj)
    if (r.Short == sh) return -1;
  for (BanRec& b : d.Ban)
    if (b.LjName == lj) b.LjShort = sh;
  d.Lj[static_cast<size_t>(g)].Short = sh;
  return g;
}

int RenameLj(Document& d, QString oldName, QString newName, QString shortName) {
  if (oldName.isEmpty() || !ValidEntityName(newName)) return -1;
  const QString to = WithSuffix(newName, QStringLiteral("级"));
  const int g = FindLj(d, oldName);
  if (g < 0 || FindLj(d, to) >= 0) return -1;
  // Only the keys of this grade's own classes: another grade whose name merely
  // begins with the old name keeps its keys.
  std::vector<std::pair<QString, QString>> keys;
  for (BanRec& b : d.Ban) {
    if (b.LjName != oldName) continue;
    // The new key joins the new grade name to the class's own name, e.g. 初一级1班 becomes 初二级1班.
    const QString oldKey = BanKey(b), newKey = to + b.Name;
    for (HbRec& h : d.Hb)
      for (QString& k : h.Bans)
        if (k == oldKey) k = newKey;
    if (d.CopyBanKey == oldKey) d.CopyBanKey = newKey;
    b.LjName = to;
    keys.emplace_back(oldKey, newKey);
  }
  // The grade is renamed before SetLjShort, which finds the grade and its classes under the new
  // name.
  d.Lj[static_cast<size_t>(g)].Name = to;
  if (!shortName.isEmpty() && shortName != d.Lj[static_cast<size_t>(g)].Short) SetLjShort(d, to, shortName);
  WriteTreeview1(d);
  TellRenamed(d, RecordKind::Grade, oldName, to);
  // Followers hear about the grade first, then about each of its classes under old and new key.
  for (const auto& [from, into] : keys) TellRenamed(d, RecordKind::Class, from, into);
  return g;
}

int DelLj(Document& d, QString name) {
  if (name.isEmpty()) return -1;
  const int g = FindLj(d, name);
  if (g < 0) return -1;
  // Deleting from the last class down keeps the indexes of the classes not yet visited valid while
  // DelBan shifts later ones.
  for (int b = static_cast<int>(d.Ban.size()) - 1; b >= 0; --b)
    if (d.Ban[static_cast<size_t>(b)].LjName == name) DelBan(d, b);
  // The only grade is emptied in place instead, which keeps the list non-empty.
  RemoveEntry(d.Lj, static_cast<size_t>(g), [](LjRec& r) {
    r.Name.clear();
    r.Short.clear();
  });
  d.observer().TreeView1Remove(name, QStringLiteral("Mlj"));
  TellRemoved(d, RecordKind::Grade, name);
  return g;
}

int RenameBan(Document& d, int ban, QString name) {
  const QString trimmed = name.trimmed();
  if (!ValidEntityName(trimmed)) return -1;
  const QString to = WithSuffix(trimmed, QStringLiteral("班"));
  BanRec& b = d.Ban[static_cast<size_t>(ban)];
  if (to == b.Name) return ban;
  const QString oldKey = BanKey(b), newKey = b.LjName + to;
  if (FindBan(d, newKey) >= 0) return -1;
  b.Name = to;
  if (d.CopyBanKey == oldKey) d.CopyBanKey = newKey;
  for (HbRec& h : d.Hb)
    for (QString& k : h.Bans)
      if (k == oldKey) k = newKey;
  d.observer().ClassNodeRenamed(oldKey, newKey, to);
  TellRenamed(d, RecordKind::Class, oldKey, newKey);
  return ban;
}

int SetBanShort(Document& d, int ban, QString shortName) {
  const QString sh = shortName.trimmed();
  if (sh.isEmpty()) return -1;
  d.Ban[static_cast<size_t>(ban)].ShortName = sh;
  return ban;
}

int DelBan(Document& d, int ban) {
  if (ban < 0 || ban >= static_cast<int>(d.Ban.size())) return -1;
  // The key is taken before the entry is overwritten, because merged lessons and followers need it
  // afterwards.
  const QString key = BanKey(d.Ban[ban]);
  const int n = static_cast<int>(d.Ban.size());
  if (n > 1) {
    // Later classes move down one place and their cells are renumbered: deleting class 2 of 5
    // makes class 3 the new 2.
    for (int i = ban; i < n - 1; ++i) {
      d.Ban[i] = std::move(d.Ban[i + 1]);
      for (BanSlot& s : d.Ban[i].Kb) s.Ban = i;
    }
    for (TeaRec& t : d.Tea) {
      for (size_t s = 0; s < t.Kb.size(); ++s) {
        // Merged-lesson slots (Dk not 0) are left alone. Other slots naming the deleted class are
        // freed, and those naming a later class follow it down, e.g. 4 becomes 3.
        if (s < t.Dk.size() && t.Dk[s] != 0) continue;
        if (t.Kb[s] == ban) t.Kb[s] = -1;
        else if (t.Kb[s] > ban) t.Kb[s] -= 1;
      }
    }
    d.Ban.pop_back();
  } else {
    // With one class left, it is emptied in place and every plain teacher slot is freed, whatever
    // class it named.
    for (TeaRec& t : d.Tea)
      for (size_t s = 0; s < t.Kb.size(); ++s)
        if (s >= t.Dk.size() || t.Dk[s] == 0) t.Kb[s] = -1;
    BanRec& b = d.Ban[0];
    b.LjName.clear();
    b.LjShort.clear();
    b.Name.clear();
    b.ShortName.clear();
    b.Kms = {NewBanKm(d)};
    b.Kb.assign(SlotCount(d), BanSlot{});
  }
  for (HbRec& h : d.Hb) h.Bans.removeAll(key);
  // The class sheet's copy source is a class index too.
  if (d.CopyBan == ban) d.CopyBan = 0;
  else if (d.CopyBan > ban) d.CopyBan -= 1;
  // Recorded moves address classes by index.
  d.history().Clear();
  d.observer().TreeView1Remove(key, QStringLiteral("Sba"));
  TellRemoved(d, RecordKind::Class, key);
  // Success returns 0, not the index; -1 is returned only for an index out of range.
  return 0;
}

}  // namespace kb
