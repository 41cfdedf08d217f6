#include <QHash>
#include <QSet>

#include "files/saved_size.h"
#include "model/class_subjects.h"
#include "model/document_budget.h"
#include "model/document_follower.h"
#include "model/document_shape.h"
#include "model/entity_lists.h"
#include "model/grade_class_ops.h"
#include "model/init_data.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/room_teacher_ops.h"
#include "model/slots.h"
#include "model/storable_text.h"
#include "model/subject_group_ops.h"
#include "model/tree_rebuild.h"
#include "platform/file_read.h"
#include "platform/numbers.h"
#include "printing/settings_task_names.h"
#include "printing/settings_value_refusals.h"
#include "printing/settings_workbook.h"
#include "sheet/address.h"
#include "sheet/workbook_reader.h"

namespace kb {

using namespace sheet;

namespace {

const QString kNotSettings = QStringLiteral("这不是一个课表配置文件！");

// One task row of "课程任务": teacher, grade, class, subject, room, counts.
struct TaskRow {
  QString tea, lj, ban, km, js;
  std::vector<int> counts;
};

// Everything the import writes, read and checked before the document changes.
struct Staged {
  QString SchoolName, KbName;
  int WeekNum = 1, morning = 0, afternoon = 0;
  QStringList KeXZ;
  QStringList periodNames;
  std::vector<int> mondayKinds;
  std::vector<QString> presets;  // [day * DayKs + p]
  std::vector<int> kinds;        // [day * DayKs + p]
  std::vector<TaskRow> rows;
  int DayKs() const { return morning + afternoon; }
};

// A check that failed: which message, and the cell it names. `message` is the
// whole message when the refusal has one of its own.
struct Refusal {
  ImportResult result = ImportResult::Failed;
  QString cell;
  QString message;
};

QString CellName(const Worksheet& ws, int r, int c) { return ws.Name + QLatin1Char('!') + CellAddress(r, c); }

QString TextAt(const Worksheet& ws, int r, int c) { return ws.Shown(r, c).ToText(); }

// A number cell's value as the user sees it in a message: the number read
// (not the date or time its format shows), a text as typed, an empty cell as
// the 0 it reads as.
QString ValueText(const Worksheet& ws, int r, int c) {
  const CellValue v = ws.Shown(r, c);
  if (v.type == CellValue::Type::Number) return NumStr(v.number);
  const QString text = v.ToText().trimmed();
  return text.isEmpty() ? QStringLiteral("0") : text;
}

// A 16-bit whole number: empty is 0, a fraction rounds half to even; a text
// must read as a number.
bool Int16At(const Worksheet& ws, int r, int c, int* out) {
  const CellValue v = ws.Shown(r, c);
  double n = 0;
  switch (v.type) {
    case CellValue::Type::Empty:
      *out = 0;
      return true;
    case CellValue::Type::Number:
      n = v.number;
      break;
    case CellValue::Type::Text: {
      bool ok = false;
      n = v.text.trimmed().toDouble(&ok);
      if (!ok) return false;
      break;
    }
    case CellValue::Type::Flag:
      return false;
  }
  if (!(n >= -32768.5 && n <= 32767.5)) return false;
  const int i = CInt(n);
  if (i < -32768 || i > 32767) return false;
  *out = i;
  return true;
}

bool BadName(const QString& s) { return s.contains(QLatin1Char('|')) || s.contains(QLatin1Char(',')); }

// The task rows: from row 3 to the first whose A and B are both empty.
int TaskRows(const Worksheet& task) {
  int r = 3;
  while (r <= task.UsedRows() && !(TextAt(task, r, 1) + TextAt(task, r, 2)).isEmpty()) ++r;
  return r - 3;
}

// What the task rows can add: the distinct texts that name a teacher (A), a
// room (E), a grade (B), a class of a grade (B and C) and a subject (D, with a
// grade), counted on the workbook's own texts so that the count takes no more
// memory than they do, and the rows that can add a class subject entry (grade,
// class and subject). Texts that the adds store as one name count apart, which
// only overstates the claim.
struct RowNames {
  qint64 teachers = 0, rooms = 0, grades = 0, classes = 0, subjects = 0, entries = 0;
  // Characters of every distinct class's grade and class names, trimmed. A
  // saved document writes both with each class, at least a byte a character,
  // and the import keys its classes by the two joined: past the store's cap
  // the workbook is refused before those keys are built.
  qint64 classNameChars = 0;
};

RowNames CountRowNames(const Worksheet& task, int rows) {
  QSet<QString> tea, js, lj, km;
  QSet<std::pair<QString, QString>> ban;
  qint64 entries = 0;
  for (int r = 3; r < 3 + rows; ++r) {
    if (QString a = TextAt(task, r, 1); !a.isEmpty()) tea.insert(a);
    if (QString e = TextAt(task, r, 5); !e.isEmpty()) js.insert(e);
    QString b = TextAt(task, r, 2);
    if (b.isEmpty()) continue;
    QString c = TextAt(task, r, 3);
    QString d = TextAt(task, r, 4);
    if (!c.isEmpty()) ban.insert({b, c});
    if (!d.isEmpty()) km.insert(d);
    if (!c.isEmpty() && !d.isEmpty()) ++entries;
    lj.insert(b);
  }
  RowNames n{tea.size(), js.size(), lj.size(), ban.size(), km.size(), entries};
  for (const auto& [b, c] : ban) n.classNameChars += b.trimmed().size() + c.trimmed().size();
  return n;
}

// What the workbook claims: the reset's placeholder class and teacher and every
// class and teacher the rows add, each with a cell per slot; the subject
// entries, a count per lesson kind each: at most one a row that names a class
// and a subject, besides the placeholder entry every class starts with (a row
// of a teacher alone adds none); the periods, grades, rooms and subjects.
DocumentClaim Claim(const Staged& st, const RowNames& names) {
  DocumentClaim c;
  c.weeklyCells = qint64(st.DayKs()) * 7;
  c.slotCount = c.weeklyCells * st.WeekNum;
  c.kinds = st.KeXZ.size();
  c.classes = names.classes + 1;
  c.teachers = names.teachers + 1;
  c.subjects = names.entries + c.classes;
  c.merged = 1;
  c.records = names.grades + names.rooms + names.subjects + 3 + st.DayKs();
  c.schoolSlots = 2 * c.slotCount;
  return c;
}

bool Stage(const Workbook& wb, Staged* st, Refusal* no) {
  const Worksheet* set = wb.Sheet(kSheetSettings);
  if (!set) {
    no->cell = kSheetSettings;
    return false;
  }
  if (TextAt(*set, 1, 1) != kSettingsMarker || TextAt(*set, 1, 2) != kSettingsVersion) {
    no->result = ImportResult::NotSettings;
    return false;
  }
  const Worksheet* per = wb.Sheet(kSheetPeriods);
  const Worksheet* task = wb.Sheet(kSheetTasks);
  if (!per || !task) {
    no->cell = per ? kSheetTasks : kSheetPeriods;
    return false;
  }
  auto fail = [no](ImportResult r, const QString& cell) {
    no->result = r;
    no->cell = cell;
    return false;
  };
  // A refusal with a message of its own about the cell `at` ("" for none).
  auto refuse = [no](const QString& at, const QString& message) {
    no->result = ImportResult::Refused;
    no->cell = at;
    no->message = message;
    return false;
  };
  // Every text taken must be one a saved document can carry.
  auto uncarried = [&](const Worksheet& ws, int r, int c) {
    const QString at = CellName(ws, r, c);
    return refuse(at, MsgCannotCarry(at));
  };
  // A name holding a separator would come back from a saved document as two.
  auto separated = [&](const Worksheet& ws, int r, int c, const QString& name) {
    const QString at = CellName(ws, r, c);
    return refuse(at, MsgSeparatorInCell(at, name));
  };
  // A kind holding a separator cannot be read back: B7 joins the kinds by "|",
  // a saved document by ",".
  auto kindSeparated = [&](const Worksheet& ws, int r, int c, const QString& kind) {
    const QString at = CellName(ws, r, c);
    return refuse(at, MsgSeparatorInKindCell(at, kind));
  };
  st->SchoolName = TextAt(*set, 2, 2);
  if (!XmlCanCarry(st->SchoolName)) return uncarried(*set, 2, 2);
  st->KbName = TextAt(*set, 3, 2);
  if (!XmlCanCarry(st->KbName)) return uncarried(*set, 3, 2);
  int* numbers[] = {&st->WeekNum, &st->morning, &st->afternoon};
  for (int i = 0; i < 3; ++i) {
    if (!Int16At(*set, 4 + i, 2, numbers[i])) return fail(ImportResult::Failed, CellName(*set, 4 + i, 2));
  }
  // A value the document cannot take is refused saying what is wrong with it.
  if (st->WeekNum < 1 || st->WeekNum > 4) {
    const QString at = CellName(*set, 4, 2);
    return refuse(at, MsgWeeksOutOfRange(at, ValueText(*set, 4, 2)));
  }
  if (st->morning < 0) {
    const QString at = CellName(*set, 5, 2);
    return refuse(at, MsgPeriodsBelowZero(at, QStringLiteral("上午节数"), ValueText(*set, 5, 2)));
  }
  if (st->afternoon < 0) {
    const QString at = CellName(*set, 6, 2);
    return refuse(at, MsgPeriodsBelowZero(at, QStringLiteral("下午节数"), ValueText(*set, 6, 2)));
  }
  if (st->DayKs() < 2 || st->DayKs() > 30) {
    // The two cells together give the periods: either may be the one to mend.
    const QString at = CellName(*set, 5, 2) + QStringLiteral("、") + CellAddress(6, 2);
    return refuse(at, MsgPeriodsOutOfRange(at, st->DayKs()));
  }
  const QString kinds = TextAt(*set, 7, 2);
  if (!XmlCanCarry(kinds)) return uncarried(*set, 7, 2);
  st->KeXZ = kinds.split(QLatin1Char('|'));
  if (kinds.isEmpty() || !st->KeXZ.front().startsWith(QStringLiteral("正课"))) {
    const QString at = CellName(*set, 7, 2);
    return refuse(at, MsgKindsNotStartingRegular(at, kinds.isEmpty() ? QString() : st->KeXZ.front()));
  }
  // A saved document joins the kinds by ",": a kind holding one would come back as two.
  for (const QString& k : st->KeXZ)
    if (k.contains(QLatin1Char(','))) return kindSeparated(*set, 7, 2, k);
  // Before anything is sized by the rows and kinds.
  const int rows = TaskRows(*task);
  const RowNames names = CountRowNames(*task, rows);
  if (!WithinBudget(Claim(*st, names)) || names.classNameChars > kStoreMaxBytes) {
    no->result = ImportResult::Refused;
    no->message = MsgTooLarge();
    return false;
  }

  const int n = st->DayKs();
  // An empty kind cell is the regular lesson; a name must be one of B7's.
  auto kindAt = [&](int r, int c, int* out) {
    const QString name = TextAt(*per, r, c);
    *out = name.isEmpty() ? 0 : static_cast<int>(st->KeXZ.indexOf(name));
    if (*out >= 0) return true;
    if (BadName(name)) return kindSeparated(*per, r, c, name);
    const QString at = CellName(*per, r, c);
    return refuse(at, MsgKindUnknown(at, name, CellName(*set, 7, 2)));
  };
  st->mondayKinds.assign(static_cast<size_t>(n), 0);
  st->presets.assign(static_cast<size_t>(7 * n), QString());
  st->kinds.assign(static_cast<size_t>(7 * n), 0);
  for (int p = 0; p < n; ++p) {
    const QString name = TextAt(*per, 2, p + 2);
    if (!XmlCanCarry(name)) return uncarried(*per, 2, p + 2);
    if (BadName(name)) return separated(*per, 2, p + 2, name);
    st->periodNames << name;
    if (!kindAt(13, p + 2, &st->mondayKinds[static_cast<size_t>(p)])) return false;
    for (int day = 0; day < 7; ++day) {
      const size_t i = static_cast<size_t>(day * n + p);
      st->presets[i] = TextAt(*per, day + 3, p + 2);
      if (!XmlCanCarry(st->presets[i])) return uncarried(*per, day + 3, p + 2);
      if (BadName(st->presets[i])) return separated(*per, day + 3, p + 2, st->presets[i]);
      if (!kindAt(day + 12, p + 2, &st->kinds[i])) return false;
    }
  }

  // The count columns are headed by the kinds' names. A kind no slot has gives
  // no kind cell, but its heading still shows the "|" that B7 split it at,
  // which would move every later count into another kind.
  for (int k = 0; k < st->KeXZ.size(); ++k) {
    const QString head = TextAt(*task, 2, k + 6);
    if (head.contains(QLatin1Char('|'))) return kindSeparated(*task, 2, k + 6, head);
  }
  // Only now: a kind beginning or ending with "|" also leaves an empty name in
  // B7, and the cells above name it whole.
  // A blank kind is no name either (系统设置 refuses one just the same).
  for (const QString& k : st->KeXZ) {
    if (!k.trimmed().isEmpty()) continue;
    const QString at = CellName(*set, 7, 2);
    return refuse(at, MsgEmptyKindInCell(at));
  }
  // A repeated kind too, compared exactly as the kind cells are looked up: a
  // cell finds the first of a name, so the later one's slots would become the
  // earlier one's (系统设置 refuses a repeat as well).
  QSet<QString> named;
  for (const QString& k : st->KeXZ) {
    if (named.contains(k)) {
      const QString at = CellName(*set, 7, 2);
      return refuse(at, MsgRepeatedKindInCell(at, k));
    }
    named.insert(k);
  }

  st->rows.reserve(static_cast<size_t>(rows));
  TaskRowNames taken;
  for (int r = 3; r < 3 + rows; ++r) {
    TaskRow row;
    QString* fields[] = {&row.tea, &row.lj, &row.ban, &row.km, &row.js};
    for (int c = 0; c < 5; ++c) {
      *fields[c] = TextAt(*task, r, c + 1);
      if (!XmlCanCarry(*fields[c])) return uncarried(*task, r, c + 1);
      if (BadName(*fields[c])) return separated(*task, r, c + 1, *fields[c]);
    }
    // A room cell of blanks names no room, as an empty one does: no room would
    // be added by that name, and the class subject would be held in it.
    if (row.js.trimmed().isEmpty()) row.js.clear();
    // Two different texts never become one grade or class in silence.
    // The message names both cells.
    if (const QString merged = taken.Take(row.lj, row.ban, r); !merged.isEmpty()) return refuse(QString(), merged);
    // Every count is checked; only a row that can add a class subject keeps
    // them, so that rows of a teacher alone take no memory per kind.
    const bool entry = !row.lj.isEmpty() && !row.ban.isEmpty() && !row.km.isEmpty();
    if (entry) row.counts.reserve(static_cast<size_t>(st->KeXZ.size()));
    for (int k = 0; k < st->KeXZ.size(); ++k) {
      int v = 0;
      if (!Int16At(*task, r, k + 6, &v)) return fail(ImportResult::Failed, CellName(*task, r, k + 6));
      if (v < 0) {
        const QString at = CellName(*task, r, k + 6);
        return refuse(at, MsgCountBelowZero(at, ValueText(*task, r, k + 6)));
      }
      if (entry) row.counts.push_back(v);
    }
    st->rows.push_back(std::move(row));
  }
  return true;
}

// Name indexes of the lists the rows add to, so each row finds or adds its
// records without scanning them: the import owns the fresh document while it
// runs, and nothing else adds, renames or removes an entry meanwhile. Each
// answers as the model's lookup would: the first entry of a name, the last for
// subjects; unnamed entries match no name a row can add.
class RowIndex {
 public:
  explicit RowIndex(const Document& d) {
    for (size_t i = 0; i < d.Tea.size(); ++i) First(tea_, d.Tea[i].Name, i);
    for (size_t i = 0; i < d.Js.size(); ++i) First(js_, d.Js[i].Name, i);
    for (size_t i = 0; i < d.Lj.size(); ++i) First(lj_, d.Lj[i].Name, i);
    for (size_t i = 0; i < d.Ban.size(); ++i)
      if (!d.Ban[i].Name.isEmpty()) First(ban_, BanKey(d.Ban[i]), i);
    for (size_t i = 0; i < d.Gp.size(); ++i)
      if (!d.Gp[i].Name.isEmpty()) gp_.insert(d.Gp[i].Name, static_cast<int>(i));
  }

