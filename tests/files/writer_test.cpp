/*
 * Tests of DocumentWriter. A tiny school is written and compared, element by element, against a
 * hand-written expected document. A larger school's output is checked for list lengths. A subject
 * that lacks a kind must still get one entry per kind, and texts XML cannot carry must be refused
 * without touching the output buffer. TreeDiff walks both parsed trees in step and reports the
 * first difference as a path. Write wraps the writer and records a failure when it refuses.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "files/document_writer.h"
#include "model/init_data.h"
#include "model/slots.h"
#include "format_school.h"

using namespace kb;

namespace {

// The first difference between two element trees (names, order, leaf texts).
std::string TreeDiff(pugi::xml_node a, pugi::xml_node b, const std::string& path) {
  // The caller appends the child's index, so a path reads like "/课表信息[0]/系统". The root call passes
  // "" and gets "/课表信息".
  const std::string here = path + "/" + a.name();
  if (std::string(a.name()) != b.name()) return here + ": name " + a.name() + " vs " + b.name();
  // Text, comment and other non-element nodes are skipped, so the whitespace and line breaks in
  // the golden string never count as differences.
  auto nextElement = [](pugi::xml_node n) {
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
  };
  pugi::xml_node ea = nextElement(a.first_child()), eb = nextElement(b.first_child());
  // Only when neither side has element children are the texts compared. If one side has children
  // and the other has none, the loop is skipped and the result is "child count differs after 0".
  if (!ea && !eb) {
    if (std::string(a.text().get()) != b.text().get())
      return here + ": text \"" + a.text().get() + "\" vs \"" + b.text().get() + "\"";
    return {};
  }
  int i = 0;
  // Children are paired by position. The first differing pair ends the whole walk, so only one
  // difference is ever reported.
  for (; ea && eb; ea = nextElement(ea.next_sibling()), eb = nextElement(eb.next_sibling()), ++i) {
    const std::string d = TreeDiff(ea, eb, here + "[" + std::to_string(i) + "]");
    if (!d.empty()) return d;
  }
  // One side ran out of element children before the other.
  if (ea || eb) return here + ": child count differs after " + std::to_string(i);
  return {};
}

// One grade, one class with one subject, one teacher, one period a day.
void MakeTinySchool(Document& d) {
  InitData(d);
  // The angle brackets in the name check escaping: the golden document expects "小&lt;课&gt;表".
  d.KbName = QStringLiteral("小<课>表");
  d.SchoolName = QStringLiteral("一中");
  d.SchoolID = 3;
  d.DayKs = 1;
  d.WeekNum = 1;
  d.KeXZ = {QStringLiteral("正课")};
  d.TeaMaxKs = 5;
  d.OptionStr = QStringLiteral("1|0");
  // These are the only non-zero limits. Golden's loop puts 日 1 at index 1 and 间隔 2 at index 40.
  d.MaxDay[1] = 1;
  d.MaxJg[40] = 2;
  d.YsKb = {QString(), QStringLiteral("自动"), QStringLiteral("自动"), QStringLiteral("自动"),
            QStringLiteral("自动"), QStringLiteral("自动"), QString()};
  // Per-slot lists here are 7 long, matching the 7 cell entries and the 7-entry lists in Golden.
  d.KbXZ.assign(7, 0);
  d.Ks = {KsRec{QStringLiteral("第1节"), true, 0, 0, 480, 525}};
  d.Gp = {GpRec{QStringLiteral("语文"), QString(), QStringLiteral("yw"), 1, true, QString(), QString()}};
  d.Hb[0].Kb.assign(7, 0);
  d.Hb[0].Week = -1;
  d.Lj = {LjRec{QStringLiteral("一年级"), QStringLiteral("一.")}};
  BanRec& b = d.Ban[0];
  b.Name = QStringLiteral("1班");
  b.LjName = QStringLiteral("一年级");
  b.ShortName = QStringLiteral("1");
  b.LjShort = QStringLiteral("一.");
  b.Kms = {BanKm{QStringLiteral("语文"), QStringLiteral("张三"), QString(), QString(), {KmXZ{2, 1, 0, QStringLiteral("1")}}}};
  b.Kb.assign(7, BanSlot{});
  b.Kb[1].Km = QStringLiteral("语文");
  b.Kb[1].Tea = QStringLiteral("张三");
  b.Kb[1].Locked = true;
  // The teacher's slot list is written comma-joined, as "-1,0,-1,-1,-1,-1,-1". Slot 1, the class's
  // locked 语文 lesson, is the only 0.
  d.Tea = {TeaRec{QStringLiteral("张三"), QStringLiteral("zs"), 1, {-1, 0, -1, -1, -1, -1, -1}, std::vector<int>(7, 0),
                  QString(), QString(), false}};
}

std::string Golden() {
  std::string limits;
  // Indexes 0 through 40 give 41 limit entries, as the shape test also expects.
  for (int i = 0; i <= 40; ++i) {
    limits += "<最大课时><日>" + std::to_string(i == 1 ? 1 : 0) + "</日><上午>0</上午><下午>0</下午><连堂>0</连堂><间隔>" +
              std::to_string(i == 40 ? 2 : 0) + "</间隔></最大课时>\n";
  }
  return R"(<?xml version="1.0"?>
<课表信息>
 <系统>
  <版本>V3.0</版本><学校名>一中</学校名><课表名>小&lt;课&gt;表</课表名>
  <所有课性质>正课</所有课性质><课时名>上午课,下午课</课时名><科目性质>待定,主科,副科</科目性质>
  <课表简化>True</课表简化><日课时>1</日课时><周数>1</周数><上课天数>5</上课天数><开始星期>1</开始星期>
  <学校ID>3</学校ID><极限参数>5|0|0|0|0|0|0|0</极限参数><排课选项>1|0</排课选项><打印选项/>
  <最值全部计算>False</最值全部计算>
  <最值>
)" + limits + R"(  </最值>
  <预设课表>,自动,自动,自动,自动,自动,</预设课表>
  <课性质>0,0,0,0,0,0,0</课性质>
  <课时><课时><名称>第1节</名称><连堂>True</连堂><性质>0</性质><类型>0</类型><上课时间>480</上课时间><下课时间>525</下课时间></课时></课时>
  <科目组><科目组><名称>语文</名称><组长/><拼音码>yw</拼音码><主科>1</主科><是否科目>True</是否科目><特殊情况/><特殊情况科目/></科目组></科目组>
 </系统>
 <特殊课程><课程><课表>0,0,0,0,0,0,0</课表><课程/><周>-1</周><教师/><班级/></课程></特殊课程>
 <年级><年级><名称>一年级</名称><简称>一.</简称></年级></年级>
 <教室><教室><名称/><拼音码/><特殊情况/><班数>0</班数></教室></教室>
 <班><班>
  <班名>1班</班名><年级名>一年级</年级名><班名简>1</班名简><年级名简>一.</年级名简><班主任/>
  <默认预设课表>False</默认预设课表><锁定>False</锁定>
  <科目><科目><名称>语文</名称><教师>张三</教师><教室/><特殊/><课时>2</课时><连堂>1</连堂><尽量排>0</尽量排><分组>1</分组></科目></科目>
  <课表>
   <课表><课程/><预设/><教室/><连堂>0</连堂><教师/><特殊>0</特殊><锁定>False</锁定></课表>
   <课表><课程>语文</课程><预设/><教室/><连堂>0</连堂><教师>张三</教师><特殊>0</特殊><锁定>True</锁定></课表>
   <课表><课程/><预设/><教室/><连堂>0</连堂><教师/><特殊>0</特殊><锁定>False</锁定></课表>
   <课表><课程/><预设/><教室/><连堂>0</连堂><教师/><特殊>0</特殊><锁定>False</锁定></课表>
   <课表><课程/><预设/><教室/><连堂>0</连堂><教师/><特殊>0</特殊><锁定>False</锁定></课表>
   <课表><课程/><预设/><教室/><连堂>0</连堂><教师/><特殊>0</特殊><锁定>False</锁定></课表>
   <课表><课程/><预设/><教室/><连堂>0</连堂><教师/><特殊>0</特殊><锁定>False</锁定></课表>
  </课表>
 </班></班>
 <教师><教师><姓名>张三</姓名><拼音码>zs</拼音码><性别>1</性别><锁定>False</锁定><所属组/><特殊情况/>
  <课表>-1,0,-1,-1,-1,-1,-1</课表><大课>0|0|0|0|0|0|0</大课></教师></教师>
</课表信息>
)";
}

QByteArray Write(const Document& d) {
  DocumentWriter w;
  QByteArray out;
  // This is EXPECT, not ASSERT, so a refusal is recorded and the test still goes on. The returned
  // buffer then fails to parse and the caller's ASSERT stops it.
  EXPECT_TRUE(w.write(d, &out)) << w.errorString().toStdString();
  return out;
}

TEST(DocumentWriter, MatchesTheHandWrittenDocument) {
  Document d;
  MakeTinySchool(d);
  const QByteArray xml = Write(d);
  pugi::xml_document got, want;
  ASSERT_TRUE(got.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
  const std::string golden = Golden();
  ASSERT_TRUE(want.load_buffer(golden.data(), golden.size()));
  // An empty string means the trees match. Otherwise the message names the path of the first
  // mismatch.
  EXPECT_EQ(TreeDiff(got.document_element(), want.document_element(), ""), "");
}

// Counts of every per-slot and per-cell list for a school of 3 periods and 2 weeks.
TEST(DocumentWriter, ListsHaveTheShapesEntries) {
  Document d;
  test::MakeFormatSchool(d);
  const QByteArray xml = Write(d);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
  const pugi::xml_node root = doc.child("课表信息");
  auto parts = [](pugi::xml_node n, char sep) {
    return static_cast<int>(QString::fromUtf8(n.text().get()).split(QChar::fromLatin1(sep)).size());
  };
  auto count = [](pugi::xml_node parent, const char* name) {
    int n = 0;
    for (pugi::xml_node c = parent.child(name); c; c = c.next_sibling(name)) ++n;
    return n;
  };
  const int slotCount = MaxNjs(d) + 1;  // 42
  // The limit entries stay at 41 whatever the slot count is.
  EXPECT_EQ(count(root.child("系统").child("最值"), "最大课时"), 41);
  EXPECT_EQ(parts(root.child("系统").child("预设课表"), ','), slotCount);
  EXPECT_EQ(parts(root.child("系统").child("课性质"), ','), slotCount);
  EXPECT_EQ(parts(root.child("系统").child("极限参数"), '|'), 8);
  for (pugi::xml_node t : root.child("教师").children("教师")) {
    EXPECT_EQ(parts(t.child("课表"), ','), slotCount);
    EXPECT_EQ(parts(t.child("大课"), '|'), slotCount);
  }
  for (pugi::xml_node b : root.child("班").children("班")) {
    EXPECT_EQ(count(b.child("课表"), "课表"), slotCount);
    for (pugi::xml_node km : b.child("科目").children("科目"))
      for (const char* list : {"课时", "连堂", "尽量排", "分组"}) EXPECT_EQ(parts(km.child(list), ','), 2) << list;
  }
  for (pugi::xml_node h : root.child("特殊课程").children("课程")) EXPECT_EQ(parts(h.child("课表"), ','), 21);
  // The week value -1 is written as it stands.
  EXPECT_STREQ(root.child("特殊课程").child("课程").child("周").text().get(), "-1");
}

TEST(DocumentWriter, SubjectShortOfKindsStillWritesOneEntryPerKind) {
  Document d;
  test::MakeFormatSchool(d);
  d.KeXZ << QStringLiteral("晚自习");  // the subjects hold counts for two kinds only
  const QByteArray xml = Write(d);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
  const pugi::xml_node km = doc.child("课表信息").child("班").child("班").child("科目").child("科目");
  // The added third kind has no entry in the subject. Counts are written with 0 for it, while 分组
  // gets an empty field, which shows as the trailing comma.
  EXPECT_STREQ(km.child("课时").text().get(), "4,1,0");
  EXPECT_STREQ(km.child("分组").text().get(), "2,0,");
}

TEST(DocumentWriter, RefusesTextsThatXmlCannotCarry) {
  // The three texts are a control character, a lone surrogate and the noncharacter U+FFFF.
  for (const QString& bad : {QStringLiteral("a\x01z"), QString(QChar(0xD800)), QString(QChar(0xFFFF))}) {
    Document d;
    test::MakeFormatSchool(d);
    d.Tea[1].Name = bad;
    DocumentWriter w;
    // The buffer is filled beforehand, so the test can show that a refused write leaves it as it
    // was.
    QByteArray out("untouched");
    EXPECT_FALSE(w.write(d, &out));
    EXPECT_EQ(out, QByteArray("untouched"));
    // The message names the element whose text was refused, here the teacher's 姓名.
    EXPECT_TRUE(w.errorString().contains(QStringLiteral("姓名"))) << w.errorString().toStdString();
  }
  Document d;
  test::MakeFormatSchool(d);
  // Tab, newline, carriage return and a character outside the BMP are all allowed in XML, so this
  // write must succeed.
  d.Tea[1].Name = QStringLiteral("tab\tnew\nline\r😀");
  QByteArray out;
  EXPECT_TRUE(DocumentWriter().write(d, &out));
}

}  // namespace
