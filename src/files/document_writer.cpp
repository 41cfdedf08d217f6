/*
 * Builds a pugixml tree under a "课表信息" root and serializes it as raw UTF-8 XML into a QByteArray.
 * DocumentWriter::write creates the tree and hands one Builder to WriteAll. WriteAll writes the
 * elements in a fixed order: WriteSystem first, then merged lessons, grades, rooms, classes
 * (through WriteClass and WriteSubject) and teachers (through WriteTeacher). The Builder's ok and
 * error are shared state: they record the first text XmlCanCarry rejects, and building goes on
 * past it. write checks ok only after the whole tree exists. Failed allocations throw
 * std::bad_alloc out of Append and SetText, from any depth.
 */
#include "files/document_writer.h"

#include <charconv>
#include <new>
#include <pugixml.hpp>
#include <string>

#include "files/codecs.h"
#include "files/file_messages.h"
#include "files/value_text.h"
#include "model/storable_text.h"

namespace kb {

namespace {

// pugixml answers a failed allocation with an empty node or false, not an
// exception; a document missing elements must never reach the store.
pugi::xml_node Append(pugi::xml_node parent, const char* name) {
  pugi::xml_node n = parent.append_child(name);
  if (!n) throw std::bad_alloc();
  return n;
}

// Adds the text as a child pcdata node; set_value reports a failed copy as false, so either
// failure throws just as Append does.
void SetText(pugi::xml_node n, const char* text) {
  pugi::xml_node t = n.append_child(pugi::node_pcdata);
  if (!t || !t.set_value(text)) throw std::bad_alloc();
}

class Builder {
 public:
  // Once false it stays false; error keeps only the first rejected text's message, because it is
  // set only while ok is still true.
  bool ok = true;
  QString error;

  pugi::xml_node Node(pugi::xml_node parent, const char* name) { return Append(parent, name); }

  void Leaf(pugi::xml_node parent, const char* name, const QString& v) {
    pugi::xml_node n = Append(parent, name);
    // An empty value still gets its element, just with no text child, so every field appears in
    // the output.
    if (v.isEmpty()) return;
    // A rejected text leaves its element empty and the build goes on; write then drops the whole
    // tree.
    if (!XmlCanCarry(v)) {
      // path() joins the element names from the root with '/', so the message reads like
      // /课表信息/系统/学校名.
      if (ok) error = QStringLiteral("%1 中的文字含有不能保存的字符。")
                          .arg(QString::fromUtf8(n.path().c_str()));
      ok = false;
      return;
    }
    SetText(n, v.toUtf8().constData());
  }

  void Leaf(pugi::xml_node parent, const char* name, int v) {
    char buf[16];
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of the 16 and
    // the terminator always fits.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    *r.ptr = '\0';
    SetText(Append(parent, name), buf);
  }

  void Flag(pugi::xml_node parent, const char* name, bool v) { Leaf(parent, name, FlagText(v)); }

  void Names(pugi::xml_node parent, const char* name, const QStringList& v, QChar sep) {
    Leaf(parent, name, v.join(sep));
  }

  // count integers, entry k being get(k), joined by sep.
  template <typename Get>
  void Ints(pugi::xml_node parent, const char* name, size_t count, char sep, Get get) {
    std::string s;
    char buf[16];
    for (size_t k = 0; k < count; ++k) {
      // The separator goes before every entry but the first: count 3 with entries 1, 0, 2 and ','
      // gives "1,0,2", while count 0 leaves the element without text.
      if (k) s += sep;
      const auto r = std::to_chars(buf, buf + sizeof buf, get(k));
      // buf is reused for each entry, and only the characters up to r.ptr are appended, so no
      // terminator is written here.
      s.append(buf, r.ptr);
    }
    pugi::xml_node n = Append(parent, name);
    if (!s.empty()) SetText(n, s.c_str());
  }

