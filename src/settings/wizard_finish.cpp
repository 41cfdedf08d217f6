#include "settings/wizard_finish.h"

#include <algorithm>
#include <new>

#include "files/saved_size.h"
#include "model/document_follower.h"
#include "model/init_data.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/pinyin.h"
#include "model/tree_rebuild.h"
#include "settings/wizard_assignments.h"
#include "settings/wizard_schedule.h"

namespace kb {

namespace {

QString ShortOf(QString name) {
  name.replace(QStringLiteral("年级"), QStringLiteral("."));
  name.replace(QStringLiteral("级"), QStringLiteral("."));
  return name;
}

// The lesson kind index of a period among the kinds the document gets.
int PeriodXZ(const QString& kind, const QStringList& keXZ) {
  const int k = WizardKindIndex(kind);
  if (k == kKindZk) return 0;
  if (keXZ.size() >= 3) return k;
  return keXZ.size() == 2 ? 1 : 0;
}

BanKm MakeBanKm(const LjKmRec& r, const WizardState& s, int kinds) {
  BanKm km;
  km.Name = r.Km;
  km.Js = r.Js;
  km.XZ.assign(static_cast<size_t>(kinds), KmXZ{});
  km.XZ[0].Ks = r.ZkKs;
  if (s.HasZzx && kinds > 1) km.XZ[1].Ks = r.ZzxKs;
  if (s.HasWzx && kinds > 1) km.XZ.back().Ks = r.WzxKs;
  return km;
}

// A class's cells, each naming the class and holding the school-wide preset.
std::vector<BanSlot> ClassCells(int index, const std::vector<QString>& ys) {
  std::vector<BanSlot> cells(ys.size());
  for (size_t njs = 0; njs < ys.size(); ++njs) {
    cells[njs].Ban = index;
    cells[njs].Ys = ys[njs];
  }
  return cells;
}

// The weeks of the rotation: the typed number when a cycle has that many, else 1.
int CycleWeeks(const WizardState& s) {
  const int weeks = WeeksNumber(s);
  return weeks < 1 || weeks > 4 ? 1 : weeks;
}

// Whether the classes of a grade get a subject: named, and given lessons or a room.
bool ClassesTake(const LjKmRec& r) { return !r.Km.isEmpty() && (!r.Js.isEmpty() || r.ZkKs + r.ZzxKs + r.WzxKs >= 1); }

// Whether entry b of the class list makes a class.
bool MakesClass(const WizardState& s, int b) {
  return !s.BanList[b].isEmpty() && static_cast<size_t>(b) < s.BanLj.size();
}

// The entry a class without subjects keeps: a count per kind like every other
// subject, so the document has the shape a stored one has.
BanKm EmptyKm(int kinds) {
  BanKm km;
  km.XZ.assign(static_cast<size_t>(kinds), KmXZ{});
  return km;
}

}  // namespace

QString MakeNewKbInfo(const WizardState& s, const QString& schoolName) {
  const QStringList lines = {
      QStringLiteral("新课表的信息如下"),
      QString(),
      QStringLiteral("  学校名：") + schoolName,
      QStringLiteral("  课表名：") + s.KbNameStr,
      QStringLiteral("保存位置：互联网"),
      QString(),
      QStringLiteral("年级总数：") + QString::number(RealRecords(s.LjList)),
      QStringLiteral("  班总数：") + QString::number(RealCount(s.BanList)),
      QStringLiteral("教师人数：") + QString::number(RealRecords(s.TeaList)),
      QStringLiteral("特殊教室：") + QString::number(RealCount(s.JsList)),
      QString(),
      QStringLiteral("下一步操作提示：1、单击工具栏上的“教室”设置教室属性→输入每个特殊教室能同时上课的班数 "
                     "2、单击工具栏中的“排课”进行排课"),
  };
  return lines.join(QStringLiteral("\r\n"));
}

NewKb MakeNewKb(const WizardState& s) {
  NewKb n;
  n.KbName = s.KbNameStr;
  n.ShortBanName = true;
  n.DayKs = s.KsNum;

  // The school days are a span from the first weekday with lessons to the last:
  // that is how every view, printout and run reads them.
  int first = -1;
  int last = -1;
  for (int d = 0; d < 7; ++d) {
    for (int i = 0; i < s.KsNum; ++i) {
      if (HasLesson(s, d + 7 * i)) {
        if (first < 0) first = d;
        last = d;
        break;
      }
    }
  }
  n.StartWeekDay = first < 0 ? 6 : first;
  n.WeekDays = first < 0 ? 0 : last - first + 1;

  n.WeekNum = CycleWeeks(s);

  n.KeXZ = QStringList{WizardKindName(kKindZk)};
  if (s.HasZzx) n.KeXZ << WizardKindName(kKindZzx);
  if (s.HasWzx) n.KeXZ << WizardKindName(kKindWzx);
  const int kinds = static_cast<int>(n.KeXZ.size());

  for (int i = 0; i < s.KsNum; ++i) {
    KsRec k;
    k.Name = QStringLiteral("第") + QString::number(i + 1) + QStringLiteral("节");
    k.Type = i < s.SwKsNum ? 0 : 1;
    k.XZ = PeriodXZ(i < s.KsKind.size() ? s.KsKind[i] : QString(), n.KeXZ);
    if (i > 0) {
      const KsRec& prev = n.Ks.back();
      k.Lt = (k.XZ == prev.XZ && k.Type == prev.Type) ? prev.Lt : !prev.Lt;
    }
    n.Ks.push_back(k);
  }

  const int slotCount = n.DayKs * 7 * n.WeekNum;
  n.YsKb.assign(static_cast<size_t>(slotCount), QString());
  n.KbXZ.assign(static_cast<size_t>(slotCount), 0);
  for (int njs = 0; njs < slotCount; ++njs) {
    const int cell = njs / n.WeekNum;
    if (HasLesson(s, cell)) n.YsKb[static_cast<size_t>(njs)] = AutoYs();
    n.KbXZ[static_cast<size_t>(njs)] = n.Ks[static_cast<size_t>(cell / 7)].XZ;
  }

  for (const LjKsRec& g : s.LjList) n.Lj.push_back(LjRec{g.Name, ShortOf(g.Name)});

  for (int b = 0; b < s.BanList.size(); ++b) {
    if (!MakesClass(s, b)) continue;
    const LjKsRec& grade = s.LjList[static_cast<size_t>(s.BanLj[static_cast<size_t>(b)])];
    BanRec ban;
    ban.LjName = grade.Name;
    ban.Name = QString::number(s.BanNo[static_cast<size_t>(b)]) + QStringLiteral("班");
    ban.LjShort = ShortOf(ban.LjName);
    ban.ShortName = QString(ban.Name).remove(QStringLiteral("班"));
    for (const LjKmRec& r : grade.Kms) {
      if (ClassesTake(r)) ban.Kms.push_back(MakeBanKm(r, s, kinds));
    }
    if (ban.Kms.empty()) ban.Kms.push_back(EmptyKm(kinds));
    ban.Kb = ClassCells(static_cast<int>(n.Ban.size()), n.YsKb);
    n.Ban.push_back(std::move(ban));
  }

  for (const QString& km : s.KmList) {
    GpRec g;
    g.Name = km;
    g.PY = GetPyStr(km);
    g.IsKm = true;
    n.Gp.push_back(g);
  }

  for (const TeaRkRec& t : s.TeaList) {
    TeaRec tea;
    tea.Name = t.Name;
    tea.PY = GetPyStr(t.Name);
    tea.Kb.assign(static_cast<size_t>(slotCount), -1);
    tea.Dk.assign(static_cast<size_t>(slotCount), 0);
    n.Tea.push_back(tea);
    // The whole assignment text is matched, so a space inside a subject or a
    // grade name does not cut it apart.
    for (const QString& rk : t.Rk) {
      if (rk.isEmpty()) continue;
      for (BanRec& ban : n.Ban) {
        const QString key = BanKey(ban);
        for (BanKm& km : ban.Kms)
          if (!km.Name.isEmpty() && rk == AssignmentText(km.Name, key)) km.Tea = t.Name;
      }
    }
  }

  for (const QString& js : s.JsList) {
    JsRec r;
    r.Name = js;
    r.PY = GetPyStr(js);
    n.Js.push_back(r);
  }

  HbRec hb;
  hb.Teas = QStringList{QString()};
  hb.Bans = QStringList{QString()};
  hb.Kb.assign(static_cast<size_t>(n.DayKs) * 7, 0);
  n.Hb.push_back(hb);

  // Lists are never empty, whatever a state that skipped the check held.
  if (n.Lj.empty()) n.Lj.emplace_back();
  if (n.Ban.empty()) {
    n.Ban.emplace_back();
    n.Ban.back().Kms.push_back(EmptyKm(kinds));
    n.Ban.back().Kb = ClassCells(0, n.YsKb);
  }
  if (n.Gp.empty()) n.Gp.emplace_back();
  if (n.Tea.empty()) {
    n.Tea.emplace_back();
    n.Tea.back().Kb.assign(static_cast<size_t>(slotCount), -1);
    n.Tea.back().Dk.assign(static_cast<size_t>(slotCount), 0);
  }
  if (n.Ks.empty()) n.Ks.emplace_back();
  return n;
}

void ApplyNewKb(Document& d, NewKb&& kb) {
  d.KbFileName.clear();
  InitData(d);
  d.KbName = std::move(kb.KbName);
  d.ShortBanName = kb.ShortBanName;
  d.DayKs = kb.DayKs;
  d.StartWeekDay = kb.StartWeekDay;
  d.WeekDays = kb.WeekDays;
  d.WeekNum = kb.WeekNum;
  d.KeXZ = std::move(kb.KeXZ);
  d.Ks = std::move(kb.Ks);
  d.YsKb = std::move(kb.YsKb);
  d.KbXZ = std::move(kb.KbXZ);
  d.Lj = std::move(kb.Lj);
  d.Ban = std::move(kb.Ban);
  d.Gp = std::move(kb.Gp);
  d.Tea = std::move(kb.Tea);
  d.Js = std::move(kb.Js);
  d.Hb = std::move(kb.Hb);
  TellReplaced(d);
}

qint64 NewKbLeastSavedBytes(const WizardState& s) {
  // The counts MakeNewKb gives, each list at least one entry long.
  SavedShape shape;
  shape.weeklyCells = qint64(s.KsNum) * 7;
  shape.slotCount = shape.weeklyCells * CycleWeeks(s);
  shape.kinds = 1 + (s.HasZzx ? 1 : 0) + (s.HasWzx ? 1 : 0);
  std::vector<qint64> gradeSubjects(s.LjList.size(), 0);
  for (size_t g = 0; g < s.LjList.size(); ++g) {
    for (const LjKmRec& r : s.LjList[g].Kms) gradeSubjects[g] += ClassesTake(r) ? 1 : 0;
  }
  for (int b = 0; b < s.BanList.size(); ++b) {
    if (!MakesClass(s, b)) continue;
    ++shape.classes;
    shape.subjects += std::max<qint64>(1, gradeSubjects[static_cast<size_t>(s.BanLj[static_cast<size_t>(b)])]);
  }
  shape.classes = std::max<qint64>(1, shape.classes);
  shape.subjects = std::max(shape.subjects, shape.classes);
  // Every teacher starts with every slot free.
  shape.teachers = shape.freeTeachers = std::max<qint64>(1, static_cast<qint64>(s.TeaList.size()));
  shape.merged = 1;
  return LeastSavedBytes(shape);
}

QString MakeNewDocument(const Document& d, const WizardState& s, Document& fresh) {
  // The shape alone refuses a document far past the cap, whose tables might
  // not even fit in memory; the whole document, kept settings included, then
  // decides one near it.
  try {
    const qint64 least = NewKbLeastSavedBytes(s);
    if (least > kStoreMaxBytes) return MsgTooLargeToSave(least, true);
    StartFrom(d, fresh);
    ApplyNewKb(fresh, MakeNewKb(s));
    const qint64 size = SavedBytes(fresh);
    if (size > kStoreMaxBytes) return MsgTooLargeToSave(size);
  } catch (const std::bad_alloc&) {
    return MsgNoMemoryToSave();
  }
  return QString();
}

void PutNewDocument(Document& d, Document& fresh) {
  ReplaceDocument(d, fresh);
  d.history().REC = true;
  WriteTreeview1(d);
  TellReplaced(d);
}

}  // namespace kb