  // As AddTea(d, name, "").
  int Tea(Document& d, const QString& name) {
    if (!ValidEntityName(name)) return -1;
    if (const auto it = tea_.constFind(name); it != tea_.cend()) return *it;
    return tea_[name] = AddNewTea(d, name, QString());
  }
  // As AddJs(d, name, "").
  int Js(Document& d, const QString& name) {
    if (!ValidEntityName(name)) return -1;
    if (const auto it = js_.constFind(name); it != js_.cend()) return *it;
    return js_[name] = AddNewJs(d, name, QString());
  }
  // As AddGp(d, name, "", 0, true).
  int Km(Document& d, const QString& name) {
    if (!ValidEntityName(name)) return -1;
    if (const auto it = gp_.constFind(name); it != gp_.cend()) return *it;
    return gp_[name] = AddNewGp(d, name, QString(), 0, true);
  }
  // As AddLj(d, name).
  int Lj(Document& d, const QString& name) {
    const QString lj = TaskGradeName(name);
    if (lj.isEmpty()) return -1;
    if (const auto it = lj_.constFind(lj); it != lj_.cend()) return *it;
    return lj_[lj] = AddNewLj(d, FreeFrom(d.Lj, &freeLj_), lj);
  }
  // As AddBan(d, lj, name).
  int Ban(Document& d, const QString& lj, const QString& name) {
    const QString grade = lj.trimmed();
    const int g = grade.isEmpty() ? -1 : lj_.value(grade, -1);
    const QString cls = TaskClassName(name);
    if (g < 0 || cls.isEmpty()) return -1;
    const QString key = grade + cls;
    if (const auto it = ban_.constFind(key); it != ban_.cend()) return *it;
    return ban_[key] = AddNewBan(d, FreeFrom(d.Ban, &freeBan_), g, cls);
  }

