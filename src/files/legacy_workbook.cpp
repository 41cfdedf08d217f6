#include "files/legacy_workbook.h"

#include <QFileInfo>
#include <limits>

#include "files/ban_kb_cell.h"
#include "files/codecs.h"
#include "files/document_check.h"
#include "files/value_text.h"
#include "files/saved_size.h"
#include "model/default_limits.h"
#include "model/document_budget.h"
#include "model/document_shape.h"
#include "model/document_follower.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "model/tree_rebuild.h"
#include "model/storable_text.h"
#include "platform/file_read.h"
#include "platform/numbers.h"
#include "sheet/address.h"
#include "sheet/workbook_reader.h"

namespace kb {

using sheet::CellValue;
using sheet::Workbook;
using sheet::Worksheet;

namespace {

const QString kSheetSystem = QStringLiteral("系统设置");
const QString kSheetClasses = QStringLiteral("教师表");
const QString kSheetKm = QStringLiteral("真实课程表");
const QString kSheetTea = QStringLiteral("教师课程表");
const QString kSheetYs = QStringLiteral("预设课程表");
const QString kSheetJs = QStringLiteral("教室课程表");
const QString kEnd = QStringLiteral("结束");

// The closing texts of the lists of "系统设置" (periods, subjects and groups,
// grades, rooms) and of "教师表" (classes, teachers). The last closing row of
// "系统设置" is itself the preset row.
const QStringList kSystemClosings = {QStringLiteral("教师组名"), QStringLiteral("年级名"),
                                     QStringLiteral("教室名"), QStringLiteral("默认预设课表")};
const QStringList kClassClosings = {QStringLiteral("全体教师"), QStringLiteral("课时总表")};

using Progress = std::function<void(const QString&)>;

// The first cell that stops the open once everything is read.
struct Fault {
  LegacyOpenResult result = LegacyOpenResult::Opened;
  QString cell;  // "sheet!A1"
  void Note(LegacyOpenResult r, const QString& at) {
    if (result != LegacyOpenResult::Opened) return;
    result = r;
    cell = at;
  }
};

// One sheet as the open reads it. A text XML cannot carry would make the
// document unsavable: it is noted with its cell, read as empty, and the open
// is refused at the end.
class Cells {
 public:
  Cells() = default;
  Cells(const Worksheet* ws, Fault* fault) : ws_(ws), fault_(fault) {}
  explicit operator bool() const { return ws_ != nullptr; }

  QString Text(int r, int c) const {
    QString t = ws_->Shown(r, c).ToText();
    if (!XmlCanCarry(t)) {
      fault_->Note(LegacyOpenResult::BadText, Address(r, c));
      t.clear();
    }
    return t;
  }
  // A field read as numbers, alone, in a list or as a string of digits: a
  // number gives its own text whatever its format shows ("1", not
  // "1900-01-01"); names keep the date or time text.
  QString NumberText(int r, int c) const {
    const CellValue v = ws_->Shown(r, c);
    return v.type == CellValue::Type::Number ? CellValue::Number(v.number).ToText() : Text(r, c);
  }
  CellValue Value(int r, int c) const { return ws_->Shown(r, c); }
  int UsedRows() const { return ws_->UsedRows(); }
  QString Address(int r, int c) const { return ws_->Name + u'!' + sheet::CellAddress(r, c); }
  Fault& fault() const { return *fault_; }