  void Ints(pugi::xml_node parent, const char* name, const std::vector<int>& v, char sep) {
    Ints(parent, name, v.size(), sep, [&v](size_t k) { return v[k]; });
  }
};

void WriteSystem(Builder& w, pugi::xml_node root, const Document& d) {
  pugi::xml_node sys = w.Node(root, "系统");
  w.Leaf(sys, "版本", DocumentVersion());
  w.Leaf(sys, "学校名", d.SchoolName);
  w.Leaf(sys, "课表名", d.KbName);
  w.Names(sys, "所有课性质", d.KeXZ, u',');
  w.Names(sys, "课时名", d.SxwName, u',');
  w.Names(sys, "科目性质", d.KmXZNames, u',');
  w.Flag(sys, "课表简化", d.ShortBanName);
  w.Leaf(sys, "日课时", d.DayKs);
  w.Leaf(sys, "周数", d.WeekNum);
  w.Leaf(sys, "上课天数", d.WeekDays);
  w.Leaf(sys, "开始星期", d.StartWeekDay);
  w.Leaf(sys, "学校ID", d.SchoolID);
  w.Leaf(sys, "极限参数", EncodeJxcs(d));
  w.Leaf(sys, "排课选项", d.OptionStr);
  w.Leaf(sys, "打印选项", d.PrintOptStr);
  w.Flag(sys, "最值全部计算", d.AllKindsInWeek);
  pugi::xml_node limits = w.Node(sys, "最值");
  // Exactly kFixedTable "最大课时" rows are written; row i holds the five limits at index i of the
  // parallel arrays.
  for (int i = 0; i < kFixedTable; ++i) {
    pugi::xml_node r = w.Node(limits, "最大课时");
    w.Leaf(r, "日", d.MaxDay[i]);
    w.Leaf(r, "上午", d.MaxAm[i]);
    w.Leaf(r, "下午", d.MaxPm[i]);
    w.Leaf(r, "连堂", d.MaxLt[i]);
    w.Leaf(r, "间隔", d.MaxJg[i]);
  }
  // YsKb is copied into a QStringList only so that Names can join it with commas.
  w.Names(sys, "预设课表", QStringList(d.YsKb.begin(), d.YsKb.end()), u',');
  w.Ints(sys, "课性质", d.KbXZ, ',');
  pugi::xml_node periods = w.Node(sys, "课时");
  for (const KsRec& k : d.Ks) {
    pugi::xml_node r = w.Node(periods, "课时");
    w.Leaf(r, "名称", k.Name);
    w.Flag(r, "连堂", k.Lt);
    w.Leaf(r, "性质", k.XZ);
    w.Leaf(r, "类型", k.Type);
    w.Leaf(r, "上课时间", k.StartTime);
    w.Leaf(r, "下课时间", k.EndTime);
  }
  pugi::xml_node groups = w.Node(sys, "科目组");
  for (const GpRec& g : d.Gp) {
    pugi::xml_node r = w.Node(groups, "科目组");
    w.Leaf(r, "名称", g.Name);
    w.Leaf(r, "组长", g.Leader);
    w.Leaf(r, "拼音码", g.PY);
    w.Leaf(r, "主科", g.Main);
    w.Flag(r, "是否科目", g.IsKm);
    w.Leaf(r, "特殊情况", g.TsStr);
    w.Leaf(r, "特殊情况科目", g.TsKm);
  }
}

void WriteSubject(Builder& w, pugi::xml_node parent, const BanKm& km, size_t kinds) {
  pugi::xml_node r = w.Node(parent, "科目");
  w.Leaf(r, "名称", km.Name);
  w.Leaf(r, "教师", km.Tea);
  w.Leaf(r, "教室", km.Js);
  w.Leaf(r, "特殊", km.Ts);
  // One entry per lesson kind; a subject short of kinds gets the values a new
  // entry holds instead of failing the whole save.
  const KmXZ none;
  // none lives to the end of the function, so the references the lambda hands out stay valid
  // through every Ints call below; with kinds 3 and an XZ of 1 entry, entries 1 and 2 read none.
  auto kind = [&](size_t k) -> const KmXZ& { return k < km.XZ.size() ? km.XZ[k] : none; };
  w.Ints(r, "课时", kinds, ',', [&](size_t k) { return kind(k).Ks; });
  w.Ints(r, "连堂", kinds, ',', [&](size_t k) { return kind(k).Lt; });
  w.Ints(r, "尽量排", kinds, ',', [&](size_t k) { return kind(k).Jlp; });
  QStringList fz;
  for (size_t k = 0; k < kinds; ++k) fz << kind(k).Fz;
  w.Names(r, "分组", fz, u',');
}

void WriteClass(Builder& w, pugi::xml_node parent, const BanRec& b, size_t kinds) {
  pugi::xml_node r = w.Node(parent, "班");
  w.Leaf(r, "班名", b.Name);
  w.Leaf(r, "年级名", b.LjName);
  w.Leaf(r, "班名简", b.ShortName);
  w.Leaf(r, "年级名简", b.LjShort);
  w.Leaf(r, "班主任", b.BZR);
  w.Flag(r, "默认预设课表", b.UseOwnYs);
  w.Flag(r, "锁定", b.Locked);
  pugi::xml_node kms = w.Node(r, "科目");
  for (const BanKm& km : b.Kms) WriteSubject(w, kms, km, kinds);
  pugi::xml_node cells = w.Node(r, "课表");
  for (const BanSlot& s : b.Kb) {
    pugi::xml_node c = w.Node(cells, "课表");
    w.Leaf(c, "课程", s.Km);
    w.Leaf(c, "预设", s.Ys);
    w.Leaf(c, "教室", s.Js);
    w.Leaf(c, "连堂", s.Lt);
    w.Leaf(c, "教师", s.Tea);
    w.Leaf(c, "特殊", s.Ts);
    w.Flag(c, "锁定", s.Locked);
  }
}

void WriteTeacher(Builder& w, pugi::xml_node parent, const TeaRec& tea) {
  pugi::xml_node r = w.Node(parent, "教师");
  w.Leaf(r, "姓名", tea.Name);
  w.Leaf(r, "拼音码", tea.PY);
  w.Leaf(r, "性别", tea.Sex);
  w.Flag(r, "锁定", tea.Locked);
  w.Leaf(r, "所属组", tea.Gp);
  w.Leaf(r, "特殊情况", tea.TsStr);
  w.Leaf(r, "课表", EncodeTeaKb(tea));
  // Dk entries are joined with '|' here, unlike the comma lists elsewhere.
  w.Ints(r, "大课", tea.Dk, '|');
}

void WriteAll(Builder& w, pugi::xml_node root, const Document& d) {
  WriteSystem(w, root, d);
  pugi::xml_node merged = w.Node(root, "特殊课程");
  for (const HbRec& h : d.Hb) {
    pugi::xml_node r = w.Node(merged, "课程");
    w.Ints(r, "课表", h.Kb, ',');
    w.Leaf(r, "课程", h.Km);
    w.Leaf(r, "周", h.Week);
    w.Names(r, "教师", h.Teas, u'|');
    w.Names(r, "班级", h.Bans, u'|');
  }
  pugi::xml_node grades = w.Node(root, "年级");
  for (const LjRec& l : d.Lj) {
    pugi::xml_node r = w.Node(grades, "年级");
    w.Leaf(r, "名称", l.Name);
    w.Leaf(r, "简称", l.Short);
  }
  pugi::xml_node rooms = w.Node(root, "教室");
  for (const JsRec& j : d.Js) {
    pugi::xml_node r = w.Node(rooms, "教室");
    w.Leaf(r, "名称", j.Name);
    w.Leaf(r, "拼音码", j.PY);
    w.Leaf(r, "特殊情况", j.TsStr);
    w.Leaf(r, "班数", j.BanNum);
  }
  // Every subject's per-kind lists are sized by the document's lesson kinds, not by the subject's
  // own XZ.
  const size_t kinds = static_cast<size_t>(d.KeXZ.size());
  pugi::xml_node classes = w.Node(root, "班");
  for (const BanRec& b : d.Ban) WriteClass(w, classes, b, kinds);
  pugi::xml_node teachers = w.Node(root, "教师");
  for (const TeaRec& t : d.Tea) WriteTeacher(w, teachers, t);
}

// pugixml may call write several times with consecutive chunks; each is appended, so out must
// point at a live array before save runs.
struct ByteSink : pugi::xml_writer {
  QByteArray* out;
  void write(const void* data, size_t size) override {
    out->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
  }
};

}  // namespace

bool DocumentWriter::write(const Document& d, QByteArray* out) {
  error_.clear();
  pugi::xml_document doc;
  // The root is created through Append so that even it throws on a failed allocation.
  pugi::xml_node root = Append(doc, "课表信息");
  Builder w;
  WriteAll(w, root, d);
  // The check comes only after the full tree is built, so errorString names the first bad text in
  // document order.
  if (!w.ok) {
    error_ = w.error;
    return false;
  }
  // Serializing into a local array and moving it last means *out changes only once save has
  // finished.
  QByteArray bytes;
  ByteSink sink;
  sink.out = &bytes;
  // format_raw writes no indentation or line breaks between elements.
  doc.save(sink, "", pugi::format_raw, pugi::encoding_utf8);
  *out = std::move(bytes);
  return true;
}

}  // namespace kb
