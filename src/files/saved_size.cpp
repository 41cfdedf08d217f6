/*
 * Counts the bytes DocumentWriter would give for a document, element by element, without building
 * the XML. SavedBytes walks each record list of the document and sums the helpers' counts, while
 * LeastSavedBytes prices a shape using the shortest possible records, giving a lower bound before
 * any record is read. Every helper rests on Element and TextBytes, so a change to the writer's
 * element names, order or escaping must be made here too, or the store-cap checks built on these
 * counts drift from what is sent.
 */
#include "files/saved_size.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/codecs.h"
#include "files/file_messages.h"
#include "files/value_text.h"

namespace kb {

namespace {

// Mirrors DocumentWriter: the same elements in the same order, each counted as
// the raw serializer writes it: "<n/>" without content, else "<n>…</n>", and
// character data as UTF-8 with "&", "<" and ">" escaped.

qint64 TextBytes(const QString& s) {
  // Counts UTF-8 bytes per UTF-16 unit, with escapes at their written length: "a&中" gives 1 + 5 +
  // 3 = 9. A surrogate pair gives 4 and skips its low half; an unpaired surrogate falls to the
  // three-byte branch.
  qint64 n = 0;
  const qsizetype size = s.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = s[i].unicode();
    if (c == u'&') n += 5;
    else if (c == u'<' || c == u'>') n += 4;
    else if (c < 0x80) n += 1;
    else if (c < 0x800) n += 2;
    else if (QChar::isHighSurrogate(c) && i + 1 < size && s[i + 1].isLowSurrogate()) {
      n += 4;
      ++i;
    } else {
      n += 3;
    }
  }
  return n;
}

qint64 IntBytes(int v) {
  qint64 n = v < 0 ? 2 : 1;
  // Negating through unsigned keeps the most negative int defined: -2147483648 counts 1 + 10 = 11,
  // -1 counts 2, 0 counts 1.
  for (unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v); u >= 10; u /= 10) ++n;
  return n;
}

qint64 Element(const char* name, qint64 content) {
  const qint64 len = static_cast<qint64>(std::strlen(name));
  // Zero content is the self-closing form: name "a" gives "<a/>" = 1 + 3 = 4, and with content "5"
  // gives "<a>5</a>" = 2 + 5 + 1 = 8. strlen counts the name's bytes, not its characters.
  return content == 0 ? len + 3 : 2 * len + 5 + content;
}

qint64 Leaf(const char* name, const QString& v) { return Element(name, TextBytes(v)); }
qint64 Leaf(const char* name, int v) { return Element(name, IntBytes(v)); }
qint64 Flag(const char* name, bool v) { return Element(name, FlagText(v).size()); }

// Entries joined by a one-byte separator.
qint64 Joined(qint64 entries, qint64 bytes) { return entries == 0 ? 0 : bytes + entries - 1; }

template <typename List>
qint64 Names(const char* name, const List& v) {
  qint64 bytes = 0;
  for (const QString& s : v) bytes += TextBytes(s);
  return Element(name, Joined(static_cast<qint64>(v.size()), bytes));
}

template <typename List>
qint64 IntsContent(const List& v) {
  qint64 bytes = 0;
  for (int x : v) bytes += IntBytes(x);
  return Joined(static_cast<qint64>(v.size()), bytes);
}

qint64 Ints(const char* name, const std::vector<int>& v) { return Element(name, IntsContent(v)); }