 private:
  const Worksheet* ws_ = nullptr;
  Fault* fault_ = nullptr;
};

// A whole number in [lo, hi]: an empty cell is 0 and a logical one 0 or -1, as
// the spreadsheet converts them; a fraction rounds half to even; a text must
// read as a number in full.
bool Whole(const CellValue& v, int lo, int hi, int* out) {
  switch (v.type) {
    case CellValue::Type::Empty:
      *out = 0;
      return true;
    case CellValue::Type::Flag:
      *out = v.flag ? -1 : 0;
      return true;
    case CellValue::Type::Number: {
      if (!(v.number > lo - 0.5 && v.number < hi + 0.5)) return false;
      *out = CInt(v.number);
      return true;
    }
    case CellValue::Type::Text: {
      int n = 0;
      if (!ParseInt32(v.text, &n) || n < lo || n > hi) return false;
      *out = n;
      return true;
    }
  }
  return false;
}

// Each assignment is a step of its own: a value that does not convert leaves
// its target as it was.
void Int16(const Cells& ws, int r, int c, int& target) { Whole(ws.Value(r, c), -32768, 32767, &target); }
void Int32(const Cells& ws, int r, int c, int& target) {
  Whole(ws.Value(r, c), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &target);
}
void Flag(const Cells& ws, int r, int c, bool& target) {
  const CellValue v = ws.Value(r, c);
  switch (v.type) {
    case CellValue::Type::Empty:
      target = false;
      break;
    case CellValue::Type::Flag:
      target = v.flag;
      break;
    case CellValue::Type::Number:
      target = v.number != 0;
      break;
    case CellValue::Type::Text:
      ParseFlag(v.text, &target);
      break;
  }
}

QString WithDot(const QString& s) { return s.endsWith(u'.') ? s : s + u'.'; }

// The parts of a list text, cut or extended with empty parts to n.
QStringList PartsTo(const QString& s, QChar sep, int n) {
  QStringList parts = SplitParts(s, sep);
  while (parts.size() < n) parts << QString();
  while (parts.size() > n) parts.removeLast();
  return parts;
}

// The row of each closing text in turn, searched from row `from` on; the row
// after a closing row is skipped when skipHeading. False when one is missing.
bool FindClosings(const Cells& ws, int from, const QStringList& closings, bool skipHeading,
                  std::vector<int>* rows) {
  int r = from;
  for (const QString& closing : closings) {
    while (r <= ws.UsedRows() && ws.Text(r, 1) != closing) ++r;
    if (r > ws.UsedRows()) return false;
    rows->push_back(r);
    r += skipHeading ? 2 : 1;
  }
  return true;
}

struct Sheets {
  Cells system, classes, km, tea, ys, js;
  std::vector<int> systemEnds, classEnds;  // the rows of the closing texts
};

LegacyOpenResult Refuse(LegacyOpenResult r, const QString& why, QString* detail) {
  if (detail) *detail = why;
  return r;
}

// The rows of the class subjects on "教师表": up to the first empty key or "结束".
int SubjectRows(const Cells& ws, int first) {
  int r = first;
  while (r <= ws.UsedRows()) {
    const QString key = ws.Text(r, 1);
    if (key.isEmpty() || key == kEnd) break;
    ++r;
  }
  return r - first;
}

// What the workbook claims once its shape is known: a cell per slot for every
// class and teacher row, a count per lesson kind for every class and subject
// row. A list that has no rows keeps the held one.
DocumentClaim Claim(const Sheets& s, const Document& d, int dayKs, int weekNum) {
  DocumentClaim c;
  c.slotCount = qint64(dayKs) * 7 * weekNum;
  c.weeklyCells = qint64(dayKs) * 7;
  c.kinds = SplitParts(s.system.Text(6, 2), u',').size();
  const std::vector<int>& sys = s.systemEnds;
  const std::vector<int>& cls = s.classEnds;
  const qint64 classRows = cls[0] - 3, teacherRows = cls[1] - cls[0] - 2;
  c.classes = classRows > 0 ? classRows : static_cast<qint64>(d.Ban.size());
  c.teachers = teacherRows > 0 ? teacherRows : static_cast<qint64>(d.Tea.size());
  c.subjects = c.classes + SubjectRows(s.classes, cls[1] + 2);
  c.merged = 1;
  c.records = qint64(sys[3]) - 18;
  c.schoolSlots = std::max<qint64>(c.slotCount, SplitParts(s.system.Text(sys[3], 2), u',').size()) + c.slotCount;
  return c;
}

// Everything that would stop the open before reading, checked before the
// document changes.
LegacyOpenResult Check(const Workbook& wb, const Document& d, Fault* fault, Sheets* s, QString* detail) {
  const Worksheet* system = wb.Sheet(kSheetSystem);
  if (!system) return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("no sheet ") + kSheetSystem, detail);
  s->system = Cells(system, fault);
  if (s->system.Text(1, 1) != kLegacyMarker)
    return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("marker A1"), detail);
  if (s->system.Text(2, 1) != kLegacyVersion)
    return Refuse(LegacyOpenResult::WrongVersion, QStringLiteral("version ") + s->system.Text(2, 1), detail);
  const std::pair<Cells*, QString> others[] = {
      {&s->classes, kSheetClasses}, {&s->km, kSheetKm}, {&s->tea, kSheetTea}, {&s->ys, kSheetYs}, {&s->js, kSheetJs}};
  for (const auto& [sheet, name] : others) {
    const Worksheet* ws = wb.Sheet(name);
    if (!ws) return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("no sheet ") + name, detail);
    *sheet = Cells(ws, fault);
  }
  if (!FindClosings(s->system, 18, kSystemClosings, false, &s->systemEnds))
    return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("a closing row of 系统设置 is missing"), detail);
  if (!FindClosings(s->classes, 3, kClassClosings, true, &s->classEnds))
    return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("a closing row of 教师表 is missing"), detail);

  // The shape the document will have: a number that does not convert keeps
  // the one held.
  const Cells& sys = s->system;
  int shape[4] = {d.DayKs, d.WeekNum, d.WeekDays, d.StartWeekDay};
  for (int i = 0; i < 4; ++i) Int16(sys, 10 + i, 2, shape[i]);
  const bool haveKinds = !sys.Text(6, 2).isEmpty();
  // A text found unsavable so far is named before it is taken for missing.
  if (fault->result != LegacyOpenResult::Opened) return Refuse(fault->result, fault->cell, detail);
  QString why;
  if (!CheckShapeValues(shape[0], shape[1], shape[2], shape[3], haveKinds, &why))
    return Refuse(LegacyOpenResult::NotOurs, why, detail);
  const DocumentClaim claim = Claim(*s, d, shape[0], shape[1]);
  if (!WithinBudget(claim))
    return Refuse(LegacyOpenResult::TooLarge, QStringLiteral("%1 bytes of tables").arg(DocumentBytes(claim)), detail);
  return LegacyOpenResult::Opened;
}

