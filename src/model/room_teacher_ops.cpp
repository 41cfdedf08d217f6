/*
 * Adds, renames and deletes classrooms and teachers by rewriting every place that names them:
 * class subjects and cells, the move history and, for teachers, merged lessons, other teachers'
 * requirement links and group leaders. Each change ends by updating the tree and telling the
 * document's followers. SetTeaTs keeps requirement links mutual by editing both teachers' TsStr
 * slot by slot.
 */
#include "model/room_teacher_ops.h"

#include "model/document_follower.h"
#include "model/cell_primitives.h"
#include "model/class_subjects.h"
#include "model/entity_lists.h"
#include "model/lookups.h"
#include "model/merged_lessons.h"
#include "model/move_history.h"
#include "model/pinyin.h"
#include "model/slots.h"
#include "model/ts_string.h"

namespace kb {

namespace {

// Every class subject and cell whose field names `from` gets `to` ("" clears it).
void ReplaceInClasses(Document& d, QString BanKm::*kmField, QString BanSlot::*cellField, QString from,
                      QString to) {
  // from and to are copies, so overwriting the very field a caller took them from does not change
  // what later entries are compared with.
  for (BanRec& b : d.Ban) {
    for (BanKm& km : b.Kms)
      if (km.*kmField == from) km.*kmField = to;
    for (BanSlot& c : b.Kb)
      if (c.*cellField == from) c.*cellField = to;
  }
}

// Requirement entries of the other teachers that name `name` become `to`.
void RewriteTsLinks(Document& d, QString name, QString to) {
  for (TeaRec& t : d.Tea) {
    if (t.TsStr.isEmpty()) continue;
    // TsStr holds one entry per weekly cell joined by "|"; the string is only rewritten through
    // JoinTs when some entry named the teacher.
    QStringList e = t.TsStr.split(u'|');
    bool hit = false;
    for (QString& s : e)
      if (s == name) {
        s = to;
        hit = true;
      }
    if (hit) t.TsStr = JoinTs(e);
  }
}

}  // namespace

int AddJs(Document& d, QString name, QString py) {
  // An existing room of that name returns its index, and no second tree node is added.
  if (!ValidEntityName(name)) return -1;
  const int found = FindJs(d, name);
  if (found >= 0) return found;
  return AddNewJs(d, name, py);
}

int AddNewJs(Document& d, QString name, QString py) {
  const size_t i = FreeLastEntry(d.Js);
  d.Js[i].Name = name;
  d.Js[i].PY = py.isEmpty() ? GetPyStr(name) : py;
  d.observer().Treeview1Add(name, QStringLiteral("Sjs"), QStringLiteral("Mjs"));
  return static_cast<int>(i);
}

int AddTea(Document& d, QString name, QString py) {
  if (!ValidEntityName(name)) return -1;
  const int found = FindTea(d, name);
  if (found >= 0) return found;
  return AddNewTea(d, name, py);
}

int AddNewTea(Document& d, QString name, QString py) {
  const size_t i = FreeLastEntry(d.Tea);
  TeaRec& t = d.Tea[i];
  t.Name = name;
  // Every slot starts free (-1) and not held by a merged lesson; while DayKs is 0 both arrays are
  // empty.
  t.Kb.assign(SlotCount(d), -1);
  t.Dk.assign(SlotCount(d), 0);
  t.PY = py.isEmpty() ? GetPyStr(name) : py;
  d.observer().Treeview1Add(name, QStringLiteral("Ste"), QStringLiteral("Mte"));
  return static_cast<int>(i);
}

int RenameJs(Document& d, QString oldName, QString newName) {
  // Both names are trimmed before any lookup, so surrounding blanks neither miss the old room nor
  // slip a duplicate of the new one past FindJs.
  const QString from = oldName.trimmed(), to = newName.trimmed();
  if (to.isEmpty() || from.isEmpty()) return -1;
  const int i = FindJs(d, from);
  // Renaming a room to its own name is refused too, since FindJs then finds the new name.
  if (i < 0 || FindJs(d, to) >= 0 || !ValidEntityName(to)) return -1;
  // Classes and history are rewritten while the record still holds the old name; the tree is then
  // looked up by that old name.
  ReplaceInClasses(d, &BanKm::Js, &BanSlot::Js, from, to);
  d.history().RoomRenamed(from, to);
  d.Js[static_cast<size_t>(i)].Name = to;
  d.Js[static_cast<size_t>(i)].PY = GetPyStr(to);
  d.observer().TreeView1Rename(from, QStringLiteral("Sjs"), to);
  TellRenamed(d, RecordKind::Room, from, to);
  return i;
}

int DelJs(Document& d, QString name) {
  if (name.isEmpty()) return -1;
  const int i = FindJs(d, name);
  if (i < 0) return -1;
  // An empty Js means the class's own room, so a cleared field falls back to it.
  ReplaceInClasses(d, &BanKm::Js, &BanSlot::Js, name, QString());
  d.history().RoomDeleted(name);
  RemoveEntry(d.Js, static_cast<size_t>(i), [](JsRec& r) {
    r.Name.clear();
    r.PY.clear();
    r.TsStr.clear();
  });
  d.observer().TreeView1Remove(name, QStringLiteral("Sjs"));
  TellRemoved(d, RecordKind::Room, name);
  return i;
}

int RenameTea(Document& d, QString oldName, QString newName) {
  // The blank entry of an emptied list is no teacher: renaming "" would name
  // every cell without a teacher.
  if (oldName.isEmpty()) return -1;
  // Unlike RenameJs, the names are not trimmed; a rename to the same name is refused because
  // FindTea finds it.
  if (FindTea(d, newName) >= 0) return -1;
  const int i = FindTea(d, oldName);
  if (i < 0 || !ValidEntityName(newName)) return -1;
  ReplaceInClasses(d, &BanKm::Tea, &BanSlot::Tea, oldName, newName);
  d.history().TeacherRenamed(oldName, newName);
  d.Tea[static_cast<size_t>(i)].Name = newName;
  d.Tea[static_cast<size_t>(i)].PY = GetPyStr(newName);
  RewriteTsLinks(d, oldName, newName);
  for (GpRec& g : d.Gp)
    if (g.Leader == oldName) g.Leader = newName;
  bool merged = false;
  for (HbRec& h : d.Hb)
    for (QString& t : h.Teas)
      if (t == oldName) {
        t = newName;
        merged = true;
      }
  // Cells of merged lessons with several teachers hold the names joined; they
  // are written again from the merged lessons.
  if (merged) ReSetHb(d);
  d.observer().TreeView1Rename(oldName, QStringLiteral("Ste"), newName);
  TellRenamed(d, RecordKind::Teacher, oldName, newName);
  return i;
}

int DelTea(Document& d, QString name) {
  if (name.isEmpty()) return -1;
  const int i = FindTea(d, name);
  if (i < 0) return -1;
  // While the teacher is still listed, so every cleared cell frees its slot.
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    const int ban = static_cast<int>(b);
    for (size_t k = 0; k < d.Ban[b].Kms.size(); ++k)
      if (d.Ban[b].Kms[k].Tea == name) DelBanKmTea(d, ban, name, d.Ban[b].Kms[k].Name);
    // Lessons left behind by an earlier change of the subject's teacher.
    for (size_t s = 0; s < d.Ban[b].Kb.size(); ++s)
      if (d.Ban[b].Kb[s].Ts != 1 && d.Ban[b].Kb[s].Tea == name) ClearKe(d, ban, static_cast<int>(s), true);
  }
  d.history().TeacherDeleted(name);
  RemoveEntry(d.Tea, static_cast<size_t>(i), [](TeaRec& r) {
    r.Name.clear();
    r.PY.clear();
    r.TsStr.clear();
    r.Gp.clear();
  });
  // Other teachers' links to this name become empty entries.
  RewriteTsLinks(d, name, QString());
  for (GpRec& g : d.Gp)
    if (g.Leader == name) g.Leader.clear();
  bool merged = false;
  for (HbRec& h : d.Hb)
    if (h.Teas.removeAll(name) > 0) merged = true;
  if (merged) ReSetHb(d);
  d.observer().TreeView1Remove(name, QStringLiteral("Ste"));
  TellRemoved(d, RecordKind::Teacher, name);
  return i;
}