qint64 SystemBytes(const Document& d) {
  qint64 limits = 0;
  // One limits record per fixed table, each with its five leaves.
  for (int i = 0; i < kFixedTable; ++i) {
    limits += Element("最大课时", Leaf("日", d.MaxDay[i]) + Leaf("上午", d.MaxAm[i]) + Leaf("下午", d.MaxPm[i]) +
                                      Leaf("连堂", d.MaxLt[i]) + Leaf("间隔", d.MaxJg[i]));
  }
  qint64 periods = 0;
  for (const KsRec& k : d.Ks) {
    periods += Element("课时", Leaf("名称", k.Name) + Flag("连堂", k.Lt) + Leaf("性质", k.XZ) + Leaf("类型", k.Type) +
                                   Leaf("上课时间", k.StartTime) + Leaf("下课时间", k.EndTime));
  }
  qint64 groups = 0;
  for (const GpRec& g : d.Gp) {
    groups += Element("科目组", Leaf("名称", g.Name) + Leaf("组长", g.Leader) + Leaf("拼音码", g.PY) +
                                    Leaf("主科", g.Main) + Flag("是否科目", g.IsKm) + Leaf("特殊情况", g.TsStr) +
                                    Leaf("特殊情况科目", g.TsKm));
  }
  return Element("系统", Leaf("版本", DocumentVersion()) + Leaf("学校名", d.SchoolName) + Leaf("课表名", d.KbName) +
                             Names("所有课性质", d.KeXZ) + Names("课时名", d.SxwName) +
                             Names("科目性质", d.KmXZNames) + Flag("课表简化", d.ShortBanName) +
                             Leaf("日课时", d.DayKs) + Leaf("周数", d.WeekNum) + Leaf("上课天数", d.WeekDays) +
                             Leaf("开始星期", d.StartWeekDay) + Leaf("学校ID", d.SchoolID) +
                             Leaf("极限参数", EncodeJxcs(d)) + Leaf("排课选项", d.OptionStr) +
                             Leaf("打印选项", d.PrintOptStr) + Flag("最值全部计算", d.AllKindsInWeek) +
                             Element("最值", limits) + Names("预设课表", d.YsKb) + Ints("课性质", d.KbXZ) +
                             Element("课时", periods) + Element("科目组", groups));
}

qint64 MergedBytes(const HbRec& h) {
  return Element("课程", Ints("课表", h.Kb) + Leaf("课程", h.Km) + Leaf("周", h.Week) + Names("教师", h.Teas) +
                             Names("班级", h.Bans));
}

// A subject writes one entry per lesson kind, a missing one as a new entry.
qint64 SubjectBytes(const BanKm& km, size_t kinds) {
  // A subject with fewer kind entries than d.KeXZ is priced as if padded with default entries, one
  // per lesson kind.
  const KmXZ none;
  qint64 ks = 0, lt = 0, jlp = 0, fz = 0;
  for (size_t k = 0; k < kinds; ++k) {
    const KmXZ& x = k < km.XZ.size() ? km.XZ[k] : none;
    ks += IntBytes(x.Ks);
    lt += IntBytes(x.Lt);
    jlp += IntBytes(x.Jlp);
    fz += TextBytes(x.Fz);
  }
  const qint64 n = static_cast<qint64>(kinds);
  return Element("科目", Leaf("名称", km.Name) + Leaf("教师", km.Tea) + Leaf("教室", km.Js) + Leaf("特殊", km.Ts) +
                             Element("课时", Joined(n, ks)) + Element("连堂", Joined(n, lt)) +
                             Element("尽量排", Joined(n, jlp)) + Element("分组", Joined(n, fz)));
}

qint64 CellBytes(const BanSlot& s) {
  return Element("课表", Leaf("课程", s.Km) + Leaf("预设", s.Ys) + Leaf("教室", s.Js) + Leaf("连堂", s.Lt) +
                             Leaf("教师", s.Tea) + Leaf("特殊", s.Ts) + Flag("锁定", s.Locked));
}

// A class around its subjects' and cells' bytes.
qint64 ClassFrame(const BanRec& b, qint64 subjects, qint64 cells) {
  return Element("班", Leaf("班名", b.Name) + Leaf("年级名", b.LjName) + Leaf("班名简", b.ShortName) +
                           Leaf("年级名简", b.LjShort) + Leaf("班主任", b.BZR) + Flag("默认预设课表", b.UseOwnYs) +
                           Flag("锁定", b.Locked) + Element("科目", subjects) + Element("课表", cells));
}

// A teacher around its slot list's and merged-lesson flags' content.
qint64 TeacherFrame(const TeaRec& t, qint64 kb, qint64 dk) {
  return Element("教师", Leaf("姓名", t.Name) + Leaf("拼音码", t.PY) + Leaf("性别", t.Sex) + Flag("锁定", t.Locked) +
                             Leaf("所属组", t.Gp) + Leaf("特殊情况", t.TsStr) + Element("课表", kb) +
                             Element("大课", dk));
}

// What an element gains, besides its content, once it has any.
qint64 Filled(const char* name) { return Element(name, 1) - 1 - Element(name, 0); }

// The declaration's 21 characters, counted once before the root element.
constexpr qint64 kDeclaration = 21;  // <?xml version="1.0"?>

}  // namespace