// Rebuilds list in place from the row after `current` up to the closing row:
// the first row reuses entry 0, every later one a fresh entry. A list whose
// first row is already the closing row keeps all its entries.
template <typename T, typename ReadRow>
void RebuildList(std::vector<T>& list, int current, int closingRow, ReadRow readRow) {
  int k = 0;
  for (int r = current + 1; r < closingRow; ++r, ++k) {
    list.resize(static_cast<size_t>(k) + 1);
    readRow(list[static_cast<size_t>(k)], r, k);
  }
}

void ReadSettings(Document& d, const Cells& ws) {
  d.KbName = ws.Text(5, 2);
  d.KeXZ = SplitParts(ws.Text(6, 2), u',');
  d.SxwName = SplitParts(ws.Text(7, 2), u',');
  d.KmXZNames = SplitParts(ws.Text(8, 2), u',');
  Flag(ws, 9, 2, d.ShortBanName);
  Int16(ws, 10, 2, d.DayKs);
  Int16(ws, 11, 2, d.WeekNum);
  Int16(ws, 12, 2, d.WeekDays);
  Int16(ws, 13, 2, d.StartWeekDay);
  Int16(ws, 14, 2, d.SchoolID);
  const QString limits = ws.NumberText(15, 2);
  if (!limits.isEmpty()) JxcsStr(d, limits);
  d.OptionStr = ws.NumberText(16, 2);
  const QStringList opts = SplitParts(d.OptionStr, u'|');
  for (int i = 0; i < opts.size() && i < kFixedTable; ++i) ParseInt16(opts[i], &d.Options[static_cast<size_t>(i)]);
  d.PrintOptStr = ws.NumberText(16, 3);
  if (d.PrintOptStr.isEmpty()) d.PrintOptStr = QStringLiteral("100100100100");
}