 private:
  static void First(QHash<QString, int>& h, const QString& name, size_t i) {
    if (!name.isEmpty() && !h.contains(name)) h.insert(name, static_cast<int>(i));
  }
  // The first unnamed entry, as FreeFirstEntry finds it (the size when none):
  // entries only gain names here, so the search goes on from the last one.
  template <class List>
  static size_t FreeFrom(const List& list, size_t* from) {
    while (*from < list.size() && !list[*from].Name.isEmpty()) ++*from;
    return *from;
  }

  QHash<QString, int> tea_, js_, lj_, ban_, gp_;
  size_t freeLj_ = 0, freeBan_ = 0;
};

void Apply(Document& d, const Staged& st, PrintProgress& progress) {
  InitData(d);
  d.SchoolName = st.SchoolName;
  d.KbName = st.KbName;
  d.WeekNum = st.WeekNum;
  d.DayKs = st.DayKs();
  d.KeXZ = st.KeXZ;
  d.Ks.assign(static_cast<size_t>(d.DayKs), KsRec{});
  for (int p = 0; p < d.DayKs; ++p) {
    KsRec& k = d.Ks[static_cast<size_t>(p)];
    k.Type = p < st.morning ? 0 : 1;
    k.Name = st.periodNames[p];
    k.XZ = st.mondayKinds[static_cast<size_t>(p)];
  }
  d.YsKb.assign(SlotCount(d), QString());
  d.KbXZ.assign(SlotCount(d), 0);
  int first = 7, last = -1;
  for (int day = 0; day < 7; ++day) {
    for (int p = 0; p < d.DayKs; ++p) {
      const size_t i = static_cast<size_t>(day * d.DayKs + p);
      for (int w = 0; w < d.WeekNum; ++w) {
        const size_t s = static_cast<size_t>(MakeNjs(d, p, day, w));
        d.YsKb[s] = st.presets[i];
        d.KbXZ[s] = st.kinds[i];
      }
      if (!st.presets[i].isEmpty()) {
        first = std::min(first, day);
        last = std::max(last, day);
      }
    }
  }
  // Neighbours of one half of the day and one default kind share a flag.
  d.Ks[0].Lt = true;
  for (int j = 0; j + 1 < d.DayKs; ++j) {
    const KsRec& a = d.Ks[static_cast<size_t>(j)];
    KsRec& b = d.Ks[static_cast<size_t>(j) + 1];
    b.Lt = (a.Type == b.Type && a.XZ == b.XZ) ? a.Lt : !a.Lt;
  }
  // School days from the presets; without any, the reset's Monday to Friday stay.
  if (last >= 0) {
    d.StartWeekDay = first;
    d.WeekDays = last - first + 1;
  }

  RowIndex index(d);
  for (const TaskRow& row : st.rows) {
    // An empty teacher cell adds no teacher (and assigns none).
    const int t = row.tea.isEmpty() ? -1 : index.Tea(d, row.tea);
    progress.Show(QStringLiteral("正在导入") + row.tea + QStringLiteral("..."));
    if (!row.js.isEmpty()) index.Js(d, row.js);
    if (row.lj.isEmpty()) continue;
    const int lj = index.Lj(d, row.lj);
    // The grade's stored name: AddLj may have appended "级".
    const int c = lj >= 0 ? index.Ban(d, d.Lj[static_cast<size_t>(lj)].Name, row.ban) : -1;
    if (row.km.isEmpty()) continue;
    index.Km(d, row.km);
    if (c < 0) continue;
    const int e = AddBanKm(d, c, row.km, row.js);
    if (e < 0) continue;
    if (t >= 0) SetBanKmListedTea(d, c, d.Tea[static_cast<size_t>(t)].Name, row.km);
    auto& xz = d.Ban[static_cast<size_t>(c)].Kms[static_cast<size_t>(e)].XZ;
    if (xz.size() < static_cast<size_t>(d.KeXZ.size())) xz.resize(static_cast<size_t>(d.KeXZ.size()));
    for (size_t k = 0; k < row.counts.size() && k < xz.size(); ++k) xz[k].Ks = row.counts[k];
  }
  // The placeholder class and teacher of the reset, and every class and
  // teacher added, get their cells: the shape a stored document has.
  CompleteToShape(d);
  PurgeOrphanClasses(d);
}

}  // namespace

ImportResult InPutSet(Document& d, const QString& path, PrintPresenter* presenter, QString* detail) {
  QString dummy;
  QString& det = detail ? *detail : dummy;
  det.clear();
  // Only a regular file is a workbook: a folder, a fifo or a device counts as
  // no file, and is never opened (open() on a fifo waits for a writer).
  if (path.isEmpty() || NoFileAt(path)) {
    d.prompt().Message(QStringLiteral("没有找到文件!"));
    return ImportResult::NoFile;
  }
  Workbook wb;
  QString error;
  QString unread;
  if (!ReadWorkbook(path, wb, &error, {}, &unread)) {
    if (!unread.isEmpty()) {
      d.prompt().Message(error);  // names the cell
      return ImportResult::Refused;
    }
    det = QStringLiteral("这个文件不能作为工作簿读取：") + error;
    return ImportResult::Failed;
  }
  Staged st;
  Refusal no;
  if (!Stage(wb, &st, &no)) {
    if (!no.message.isEmpty())
      d.prompt().Message(no.message);
    else if (no.result == ImportResult::NotSettings)
      d.prompt().Message(kNotSettings);
    else
      det = no.cell;
    return no.result;
  }
  SilentProgress silent;
  PrintProgress& progress = presenter ? static_cast<PrintProgress&>(*presenter) : silent;
  struct Unload {
    PrintPresenter* p;
    ~Unload() {
      if (p) p->End();
    }
  } unload{presenter};
  if (presenter) presenter->Begin(QStringLiteral("请稍候，正在从课表配置文件中导入..."));
  // The import builds a copy of d that replaces it only once complete: anything
  // thrown on the way leaves d as it was.
  Document fresh;
  StartFrom(d, fresh);
  Apply(fresh, st, progress);
  if (!FitsShape(fresh, &det)) return ImportResult::Failed;
  // What an import accepts can be saved: the store keeps no document past its cap.
  if (SavedBytes(fresh) > kStoreMaxBytes) {
    d.prompt().Message(MsgTooLarge());
    return ImportResult::Refused;
  }
  ReplaceDocument(d, fresh);
  d.history().REC = true;
  WriteTreeview1(d);
  TellReplaced(d);
  return ImportResult::Imported;
}

}  // namespace kb