qint64 SavedBytes(const Document& d) {
  qint64 merged = 0, grades = 0, rooms = 0, classes = 0, teachers = 0;
  for (const HbRec& h : d.Hb) merged += MergedBytes(h);
  for (const LjRec& l : d.Lj) grades += Element("年级", Leaf("名称", l.Name) + Leaf("简称", l.Short));
  for (const JsRec& j : d.Js) {
    rooms += Element("教室", Leaf("名称", j.Name) + Leaf("拼音码", j.PY) + Leaf("特殊情况", j.TsStr) +
                                 Leaf("班数", j.BanNum));
  }
  // Kinds come from d.KeXZ, not from each subject's own list, so each subject is priced at one
  // entry per lesson kind.
  const size_t kinds = static_cast<size_t>(d.KeXZ.size());
  for (const BanRec& b : d.Ban) {
    qint64 subjects = 0, cells = 0;
    for (const BanKm& km : b.Kms) subjects += SubjectBytes(km, kinds);
    for (const BanSlot& s : b.Kb) cells += CellBytes(s);
    classes += ClassFrame(b, subjects, cells);
  }
  for (const TeaRec& t : d.Tea) teachers += TeacherFrame(t, IntsContent(t.Kb), IntsContent(t.Dk));
  return kDeclaration + Element("课表信息", SystemBytes(d) + Element("特殊课程", merged) + Element("年级", grades) +
                                                 Element("教室", rooms) + Element("班", classes) +
                                                 Element("教师", teachers));
}

qint64 LeastSavedBytes(const SavedShape& s) {
  // The shortest records: empty texts, one-digit numbers, flags "True".
  BanRec ban;
  // Flags are set, as the comment above says, to their shortest text.
  ban.UseOwnYs = ban.Locked = true;
  BanSlot cell;
  cell.Locked = true;
  TeaRec tea;
  tea.Locked = true;
  // Counts come from files: the sum is taken in double, so it cannot overflow.
  auto count = [](qint64 n) { return double(std::max<qint64>(0, n)); };
  const double slotCount = count(s.slotCount), cells = count(s.weeklyCells);
  const double classes = count(s.classes), teachers = count(s.teachers);
  // No more teachers can be wholly free than there are teachers.
  const double freeTeachers = std::min(count(s.freeTeachers), teachers);
  // A list of n one-digit entries and its separators.
  auto digits = [](double n) { return n > 0 ? 2 * n - 1 : 0; };
  // Every class has a subject and, with a slot, a cell: both lists are written whole.
  const double classFrame = double(ClassFrame(ban, 0, 0) + Filled("科目") + (slotCount > 0 ? Filled("课表") : 0));
  // Kinds are clamped to 0..2^20 so that the loop in SubjectBytes stays bounded whatever the file
  // claims.
  const double subject = double(SubjectBytes(BanKm{}, static_cast<size_t>(std::clamp<qint64>(s.kinds, 0, 1 << 20))));
  const double teacherFrame =
      double(TeacherFrame(tea, 0, 0) + (slotCount > 0 ? Filled("课表") + Filled("大课") : 0));
  const double merged = double(MergedBytes(HbRec{}) + (cells > 0 ? Filled("课表") : 0)) + digits(cells);
  // Worked case: slotCount 10, two teachers, one of them free. The teachers add 2 × (frame + 2 ×
  // 19), and the free one adds 10 more, one extra byte per "-1" slot.
  const double bytes = classes * (classFrame + slotCount * double(CellBytes(cell))) +
                       std::max(count(s.subjects), classes) * subject +
                       teachers * (teacherFrame + 2 * digits(slotCount)) +
                       freeTeachers * slotCount +  // "-1" where one digit was counted
                       count(s.merged) * merged;
  // Capped at 9e18, below the qint64 maximum of about 9.22e18, so that the cast from double stays
  // defined.
  return bytes >= 9e18 ? qint64(9e18) : static_cast<qint64>(bytes);
}

QString MsgTooLargeToSave(qint64 bytes, bool atLeast) {
  // In MB rounded up to a tenth, so a size just past the cap never reads as the cap.
  auto mb = [](qint64 n) { return QString::number(std::ceil(double(n) * 10 / double(1 << 20)) / 10, 'f', 1); };
  // atLeast puts "至少" before the size, for a size that is only a lower bound from LeastSavedBytes.
  return QStringLiteral("课表太大，存储服务器不能保存。") +
         QStringLiteral("保存的课表%1有 %2 MB，存储服务器最多接收 %3 MB。")
             .arg(atLeast ? QStringLiteral("至少") : QString(), mb(bytes), mb(kStoreMaxBytes));
}

QString MsgNoMemoryToSave() { return QStringLiteral("内存不足，课表文件无法生成。"); }

}  // namespace kb