void ReadSystemLists(Document& d, const Cells& ws, const std::vector<int>& ends, const Progress& show) {
  RebuildList(d.Ks, 17, ends[0], [&](KsRec& k, int r, int) {
    k.Name = ws.Text(r, 1);
    show(QStringLiteral("正在读出") + k.Name + QStringLiteral("设置..."));
    Flag(ws, r, 2, k.Lt);
    Int16(ws, r, 3, k.XZ);
    Int16(ws, r, 4, k.Type);
    Int32(ws, r, 5, k.StartTime);
    Int32(ws, r, 6, k.EndTime);
  });
  RebuildList(d.Gp, ends[0], ends[1], [&](GpRec& g, int r, int) {
    g.Name = ws.Text(r, 1);
    show(QStringLiteral("正在读出") + g.Name + QStringLiteral("的设置..."));
    g.Leader = ws.Text(r, 2);
    g.PY = ws.Text(r, 3);
    Int16(ws, r, 4, g.Main);
    Flag(ws, r, 5, g.IsKm);
    g.TsStr = ws.NumberText(r, 6);
  });
  RebuildList(d.Lj, ends[1], ends[2], [&](LjRec& l, int r, int) {
    l.Name = ws.Text(r, 1);
    show(QStringLiteral("正在读出") + l.Name + QStringLiteral("的设置..."));
    l.Short = WithDot(ws.Text(r, 2));
  });
  RebuildList(d.Js, ends[2], ends[3], [&](JsRec& j, int r, int) {
    j.Name = ws.Text(r, 1);
    show(QStringLiteral("正在读出") + j.Name + QStringLiteral("设置..."));
    j.PY = ws.Text(r, 2);
    j.TsStr = ws.NumberText(r, 3);
    Int16(ws, r, 4, j.BanNum);
  });

  // The preset row: the school-wide preset and the lesson kind of every slot.
  const int row = ends[3];
  const QStringList presets = SplitParts(ws.Text(row, 2), u',');
  d.YsKb.assign(presets.begin(), presets.end());
  const int slotCount = static_cast<int>(SlotCount(d));
  d.KbXZ.assign(static_cast<size_t>(slotCount), 0);
  const QString kinds = ws.NumberText(row, 3);
  if (!kinds.isEmpty()) {
    const QStringList parts = PartsTo(kinds, u',', slotCount);
    for (int i = 0; i < slotCount; ++i) ParseInt16(QStringLiteral("0") + parts[i], &d.KbXZ[static_cast<size_t>(i)]);
  } else {
    for (int i = 0; i < slotCount; ++i) {
      const size_t p = static_cast<size_t>(GetNjsKs(d, i));
      if (p < d.Ks.size()) d.KbXZ[static_cast<size_t>(i)] = d.Ks[p].XZ;
    }
  }
}

