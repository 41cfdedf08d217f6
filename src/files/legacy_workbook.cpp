#include "files/legacy_workbook.h"

#include <QFileInfo>
#include <limits>

#include "files/ban_kb_cell.h"
#include "files/codecs.h"
#include "files/document_check.h"
#include "files/shape_completion.h"
#include "files/value_text.h"
#include "model/default_limits.h"
#include "model/document_follower.h"
#include "model/lookups.h"
#include "model/move_history.h"
#include "model/slots.h"
#include "model/tree_rebuild.h"
#include "platform/numbers.h"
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

QString Text(const Worksheet& ws, int r, int c) { return ws.Shown(r, c).ToText(); }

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
void Int16(const Worksheet& ws, int r, int c, int& target) { Whole(ws.Shown(r, c), -32768, 32767, &target); }
void Int32(const Worksheet& ws, int r, int c, int& target) {
  Whole(ws.Shown(r, c), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &target);
}
void Flag(const Worksheet& ws, int r, int c, bool& target) {
  const CellValue v = ws.Shown(r, c);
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
bool FindClosings(const Worksheet& ws, int from, const QStringList& closings, bool skipHeading,
                  std::vector<int>* rows) {
  int r = from;
  for (const QString& closing : closings) {
    while (r <= ws.UsedRows() && Text(ws, r, 1) != closing) ++r;
    if (r > ws.UsedRows()) return false;
    rows->push_back(r);
    r += skipHeading ? 2 : 1;
  }
  return true;
}

struct Sheets {
  const Worksheet *system = nullptr, *classes = nullptr, *km = nullptr, *tea = nullptr, *ys = nullptr,
                  *js = nullptr;
  std::vector<int> systemEnds, classEnds;  // the rows of the closing texts
};

LegacyOpenResult Refuse(LegacyOpenResult r, const QString& why, QString* detail) {
  if (detail) *detail = why;
  return r;
}

// Everything that would stop the open, checked before the document changes.
LegacyOpenResult Check(const Workbook& wb, const Document& d, Sheets* s, QString* detail) {
  s->system = wb.Sheet(kSheetSystem);
  if (!s->system) return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("no sheet ") + kSheetSystem, detail);
  if (Text(*s->system, 1, 1) != kLegacyMarker)
    return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("marker A1"), detail);
  if (Text(*s->system, 2, 1) != kLegacyVersion)
    return Refuse(LegacyOpenResult::WrongVersion, QStringLiteral("version ") + Text(*s->system, 2, 1), detail);
  const std::pair<const Worksheet**, QString> others[] = {
      {&s->classes, kSheetClasses}, {&s->km, kSheetKm}, {&s->tea, kSheetTea}, {&s->ys, kSheetYs}, {&s->js, kSheetJs}};
  for (const auto& [sheet, name] : others) {
    *sheet = wb.Sheet(name);
    if (!*sheet) return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("no sheet ") + name, detail);
  }
  if (!FindClosings(*s->system, 18, kSystemClosings, false, &s->systemEnds))
    return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("a closing row of 系统设置 is missing"), detail);
  if (!FindClosings(*s->classes, 3, kClassClosings, true, &s->classEnds))
    return Refuse(LegacyOpenResult::NotOurs, QStringLiteral("a closing row of 教师表 is missing"), detail);

  // The shape the document will have: a number that does not convert keeps
  // the one held.
  const Worksheet& sys = *s->system;
  int shape[4] = {d.DayKs, d.WeekNum, d.WeekDays, d.StartWeekDay};
  for (int i = 0; i < 4; ++i) Int16(sys, 10 + i, 2, shape[i]);
  QString why;
  if (!CheckShapeValues(shape[0], shape[1], shape[2], shape[3], !Text(sys, 6, 2).isEmpty(), &why))
    return Refuse(LegacyOpenResult::NotOurs, why, detail);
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

