/*
 * Reads a checked timetable XML into an existing Document in place. read first has CheckDocument
 * parse and vet the whole text, then ReadDocument walks the sections found once by
 * DocumentSections, then CompleteToShape fits the lists. Each small reader assigns only when its
 * element exists and its text converts, so absent values keep what the table held. Settings are
 * read before any record because the record readers size their lists from DayKs, KeXZ, SlotCount
 * and MaxNjs of the document being filled.
 */
#include "files/document_reader.h"

#include <limits>

#include "files/codecs.h"
#include "files/document_check.h"
#include "files/file_messages.h"
#include "model/document_shape.h"
#include "files/value_text.h"
#include "files/document_sections.h"
#include "files/xml_nodes.h"
#include "model/document_budget.h"
#include "model/slots.h"

namespace kb {

namespace {

// Each assignment is a step of its own: a missing element or a value that does
// not convert leaves the target as it was.
bool Text(pugi::xml_node parent, const char* name, QString* out) {
  const pugi::xml_node n = parent.child(name);
  if (!n) return false;
  *out = TextOf(n);
  return true;
}

// An element that is present but empty still assigns an empty text; only a missing element keeps
// the target.
void ReadText(pugi::xml_node parent, const char* name, QString& target) { Text(parent, name, &target); }

void ReadInt(pugi::xml_node parent, const char* name, int& target) {
  QString t;
  if (Text(parent, name, &t)) ParseInt16(t, &target);
}

void ReadLong(pugi::xml_node parent, const char* name, int& target) {
  QString t;
  if (Text(parent, name, &t)) ParseInt32(t, &target);
}

void ReadFlag(pugi::xml_node parent, const char* name, bool& target) {
  QString t;
  if (Text(parent, name, &t)) ParseFlag(t, &target);
}

void ReadNames(pugi::xml_node parent, const char* name, QChar sep, QStringList& target) {
  QString t;
  // A present element replaces the whole list, not only the entries its parts name.
  if (Text(parent, name, &t)) target = SplitParts(t, sep);
}

// Counts records in document order; before record n the list holds n + 1
// entries, so record 0 reuses the list's first entry.
// Records past `most` are not read: the list would be cut to that length.
template <typename T, typename ReadOne>
void ReadRecords(std::vector<T>& list, const std::vector<pugi::xml_node>& nodes, ReadOne readOne,
                 size_t most = std::numeric_limits<size_t>::max()) {
  // Resizing to n + 1 before each record keeps only entry 0 of the old list. For example, a list
  // of 5 entries read from 2 records shrinks to 1 and then grows a fresh entry 1. With no records
  // the list is left untouched.
  for (size_t n = 0; n < nodes.size() && n < most; ++n) {
    list.resize(n + 1);
    readOne(list[n], nodes[n], static_cast<int>(n));
  }
}

// Settings are looked up under every "系统" in document order, so a document
// with two of them gives each setting its first occurrence.
bool Setting(const DocumentSections& s, const char* name, QString* out) {
  // SelectFirst walks the children of every "系统", which is why the first occurrence wins.
  const pugi::xml_node n = s.system.SelectFirst({name});
  if (!n) return false;
  *out = TextOf(n);
  return true;
}

void SettingText(const DocumentSections& s, const char* name, QString& target) { Setting(s, name, &target); }

void SettingInt(const DocumentSections& s, const char* name, int& target) {
  QString t;
  if (Setting(s, name, &t)) ParseInt16(t, &target);
}

void SettingNames(const DocumentSections& s, const char* name, QStringList& target) {
  QString t;
  if (Setting(s, name, &t)) target = SplitParts(t, u',');
}

void ReadSettings(Document& d, const DocumentSections& s) {
  SettingText(s, "课表名", d.KbName);
  SettingNames(s, "所有课性质", d.KeXZ);
  SettingNames(s, "课时名", d.SxwName);
  SettingNames(s, "科目性质", d.KmXZNames);
  QString t;
  if (Setting(s, "课表简化", &t)) ParseFlag(t, &d.ShortBanName);
  SettingInt(s, "日课时", d.DayKs);
  SettingInt(s, "周数", d.WeekNum);
  SettingInt(s, "上课天数", d.WeekDays);
  SettingInt(s, "开始星期", d.StartWeekDay);
  SettingInt(s, "学校ID", d.SchoolID);
  // An empty 极限参数 is skipped because JxcsStr would encode instead of decode. The ok flag is not
  // asked for, so a bad part keeps the limits from it on and the read goes on.
  if (Setting(s, "极限参数", &t) && !t.isEmpty()) JxcsStr(d, t);
}

void ReadLimitTables(Document& d, const DocumentSections& s) {
  const auto records = s.system.SelectNodes({"最值", "最大课时"});
  // The limit tables are fixed arrays of kFixedTable entries, so records past that count are
  // ignored rather than indexed.
  for (size_t k = 0; k < records.size() && k < static_cast<size_t>(kFixedTable); ++k) {
    ReadInt(records[k], "日", d.MaxDay[k]);
    ReadInt(records[k], "上午", d.MaxAm[k]);
    ReadInt(records[k], "下午", d.MaxPm[k]);
    ReadInt(records[k], "连堂", d.MaxLt[k]);
    ReadInt(records[k], "间隔", d.MaxJg[k]);
  }
}

void ReadOptionsAndSlots(Document& d, const DocumentSections& s) {
  SettingText(s, "排课选项", d.OptionStr);
  // The options are parsed from d.OptionStr after the assignment, so a document without 排课选项
  // re-parses the held string.
  const QStringList opts = SplitParts(d.OptionStr, u'|');
  for (int i = 0; i < opts.size() && i < kFixedTable; ++i) ParseInt16(opts[i], &d.Options[i]);

  SettingText(s, "打印选项", d.PrintOptStr);
  QString t;
  if (Setting(s, "预设课表", &t)) {
    const QStringList parts = SplitParts(t, u',');
    d.YsKb.assign(parts.begin(), parts.end());
  }
  if (Setting(s, "课性质", &t)) {
    const QStringList parts = SplitParts(t, u',');
    // Every entry is reset to 0 first, so a part that does not convert reads 0 rather than an old
    // value.
    d.KbXZ.assign(static_cast<size_t>(parts.size()), 0);
    for (int k = 0; k < parts.size(); ++k) ParseInt16(parts[k], &d.KbXZ[static_cast<size_t>(k)]);
  }
}

void ReadPeriod(KsRec& k, pugi::xml_node n, int) {
  ReadText(n, "名称", k.Name);
  ReadFlag(n, "连堂", k.Lt);
  ReadInt(n, "性质", k.XZ);
  ReadInt(n, "类型", k.Type);
  ReadLong(n, "上课时间", k.StartTime);
  ReadLong(n, "下课时间", k.EndTime);
}

void ReadMerged(const Document& d, HbRec& h, pugi::xml_node n) {
  QString cells;
  Text(n, "课表", &cells);
  const QStringList parts = SplitParts(cells, u',');
  // The cells follow the DayKs just read, for example 8 periods giving 56 cells. A missing 课表 or a
  // bad part leaves a cell 0, and parts past the last cell are dropped.
  h.Kb.assign(static_cast<size_t>(d.DayKs * 7), 0);
  for (int k = 0; k < parts.size() && k < d.DayKs * 7; ++k) {
    int v = 0;
    h.Kb[static_cast<size_t>(k)] = ParseInt16(parts[k], &v) ? v : 0;
  }
  ReadText(n, "课程", h.Km);
  ReadInt(n, "周", h.Week);
  ReadNames(n, "教师", u'|', h.Teas);
  ReadNames(n, "班级", u'|', h.Bans);
}

void ReadGroup(GpRec& g, pugi::xml_node n, int) {
  ReadText(n, "名称", g.Name);
  ReadText(n, "组长", g.Leader);
  ReadText(n, "拼音码", g.PY);
  ReadInt(n, "主科", g.Main);
  ReadFlag(n, "是否科目", g.IsKm);
  ReadText(n, "特殊情况", g.TsStr);
  ReadText(n, "特殊情况科目", g.TsKm);
}

void ReadGrade(LjRec& l, pugi::xml_node n, int) {
  ReadText(n, "名称", l.Name);
  ReadText(n, "简称", l.Short);
}

void ReadRoom(JsRec& j, pugi::xml_node n, int) {
  ReadText(n, "名称", j.Name);
  ReadText(n, "拼音码", j.PY);
  ReadText(n, "特殊情况", j.TsStr);
  ReadInt(n, "班数", j.BanNum);
}

// One per-kind list of a class subject: part k gives entry k; a part that is
// missing or does not convert leaves its entry.
template <typename Store>
void ReadPerKind(pugi::xml_node n, const char* name, std::vector<KmXZ>& xz, Store store) {
  QString t;
  if (!Text(n, name, &t)) return;
  const QStringList parts = SplitParts(t, u',');
  for (size_t k = 0; k < xz.size() && k < static_cast<size_t>(parts.size()); ++k) {
    int v = 0;
    if (ParseInt16(parts[static_cast<int>(k)], &v)) store(xz[k], v);
  }
}

void ReadSubject(const Document& d, BanKm& km, pugi::xml_node n) {
  ReadText(n, "名称", km.Name);
  ReadText(n, "教师", km.Tea);
  ReadText(n, "教室", km.Js);
  ReadText(n, "特殊", km.Ts);
  // The per-kind list follows the lesson kinds read from 所有课性质; entries that remain keep their
  // values and new ones start default.
  km.XZ.resize(static_cast<size_t>(d.KeXZ.size()));
  ReadPerKind(n, "课时", km.XZ, [](KmXZ& x, int v) { x.Ks = v; });
  ReadPerKind(n, "连堂", km.XZ, [](KmXZ& x, int v) { x.Lt = v; });
  // Only a part that converts to a number is stored, as that number's decimal text.
  ReadPerKind(n, "分组", km.XZ, [](KmXZ& x, int v) { x.Fz = QString::number(v); });
  ReadPerKind(n, "尽量排", km.XZ, [](KmXZ& x, int v) { x.Jlp = v; });
}

void ReadCell(BanSlot& s, pugi::xml_node n, int) {
  ReadText(n, "课程", s.Km);
  ReadText(n, "预设", s.Ys);
  ReadText(n, "教室", s.Js);
  ReadInt(n, "连堂", s.Lt);
  ReadText(n, "教师", s.Tea);
  ReadInt(n, "特殊", s.Ts);
  ReadFlag(n, "锁定", s.Locked);
}

void ReadClass(const Document& d, BanRec& b, pugi::xml_node n) {
  ReadText(n, "班名", b.Name);
  ReadText(n, "年级名", b.LjName);
  ReadText(n, "班名简", b.ShortName);
  ReadText(n, "年级名简", b.LjShort);
  ReadText(n, "班主任", b.BZR);
  ReadFlag(n, "默认预设课表", b.UseOwnYs);
  ReadFlag(n, "锁定", b.Locked);
  ReadRecords(b.Kms, SelectNodes(n, {"科目", "科目"}),
              [&d](BanKm& km, pugi::xml_node e, int) { ReadSubject(d, km, e); });
  // The cells are cut to the slots afterwards; records past them are not read.
  ReadRecords(b.Kb, SelectNodes(n, {"课表", "课表"}), ReadCell, SlotCount(d));
}

void ReadTeacher(Document& d, int index, pugi::xml_node n) {
  // TeaKbStr never resizes Tea, so this reference stays valid across the call.
  TeaRec& t = d.Tea[static_cast<size_t>(index)];
  ReadText(n, "姓名", t.Name);
  ReadText(n, "拼音码", t.PY);
  ReadInt(n, "性别", t.Sex);
  ReadFlag(n, "锁定", t.Locked);
  ReadText(n, "所属组", t.Gp);
  ReadText(n, "特殊情况", t.TsStr);
  QString kb;
  // An empty 课表 is skipped, since TeaKbStr would encode it; t.Kb then keeps what this entry held.
  if (Text(n, "课表", &kb) && !kb.isEmpty()) TeaKbStr(d, index, kb);
  QString dk;
  Text(n, "大课", &dk);
  const QStringList parts = SplitParts(dk, u'|');
  // Dk follows the same slot count as Kb, MaxNjs + 1. Parts past it are dropped, added entries
  // start 0, and a part that does not convert keeps its entry.
  const int slotCount = std::max(0, MaxNjs(d) + 1);
  t.Dk.resize(static_cast<size_t>(slotCount), 0);
  for (int k = 0; k < parts.size() && k < slotCount; ++k) ParseInt16(parts[k], &t.Dk[static_cast<size_t>(k)]);
}

void ReadDocument(Document& d, const DocumentSections& s) {
  // Settings, then limit tables and options, must come first: the record readers below size their
  // lists from DayKs, KeXZ and the slot counts these set.
  ReadSettings(d, s);
  ReadLimitTables(d, s);
  ReadOptionsAndSlots(d, s);
  ReadRecords(d.Ks, s.system.SelectNodes({"课时", "课时"}), ReadPeriod);
  ReadRecords(d.Hb, s.root.SelectNodes({"特殊课程", "课程"}),
              [&d](HbRec& h, pugi::xml_node n, int) { ReadMerged(d, h, n); });
  ReadRecords(d.Gp, s.system.SelectNodes({"科目组", "科目组"}), ReadGroup);
  ReadRecords(d.Lj, s.root.SelectNodes({"年级", "年级"}), ReadGrade);
  ReadRecords(d.Js, s.root.SelectNodes({"教室", "教室"}), ReadRoom);
  ReadRecords(d.Ban, s.root.SelectNodes({"班", "班"}),
              [&d](BanRec& b, pugi::xml_node n, int) { ReadClass(d, b, n); });
  // TeaKbStr addresses the teacher by index, so the entry must exist first.
  ReadRecords(d.Tea, s.root.SelectNodes({"教师", "教师"}),
              [&d](TeaRec&, pugi::xml_node n, int index) { ReadTeacher(d, index, n); });
}

}  // namespace

bool DocumentReader::read(Document& d, const QByteArray& xml) {
  pugi::xml_document doc;
  // On failure nothing of d has changed, and error_ and detail_ hold the refusal. On success doc
  // already has its references resolved.
  if (!CheckDocument(xml, d, doc, &error_, &detail_)) return false;
  ReadDocument(d, DocumentSections(doc.child("课表信息")));
  // The records may leave per-slot, per-cell or per-kind lists short or long; this brings them to
  // the shape just read.
  CompleteToShape(d);
  return true;
}

QString DocumentReader::errorString() const {
  // Error::None falls through to an empty message.
  switch (error_) {
    case Error::NotTimetable:
      return MsgNotTimetable();
    case Error::VersionTooHigh:
      return MsgVersionTooHigh();
    case Error::TooLarge:
      return MsgTooLarge();
    case Error::None:
      break;
  }
  return QString();
}

}  // namespace kb