void ReadClassSheet(Document& d, const Cells& ws, const std::vector<int>& ends, const Progress& show) {
  show(QStringLiteral("正在读入班级信息..."));
  const size_t slotCount = SlotCount(d);
  RebuildList(d.Ban, 2, ends[0], [&](BanRec& b, int r, int) {
    b.Kms.assign(1, BanKm());
    b.Kb.assign(slotCount, BanSlot());
    b.LjName = ws.Text(r, 1);
    b.Name = ws.Text(r, 2);
    show(QStringLiteral("正在读入") + b.LjName + b.Name + QStringLiteral("的设置..."));
    b.LjShort = WithDot(ws.Text(r, 3));
    b.ShortName = ws.Text(r, 4);
    b.BZR = ws.Text(r, 5);
    Flag(ws, r, 6, b.UseOwnYs);
    Flag(ws, r, 7, b.Locked);
  });
  RebuildList(d.Tea, ends[0] + 1, ends[1], [&](TeaRec& t, int r, int k) {
    t.Name = ws.Text(r, 1);
    show(QStringLiteral("正在读入教师 ") + t.Name + QStringLiteral("..."));
    t.PY = ws.Text(r, 2);
    Int16(ws, r, 3, t.Sex);
    Flag(ws, r, 4, t.Locked);
    t.Gp = ws.Text(r, 5);
    t.TsStr = ws.NumberText(r, 6);
    const QString kb = ws.NumberText(r, 7);
    // Without its slotCount a teacher is free everywhere: a list kept from before
    // the open would name the previous document's classes.
    if (kb.isEmpty()) t.Kb.assign(slotCount, -1);
    else TeaKbStr(d, k, kb);
  });

  const int kinds = static_cast<int>(d.KeXZ.size());
  for (int r = ends[1] + 2; r <= ws.UsedRows(); ++r) {
    const QString key = ws.Text(r, 1);
    if (key.isEmpty() || key == kEnd) break;
    const int ban = FindBan(d, key);
    if (ban < 0) continue;
    BanRec& b = d.Ban[static_cast<size_t>(ban)];
    if (b.Kms.empty() || !b.Kms.back().Name.isEmpty()) b.Kms.emplace_back();
    BanKm& km = b.Kms.back();
    km.Name = ws.Text(r, 2);
    show(QStringLiteral("正在读出") + b.LjName + b.Name + km.Name + QStringLiteral("的设置..."));
    km.Tea = ws.Text(r, 3);
    km.Js = ws.Text(r, 6);
    km.Ts = ws.NumberText(r, 7);
    km.XZ.resize(static_cast<size_t>(kinds));
    const QStringList ks = PartsTo(ws.NumberText(r, 4), u',', kinds);
    const QStringList lt = PartsTo(ws.NumberText(r, 5), u',', kinds);
    for (int i = 0; i < kinds; ++i) {
      ParseInt16(ks[i], &km.XZ[static_cast<size_t>(i)].Ks);
      ParseInt16(lt[i], &km.XZ[static_cast<size_t>(i)].Lt);
    }
  }
}

// A timetable cell's text; one that a line break left inside a week's line
// cannot be told apart into weeks: it is noted and read as empty.
QString WeekText(const Cells& ws, int r, int c) {
  const QString t = ws.Text(r, c);
  if (SplitsIntoWeeks(t)) return t;
  ws.fault().Note(LegacyOpenResult::StrayBreak, ws.Address(r, c));
  return QString();
}

// The four timetable sheets, one class block after the other; only
// "真实课程表" is scanned for the key rows.
void ReadTimetables(Document& d, const Sheets& s, const Progress& show) {
  const QString read = QStringLiteral("read");
  int r = 1;
  while (r <= s.km.UsedRows()) {
    const QString key = s.km.Text(r, 1);
    if (key.isEmpty() || key == kEnd) break;
    const int ban = FindBan(d, key);
    if (ban < 0) {
      ++r;
      continue;
    }
    const BanRec& b = d.Ban[static_cast<size_t>(ban)];
    show(QStringLiteral("正在读入 ") + b.LjName + b.Name + QStringLiteral("的课表..."));
    for (int p = 0; p < d.DayKs; ++p) {
      for (int day = 0; day < 7; ++day) {
        const int row = r + 1 + p, col = day + 2;
        BanKbCell(d, ban, day, p, kCellKm, WeekText(s.km, row, col), read);
        BanKbCell(d, ban, day, p, kCellTea, WeekText(s.tea, row, col), read);
        BanKbCell(d, ban, day, p, kCellYs, WeekText(s.ys, row, col), read);
        const QStringList room = PartsTo(WeekText(s.js, row, col), u',', 2);
        BanKbCell(d, ban, day, p, kCellJs, room[0], read);
        BanKbCell(d, ban, day, p, kCellLt, room[1], read);
      }
    }
    r += d.DayKs + 1;
  }
}