int SetTeaTs(Document& d, QString name, QString text) {
  const int t = FindTea(d, name);
  if (t < 0) return -1;
  // n counts weekly cells (DayKs periods times 7 weekdays); old and now are indexed over 0..n-1.
  const int n = d.DayKs * 7;
  const QStringList old = SplitTs(d.Tea[static_cast<size_t>(t)].TsStr, n);
  QStringList now = SplitTs(text, n);
  // An entry other than "" and "1" names a linked teacher; "1" is a plain mark, not a link.
  auto isLink = [](const QString& e) { return !e.isEmpty() && e != QStringLiteral("1"); };

  for (int i = 0; i < n; ++i) {
    if (now[i] == old[i]) continue;
    // The other side of a dropped or changed link is cleared only where it still names this
    // teacher; it is split directly, hence the bound check on i.
    if (isLink(old[i])) {
      const int u = FindTea(d, old[i]);
      if (u >= 0 && u != t) {
        QStringList e = d.Tea[static_cast<size_t>(u)].TsStr.split(u'|');
        if (i < e.size() && e[i] == name) {
          e[i].clear();
          d.Tea[static_cast<size_t>(u)].TsStr = JoinTs(e);
        }
      }
    }
    if (!isLink(now[i])) continue;
    const int v = FindTea(d, now[i]);
    const QString other = now[i];
    // The link is cleared first and put back only when the other teacher's cell accepts it.
    // Example: this teacher links cell 3 to B, but B's cell 3 holds "1", so the link is dropped
    // here and B keeps "1".
    now[i].clear();
    if (v < 0 || v == t) continue;  // no such teacher, or a link to itself
    QStringList e = SplitTs(d.Tea[static_cast<size_t>(v)].TsStr, n);
    if (e[i].isEmpty() || e[i] == name) {
      e[i] = name;
      now[i] = other;
    }
    // The other teacher's text is rewritten through SplitTs and JoinTs even when its entry is left
    // as it was.
    d.Tea[static_cast<size_t>(v)].TsStr = JoinTs(e);
  }
  d.Tea[static_cast<size_t>(t)].TsStr = JoinTs(now);
  return t;
}

}  // namespace kb