void ReadSettings(Document& d, const Worksheet& ws) {
  d.KbName = Text(ws, 5, 2);
  d.KeXZ = SplitParts(Text(ws, 6, 2), u',');
  d.SxwName = SplitParts(Text(ws, 7, 2), u',');
  d.KmXZNames = SplitParts(Text(ws, 8, 2), u',');
  Flag(ws, 9, 2, d.ShortBanName);
  Int16(ws, 10, 2, d.DayKs);
  Int16(ws, 11, 2, d.WeekNum);
  Int16(ws, 12, 2, d.WeekDays);
  Int16(ws, 13, 2, d.StartWeekDay);
  Int16(ws, 14, 2, d.SchoolID);
  const QString limits = Text(ws, 15, 2);
  if (!limits.isEmpty()) JxcsStr(d, limits);
  d.OptionStr = Text(ws, 16, 2);
  const QStringList opts = SplitParts(d.OptionStr, u'|');
  for (int i = 0; i < opts.size() && i < kFixedTable; ++i) ParseInt16(opts[i], &d.Options[static_cast<size_t>(i)]);
  d.PrintOptStr = Text(ws, 16, 3);
  if (d.PrintOptStr.isEmpty()) d.PrintOptStr = QStringLiteral("100100100100");
}

void ReadSystemLists(Document& d, const Worksheet& ws, const std::vector<int>& ends, const Progress& show) {
  RebuildList(d.Ks, 17, ends[0], [&](KsRec& k, int r, int) {
    k.Name = Text(ws, r, 1);
    show(QStringLiteral("正在读出") + k.Name + QStringLiteral("设置..."));
    Flag(ws, r, 2, k.Lt);
    Int16(ws, r, 3, k.XZ);
    Int16(ws, r, 4, k.Type);
    Int32(ws, r, 5, k.StartTime);
    Int32(ws, r, 6, k.EndTime);
  });
  RebuildList(d.Gp, ends[0], ends[1], [&](GpRec& g, int r, int) {
    g.Name = Text(ws, r, 1);
    show(QStringLiteral("正在读出") + g.Name + QStringLiteral("的设置..."));
    g.Leader = Text(ws, r, 2);
    g.PY = Text(ws, r, 3);
    Int16(ws, r, 4, g.Main);
    Flag(ws, r, 5, g.IsKm);
    g.TsStr = Text(ws, r, 6);
  });
  RebuildList(d.Lj, ends[1], ends[2], [&](LjRec& l, int r, int) {
    l.Name = Text(ws, r, 1);
    show(QStringLiteral("正在读出") + l.Name + QStringLiteral("的设置..."));
    l.Short = WithDot(Text(ws, r, 2));
  });
  RebuildList(d.Js, ends[2], ends[3], [&](JsRec& j, int r, int) {
    j.Name = Text(ws, r, 1);
    show(QStringLiteral("正在读出") + j.Name + QStringLiteral("设置..."));
    j.PY = Text(ws, r, 2);
    j.TsStr = Text(ws, r, 3);
    Int16(ws, r, 4, j.BanNum);
  });

  // The preset row: the school-wide preset and the lesson kind of every slot.
  const int row = ends[3];
  const QStringList presets = SplitParts(Text(ws, row, 2), u',');
  d.YsKb.assign(presets.begin(), presets.end());
  const int slotCount = static_cast<int>(SlotCount(d));
  d.KbXZ.assign(static_cast<size_t>(slotCount), 0);
  const QString kinds = Text(ws, row, 3);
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

void ReadClassSheet(Document& d, const Worksheet& ws, const std::vector<int>& ends, const Progress& show) {
  show(QStringLiteral("正在读入班级信息..."));
  const size_t slotCount = SlotCount(d);
  RebuildList(d.Ban, 2, ends[0], [&](BanRec& b, int r, int) {
    b.Kms.assign(1, BanKm());
    b.Kb.assign(slotCount, BanSlot());
    b.LjName = Text(ws, r, 1);
    b.Name = Text(ws, r, 2);
    show(QStringLiteral("正在读入") + b.LjName + b.Name + QStringLiteral("的设置..."));
    b.LjShort = WithDot(Text(ws, r, 3));
    b.ShortName = Text(ws, r, 4);
    b.BZR = Text(ws, r, 5);
    Flag(ws, r, 6, b.UseOwnYs);
    Flag(ws, r, 7, b.Locked);
  });
  RebuildList(d.Tea, ends[0] + 1, ends[1], [&](TeaRec& t, int r, int k) {
    t.Name = Text(ws, r, 1);
    show(QStringLiteral("正在读入教师 ") + t.Name + QStringLiteral("..."));
    t.PY = Text(ws, r, 2);
    Int16(ws, r, 3, t.Sex);
    Flag(ws, r, 4, t.Locked);
    t.Gp = Text(ws, r, 5);
    t.TsStr = Text(ws, r, 6);
    const QString kb = Text(ws, r, 7);
    // Without its slotCount a teacher is free everywhere: a list kept from before
    // the open would name the previous document's classes.
    if (kb.isEmpty()) t.Kb.assign(slotCount, -1);
    else TeaKbStr(d, k, kb);
  });

  const int kinds = static_cast<int>(d.KeXZ.size());
  for (int r = ends[1] + 2; r <= ws.UsedRows(); ++r) {
    const QString key = Text(ws, r, 1);
    if (key.isEmpty() || key == kEnd) break;
    const int ban = FindBan(d, key);
    if (ban < 0) continue;
    BanRec& b = d.Ban[static_cast<size_t>(ban)];
    if (b.Kms.empty() || !b.Kms.back().Name.isEmpty()) b.Kms.emplace_back();
    BanKm& km = b.Kms.back();
    km.Name = Text(ws, r, 2);
    show(QStringLiteral("正在读出") + b.LjName + b.Name + km.Name + QStringLiteral("的设置..."));
    km.Tea = Text(ws, r, 3);
    km.Js = Text(ws, r, 6);
    km.Ts = Text(ws, r, 7);
    km.XZ.resize(static_cast<size_t>(kinds));
    const QStringList ks = PartsTo(Text(ws, r, 4), u',', kinds);
    const QStringList lt = PartsTo(Text(ws, r, 5), u',', kinds);
    for (int i = 0; i < kinds; ++i) {
      ParseInt16(ks[i], &km.XZ[static_cast<size_t>(i)].Ks);
      ParseInt16(lt[i], &km.XZ[static_cast<size_t>(i)].Lt);
    }
  }
}

// The four timetable sheets, one class block after the other; only
// "真实课程表" is scanned for the key rows.
void ReadTimetables(Document& d, const Sheets& s, const Progress& show) {
  const QString read = QStringLiteral("read");
  int r = 1;
  while (r <= s.km->UsedRows()) {
    const QString key = Text(*s.km, r, 1);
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
        BanKbCell(d, ban, day, p, kCellKm, Text(*s.km, row, col), read);
        BanKbCell(d, ban, day, p, kCellTea, Text(*s.tea, row, col), read);
        BanKbCell(d, ban, day, p, kCellYs, Text(*s.ys, row, col), read);
        const QStringList room = PartsTo(Text(*s.js, row, col), u',', 2);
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
  if (!QFileInfo(path).isFile()) return Refuse(LegacyOpenResult::NoFile, path, detail);
  Workbook wb;
  QString why;
  if (!sheet::ReadWorkbook(path, wb, &why)) return Refuse(LegacyOpenResult::NotOurs, why, detail);
  show(QStringLiteral("正在读出系统设置..."));
  Sheets s;
  const LegacyOpenResult checked = Check(wb, d, &s, detail);
  if (checked != LegacyOpenResult::Opened) return checked;

  ReadSettings(d, *s.system);
  ReadSystemLists(d, *s.system, s.systemEnds, show);
  ReadClassSheet(d, *s.classes, s.classEnds, show);
  ReadTimetables(d, s, show);
  ResetMerged(d);
  // Periods match DayKs, every list fits the slotCount, every cell names its class.
  CompleteToShape(d);
  if (d.MaxDay[40] == 0) SetDefMax(d);
  // Old steps would address the previous document.
  d.history().Clear();
  WriteTreeview1(d);
  d.KbFileName = path;
  TellReplaced(d);
  show(QStringLiteral("打开完毕！"));
  if (detail) detail->clear();
  return LegacyOpenResult::Opened;
}

QStringList LegacyOpenMessages(LegacyOpenResult r) {
  const QString notOurs = QStringLiteral("打开文件失败，可能这个文件不是本系统生成的。");
  switch (r) {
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