// What the workbook does not carry starts empty: one blank merged lesson, no
// merged-lesson slotCount.
void ResetMerged(Document& d) {
  HbRec h;
  h.Teas = QStringList{QString()};
  h.Bans = QStringList{QString()};
  h.Kb.assign(static_cast<size_t>(d.DayKs * 7), 0);
  d.Hb.assign(1, h);
  for (TeaRec& t : d.Tea) t.Dk.assign(SlotCount(d), 0);
  for (BanRec& b : d.Ban) {
    for (BanSlot& c : b.Kb) c.Ts = 0;
  }
}

}  // namespace

LegacyOpenResult OpenLegacyWorkbook(Document& d, const QString& path, const Progress& progress, QString* detail) {
  const Progress show = progress ? progress : [](const QString&) {};
  if (NoFileAt(path)) return Refuse(LegacyOpenResult::NoFile, path, detail);
  Workbook wb;
  QString why;
  QString unread;
  if (!sheet::ReadWorkbook(path, wb, &why, {}, &unread)) {
    // Only a file the readers cannot take as a workbook is called foreign;
    // whatever else they name (this machine, a password, a permission, a
    // limit) may stand in the way of a file that is ours, and the user hears it.
    if (sheet::NotAWorkbook(why)) return Refuse(LegacyOpenResult::NotOurs, why, detail);
    return Refuse(unread.isEmpty() ? LegacyOpenResult::NotRead : LegacyOpenResult::NoValue, why, detail);
  }
  show(QStringLiteral("正在读出系统设置..."));
  Fault fault;
  Sheets s;
  const LegacyOpenResult checked = Check(wb, d, &fault, &s, detail);
  if (checked != LegacyOpenResult::Opened) return checked;

  // Everything is read into a copy of d, which replaces it only at the end:
  // a refusal found on the way, or anything thrown, leaves d as it was.
  Document fresh;
  StartFrom(d, fresh);
  ReadSettings(fresh, s.system);
  ReadSystemLists(fresh, s.system, s.systemEnds, show);
  ReadClassSheet(fresh, s.classes, s.classEnds, show);
  ReadTimetables(fresh, s, show);
  if (fault.result != LegacyOpenResult::Opened) return Refuse(fault.result, fault.cell, detail);
  ResetMerged(fresh);
  // Periods match DayKs, every list fits the slots, every cell names its class.
  CompleteToShape(fresh);
  if (fresh.MaxDay[40] == 0) SetDefMax(fresh);
  PurgeOrphanClasses(fresh);
  // What opens can be saved: the store keeps no document past its cap.
  const qint64 saved = SavedBytes(fresh);
  if (saved > kStoreMaxBytes)
    return Refuse(LegacyOpenResult::TooLarge, QStringLiteral("%1 bytes saved").arg(saved), detail);
  fresh.KbFileName = path;
  ReplaceDocument(d, fresh);
  WriteTreeview1(d);
  TellReplaced(d);
  show(QStringLiteral("打开完毕！"));
  if (detail) detail->clear();
  return LegacyOpenResult::Opened;
}

QStringList LegacyOpenMessages(LegacyOpenResult r, const QString& cell) {
  const QString notOurs = QStringLiteral("打开文件失败，可能这个文件不是本系统生成的。");
  switch (r) {
    case LegacyOpenResult::BadText:
      return {MsgCannotCarry(cell)};
    case LegacyOpenResult::StrayBreak:
      return {cell + QStringLiteral("：换行分不出各周的内容，不能读入。")};
    case LegacyOpenResult::NoValue:
    case LegacyOpenResult::NotRead:
      return {cell};
    case LegacyOpenResult::TooLarge:
      return {MsgTooLarge()};
    case LegacyOpenResult::NoFile:
      return {QStringLiteral("没有找到指定文件！")};
    case LegacyOpenResult::NotOurs:
      return {notOurs};
    case LegacyOpenResult::WrongVersion:
      return {QStringLiteral("版本错误！不能读入。"), notOurs};
    case LegacyOpenResult::Opened:
      break;
  }
  return {};
}

}  // namespace kb
