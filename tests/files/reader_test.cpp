/*
 * Tests for DocumentReader, which reads timetable XML into a held Document. The fixture fills the
 * held document with the format school. Each test gets XML either from WriteXml or from
 * EditedFormatSchool, whose callback edits the parsed root. It then reads that XML back into the
 * same held document and checks which values are replaced, kept, completed to the document's shape
 * or cut. The refusal table checks each bad input two ways: read must return false with the listed
 * error and message, and Dump of the held document must not change.
 */
#include <gtest/gtest.h>

#include "fixtures/doc_dump.h"
#include "files/document_reader.h"
#include "files/file_messages.h"
#include "model/document_budget.h"
#include "model/slots.h"
#include "xml_edit.h"

using namespace kb;
using namespace kb::test;

namespace {

// The held document an open starts from: the format school.
class Reader : public ::testing::Test {
 protected:
  // Held document that every read writes into; because SetUp fills it first, a test can tell
  // values taken from the XML apart from values kept from before.
  Document d;
  DocumentReader reader;
  void SetUp() override { MakeFormatSchool(d); }

  // A failing ASSERT inside a void helper only leaves the helper, so the calling test goes on;
  // errorDetail is printed to show why the read failed.
  void Read(const QByteArray& xml) {
    ASSERT_TRUE(reader.read(d, xml)) << reader.errorDetail().toStdString();
  }
};

TEST_F(Reader, EveryStoredFieldComesBack) {
  Document fresh;
  InitData(fresh);
  // Round trip into a freshly initialised document; Dump lists are compared entry by entry so a
  // mismatch reports its index.
  ASSERT_TRUE(reader.read(fresh, WriteXml(d))) << reader.errorDetail().toStdString();
  const QStringList want = Dump(d), got = Dump(fresh);
  ASSERT_EQ(got.size(), want.size());
  for (int i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]);
  EXPECT_EQ(fresh.SchoolName, QString());  // the document's school name is not read
  EXPECT_FALSE(fresh.AllKindsInWeek);
}

TEST_F(Reader, ListsFollowTheDocumentsCountsReusingTheFirstEntry) {
  const QByteArray xml = EditedFormatSchool([](pugi::xml_node root) {
    Remove(root, "班/班");                // two classes left: 一年级2班, 二年级1班
    Remove(root, "班/班/班主任");         // the new first class has no head teacher
  });
  // Five copies of the first class go in before the read; the read cuts the list to the two
  // classes in the XML and reuses entry 0, so its BZR survives even though the XML has no head
  // teacher for that class.
  d.Ban.resize(5, d.Ban[0]);
  Read(xml);
  ASSERT_EQ(d.Ban.size(), 2u);
  EXPECT_EQ(d.Ban[0].Name, QStringLiteral("2班"));
  EXPECT_EQ(d.Ban[0].BZR, QStringLiteral("王老师"));  // reused entry keeps its value
}

TEST_F(Reader, LaterRecordsStartEmpty) {
  const QByteArray xml = EditedFormatSchool([](pugi::xml_node root) {
    pugi::xml_node second = root.child("班").child("班").next_sibling("班");
    second.remove_child("班主任");
  });
  // Unlike the reused first entry, class 1's missing head teacher becomes empty rather than
  // keeping "旧".
  d.Ban[1].BZR = QStringLiteral("旧");
  Read(xml);
  EXPECT_EQ(d.Ban[1].BZR, QString());
}

TEST_F(Reader, MissingRecordSetLeavesTheListAsItWas) {
  // With the whole 特殊课程 section gone, Hb keeps both its length and the value edited after the
  // snapshot.
  const QByteArray xml = EditedFormatSchool([](pugi::xml_node root) { root.remove_child("特殊课程"); });
  const std::vector<HbRec> before = d.Hb;
  d.Hb[0].Km = QStringLiteral("前一个");
  Read(xml);
  ASSERT_EQ(d.Hb.size(), before.size());
  EXPECT_EQ(d.Hb[0].Km, QStringLiteral("前一个"));
}

TEST_F(Reader, OptionPartsSetTheirEntriesOnly) {
  d.Options.fill(9);
  // Three parts set Options 0 to 2 only; entries 3 and 40 keep the filled 9. The second read gives
  // 45 parts of i % 2, so entry 40 gets 0 and entry 39 gets 1.
  Read(EditedFormatSchool([](pugi::xml_node root) { SetText(root, "系统/排课选项", "1|0|1"); }));
  EXPECT_EQ(d.Options[0], 1);
  EXPECT_EQ(d.Options[2], 1);
  EXPECT_EQ(d.Options[3], 9);
  EXPECT_EQ(d.Options[40], 9);
  QStringList many;
  for (int i = 0; i < 45; ++i) many << QString::number(i % 2);
  Read(EditedFormatSchool([&many](pugi::xml_node root) {
    SetText(root, "系统/排课选项", many.join(u'|').toUtf8().constData());
  }));
  EXPECT_EQ(d.Options[40], 0);
  EXPECT_EQ(d.Options[39], 1);
}

TEST_F(Reader, LimitRecordsBeyondFortyAreIgnoredAndMissingOnesKept) {
  Read(EditedFormatSchool([](pugi::xml_node root) {
    pugi::xml_node t = root.child("系统").child("最值");
    // Two copies of the first limit record, with 日 set to 99, are appended after the 41 existing
    // ones; they land past index 40 and are ignored, so MaxDay[40] stays 3.
    for (int i = 0; i < 2; ++i) t.append_copy(t.first_child()).child("日").text().set("99");
  }));
  EXPECT_EQ(d.MaxDay[40], 3);
  d.MaxDay.fill(7);
  Read(EditedFormatSchool([](pugi::xml_node root) {
    pugi::xml_node t = root.child("系统").child("最值");
    // Dropping the last 11 of 41 records leaves records 0 to 29; MaxDay[29] is read as 3, while 30
    // and 40 keep the filled 7.
    for (int i = 0; i < 11; ++i) t.remove_child(t.last_child());
  }));
  EXPECT_EQ(d.MaxDay[29], 3);
  EXPECT_EQ(d.MaxDay[30], 7);
  EXPECT_EQ(d.MaxDay[40], 7);
}

TEST_F(Reader, PerKindListsFillTheirKindsPartByPart) {
  Read(EditedFormatSchool([](pugi::xml_node root) {
    // Three lesson kinds and a single 课时 part: kind 0 becomes 6, kind 1 keeps the held 1, and the
    // new kind 2 starts at 0. For 分组 "07,x,3" the values are "7", "0" and "3", so the leading zero
    // is dropped and a non-number reads as 0.
    SetText(root, "系统/所有课性质", "正课,早自习,晚自习");
    pugi::xml_node km = root.first_element_by_path("班/班/科目/科目");
    km.child("课时").text().set("6");
    km.child("分组").text().set("07,x,3");
  }));
  const std::vector<KmXZ>& xz = d.Ban[0].Kms[0].XZ;
  ASSERT_EQ(xz.size(), 3u);
  EXPECT_EQ(xz[0].Ks, 6);
  EXPECT_EQ(xz[1].Ks, 1);  // kept from the held subject
  EXPECT_EQ(xz[2].Ks, 0);  // a new kind starts at 0
  EXPECT_EQ(xz[0].Fz, QStringLiteral("7"));
  EXPECT_EQ(xz[1].Fz, QStringLiteral("0"));
  EXPECT_EQ(xz[2].Fz, QStringLiteral("3"));
  // Every subject of every class is resized to the three kinds, not just the edited one.
  for (const BanRec& b : d.Ban)
    for (const BanKm& km : b.Kms) EXPECT_EQ(km.XZ.size(), 3u);
}

TEST_F(Reader, MergedLessonCellsAlwaysCoverTheWeek) {
  Read(EditedFormatSchool([](pugi::xml_node root) {
    // Three parts are padded with 0 and thirty parts are cut, so both records end with 21 cells;
    // an empty 教师 text gives an empty Teas.
    SetText(root, "特殊课程/课程/课表", "1,0,1");
    pugi::xml_node second = root.child("特殊课程").child("课程").next_sibling("课程");
    QStringList many;
    for (int i = 0; i < 30; ++i) many << QStringLiteral("1");
    second.child("课表").text().set(many.join(u',').toUtf8().constData());
    second.child("教师").text().set("");
  }));
  EXPECT_EQ(d.Hb[0].Kb.size(), 21u);
  EXPECT_EQ(d.Hb[0].Kb[2], 1);
  EXPECT_EQ(d.Hb[0].Kb[3], 0);
  EXPECT_EQ(d.Hb[1].Kb, std::vector<int>(21, 1));
  EXPECT_TRUE(d.Hb[1].Teas.isEmpty());
}

TEST_F(Reader, TeacherSlotListsAlwaysCoverEverySlot) {
  // Entry 41 is set before the read so the test can show that a part-less entry is kept.
  d.Tea[0].Dk.assign(42, 0);
  d.Tea[0].Dk[41] = 1;
  Read(EditedFormatSchool([](pugi::xml_node root) {
    SetText(root, "教师/教师/大课", "1|0|x");
    // Dk gets "1|0|x" and Kb gets "2,1". Kb cells without a part become -1, which means free
    // rather than class 0. The second teacher has no 课表 at all and still ends with 42 cells.
    SetText(root, "教师/教师/课表", "2,1");
    pugi::xml_node second = root.child("教师").child("教师").next_sibling("教师");
    second.remove_child("课表");
  }));
  const TeaRec& t = d.Tea[0];
  ASSERT_EQ(t.Dk.size(), 42u);
  EXPECT_EQ(t.Dk[0], 1);
  EXPECT_EQ(t.Dk[41], 1);  // no part: kept
  ASSERT_EQ(t.Kb.size(), 42u);
  EXPECT_EQ(t.Kb[1], 1);
  EXPECT_EQ(t.Kb[2], -1);  // free, not class 0
  EXPECT_EQ(d.Tea[1].Kb.size(), 42u);
}

TEST_F(Reader, LimitsAndSlotKindsFollowTheirRules) {
  d.TeaMaxKs = 40;
  // An empty 极限参数 keeps TeaMaxKs. In "1|2|x|…" the non-number third part keeps TeaMaxSwZk at 3,
  // unlike the lists above, where a non-number reads as 0.
  Read(EditedFormatSchool([](pugi::xml_node root) { SetText(root, "系统/极限参数", ""); }));
  EXPECT_EQ(d.TeaMaxKs, 40);
  Read(EditedFormatSchool([](pugi::xml_node root) { SetText(root, "系统/极限参数", "1|2|x|9|9|9|9|9"); }));
  EXPECT_EQ(d.TeaMaxKs, 1);
  EXPECT_EQ(d.TeaMaxZk, 2);
  EXPECT_EQ(d.TeaMaxSwZk, 3);  // kept
  d.KbXZ.assign(42, 5);
  // A missing 课性质 keeps all 42 held values; "1,x,1" writes 0 for the x and is padded back to 42.
  Read(EditedFormatSchool([](pugi::xml_node root) { Remove(root, "系统/课性质"); }));
  EXPECT_EQ(d.KbXZ, std::vector<int>(42, 5));
  Read(EditedFormatSchool([](pugi::xml_node root) { SetText(root, "系统/课性质", "1,x,1"); }));
  EXPECT_EQ(d.KbXZ[0], 1);
  EXPECT_EQ(d.KbXZ[1], 0);
  EXPECT_EQ(d.KbXZ[2], 1);
  EXPECT_EQ(d.KbXZ.size(), 42u);  // completed to the slots
}

TEST_F(Reader, SchoolIdIsReadButNotTheSchoolName) {
  d.SchoolName = QStringLiteral("本校");
  d.AllKindsInWeek = false;
  // The school ID is read, while the held school name and AllKindsInWeek stay as they were.
  Read(EditedFormatSchool([](pugi::xml_node root) { SetText(root, "系统/学校ID", "12"); }));
  EXPECT_EQ(d.SchoolID, 12);
  EXPECT_EQ(d.SchoolName, QStringLiteral("本校"));
  EXPECT_FALSE(d.AllKindsInWeek);
}

// Counts that fall short of the shape are completed, longer ones cut, and every
// class cell names its own class.
TEST_F(Reader, ListsAreBroughtToTheShape) {
  Read(EditedFormatSchool([](pugi::xml_node root) {
    // Two preset parts are padded to 42. The first class's cells are cut to one and the third
    // class gets five more copies, yet every class ends with 42 cells whose Ban equals its own
    // index.
    SetText(root, "系统/预设课表", "自动,自动");
    pugi::xml_node cells = root.first_element_by_path("班/班/课表");
    while (cells.first_child() != cells.last_child()) cells.remove_child(cells.last_child());
    pugi::xml_node third = root.child("班").child("班").next_sibling("班").next_sibling("班");
    third.remove_child("科目");
    for (int i = 0; i < 5; ++i) third.child("课表").append_copy(third.child("课表").first_child());
  }));
  EXPECT_EQ(d.YsKb.size(), 42u);
  EXPECT_EQ(d.YsKb[1], QStringLiteral("自动"));
  for (size_t b = 0; b < d.Ban.size(); ++b) {
    ASSERT_EQ(d.Ban[b].Kb.size(), 42u) << b;
    for (const BanSlot& s : d.Ban[b].Kb) EXPECT_EQ(s.Ban, static_cast<int>(b));
  }
  ASSERT_EQ(d.Ban[2].Kms.size(), 1u);  // a class without subject elements gets one empty subject
  // With two lesson kinds in the format school, the one empty subject gets two XZ entries.
  EXPECT_EQ(d.Ban[2].Kms[0].XZ.size(), 2u);
}

// A second "系统" fills in only what the first lacks, and adds its records.
TEST_F(Reader, SeveralSystemSectionsAreReadInDocumentOrder) {
  const QString name = d.KbName;
  const size_t groups = d.Gp.size();
  ASSERT_GT(groups, 0u);
  // The first 系统 keeps its 课表名, so the second one's 后 is not used. The second does supply the
  // removed 学校ID (7), and its copied 科目组 records are appended, doubling Gp.
  Read(EditedFormatSchool([](pugi::xml_node root) {
    Remove(root, "系统/学校ID");
    pugi::xml_node second = root.append_child("系统");
    second.append_child("课表名").text().set("后");
    second.append_child("学校ID").text().set("7");
    second.append_copy(root.child("系统").child("科目组"));
  }));
  EXPECT_EQ(d.KbName, name);
  EXPECT_EQ(d.SchoolID, 7);
  EXPECT_EQ(d.Gp.size(), 2 * groups);
}

TEST_F(Reader, PeriodsFollowThePeriodsPerDay) {
  // Periods follow 日课时 = 3: with one 课时 record removed, the third period becomes an empty record,
  // and an extra copied record is cut back to three.
  Read(EditedFormatSchool([](pugi::xml_node root) { Remove(root, "系统/课时/课时"); }));
  ASSERT_EQ(d.Ks.size(), 3u);  // the missing third period is an empty record
  EXPECT_EQ(d.Ks[2].Name, QString());
  Read(EditedFormatSchool([](pugi::xml_node root) {
    pugi::xml_node periods = root.first_element_by_path("系统/课时");
    periods.append_copy(periods.first_child());
  }));
  EXPECT_EQ(d.Ks.size(), 3u);
}

TEST_F(Reader, TextsKeepBlanksLineBreaksAndCdata) {
  QByteArray xml = WriteXml(d);
  // Blanks and the CR LF pair inside a text are kept as written, and CDATA is joined with the text
  // that follows it.
  xml.replace("<班主任>王老师</班主任>", "<班主任> 王\r\n老师 </班主任>");
  xml.replace("<课表名>", "<课表名><![CDATA[<&>]]>");
  Read(xml);
  EXPECT_EQ(d.Ban[0].BZR, QStringLiteral(" 王\r\n老师 "));
  EXPECT_TRUE(d.KbName.startsWith(QStringLiteral("<&>2024")));
}

// A byte-order mark before the document is no part of it; one that begins a
// text is, alone in an element or in CDATA before more text.
TEST_F(Reader, AMarkBeginningATextIsKeptAndOneBeforeTheDocumentIsNot) {
  // The leading mark is dropped as a byte-order mark, while the marks inside the 班主任 text and the
  // CDATA come back as U+FEFF.
  QByteArray xml = "\xEF\xBB\xBF" + WriteXml(d);
  xml.replace("<班主任>王老师</班主任>", "<班主任>\xEF\xBB\xBF王老师</班主任>");
  xml.replace("<课表名>", "<课表名><![CDATA[\xEF\xBB\xBF]]>");
  Read(xml);
  const QString mark(QChar(0xFEFF));
  EXPECT_EQ(d.Ban[0].BZR, mark + QStringLiteral("王老师"));
  EXPECT_TRUE(d.KbName.startsWith(mark + QStringLiteral("2024"))) << d.KbName.toStdString();
}

// A document that is refused leaves the held document exactly as it was.
struct Refusal {
  // Label printed with each failed expectation.
  const char* name;
  // Builds the bad input from the good XML written from the format school.
  std::function<QByteArray(QByteArray)> make;
  // Error that read must report; the message checked is derived from it.
  DocumentReader::Error error;
};

// QByteArray::replace changes every occurrence; xml is taken by value, so the caller's good bytes
// stay untouched.
QByteArray Replace(QByteArray xml, const char* from, const char* to) { return xml.replace(from, to); }

// V2.0 and lower-case v3.0 both count as too high a version; every other malformed or out-of-range
// shape is NotTimetable.
std::vector<Refusal> Refusals() {
  using E = DocumentReader::Error;
  return {
      {"empty body", [](QByteArray) { return QByteArray(); }, E::NotTimetable},
      {"HTML page", [](QByteArray) { return QByteArray("<html><body><h1>登录</h1></body></html>"); }, E::NotTimetable},
      {"cut off", [](QByteArray x) { return x.left(x.size() / 2); }, E::NotTimetable},
      {"no version", [](QByteArray x) { return Replace(x, "<版本>V3.0</版本>", ""); }, E::NotTimetable},
      {"version V2.0", [](QByteArray x) { return Replace(x, "V3.0", "V2.0"); }, E::VersionTooHigh},
      {"version v3.0", [](QByteArray x) { return Replace(x, "V3.0", "v3.0"); }, E::VersionTooHigh},
      {"five weeks", [](QByteArray x) { return Replace(x, "<周数>2</周数>", "<周数>5</周数>"); }, E::NotTimetable},
      {"no weeks", [](QByteArray x) { return Replace(x, "<周数>2</周数>", "<周数>0</周数>"); }, E::NotTimetable},
      {"31 periods", [](QByteArray x) { return Replace(x, "<日课时>3</日课时>", "<日课时>31</日课时>"); }, E::NotTimetable},
      {"eight school days", [](QByteArray x) { return Replace(x, "<上课天数>5</上课天数>", "<上课天数>8</上课天数>"); },
       E::NotTimetable},
      {"start day 7", [](QByteArray x) { return Replace(x, "<开始星期>1</开始星期>", "<开始星期>7</开始星期>"); },
       E::NotTimetable},
      {"no lesson kinds", [](QByteArray x) { return Replace(x, "<所有课性质>正课,早自习</所有课性质>", "<所有课性质/>"); },
       E::NotTimetable},
      {"NUL byte", [](QByteArray x) { return x + QByteArray("\0<junk", 6); }, E::NotTimetable},
      {"invalid UTF-8", [](QByteArray x) { return Replace(x, "王老师", "王\xff\xfe"); }, E::NotTimetable},
      {"DOCTYPE with entities",
       [](QByteArray x) {
         return Replace(Replace(x, "<课表信息>", "<!DOCTYPE 课表信息 [<!ENTITY a \"aaaa\">]><课表信息>"), "王老师", "&a;");
       },
       E::NotTimetable},
      {"undeclared entity", [](QByteArray x) { return Replace(x, "王老师", "&a;"); }, E::NotTimetable},
      {"reference to a control character", [](QByteArray x) { return Replace(x, "王老师", "&#1;"); }, E::NotTimetable},
      // Valid UTF-8, but no character XML carries: the writer would refuse it.
      {"U+FFFE in a text", [](QByteArray x) { return Replace(x, "王老师", "王\xEF\xBF\xBE"); }, E::NotTimetable},
      {"U+FFFF in CDATA", [](QByteArray x) { return Replace(x, "王老师", "<![CDATA[\xEF\xBF\xBF]]>"); }, E::NotTimetable},
      {"classes claiming more memory than the budget",
       [](QByteArray x) {
         // The 3000 empty classes are few bytes. With 30 periods and 4 weeks, though, the classes
         // they claim exceed the document budget, so the result is TooLarge rather than
         // NotTimetable.
         QByteArray many = QByteArray("<班/>").repeated(3000);
         x = Replace(x, "<日课时>3</日课时>", "<日课时>30</日课时>");
         x = Replace(x, "<周数>2</周数>", "<周数>4</周数>");
         return Replace(x, "</班>", ("</班>" + many).constData());
       },
       E::TooLarge},
      {"two roots", [](QByteArray x) { return x + "<课表信息/>"; }, E::NotTimetable},
      {"declared GBK", [](QByteArray x) { return "<?xml version=\"1.0\" encoding=\"GBK\"?>" + x.mid(x.indexOf("<课表信息>")); },
       E::NotTimetable},
      {"nested too deep",
       [](QByteArray x) {
         // One hundred nested elements inside a text field are refused.
         return Replace(x, "王老师", (QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100)).constData());
       },
       E::NotTimetable},
  };
}

// Each case uses its own held document and reader. KbName is set to "held" so that a leaked read
// of the good name would show up in the Dump comparison.
TEST(ReaderRefusals, EachGivesItsMessageAndChangesNothing) {
  Document src;
  MakeFormatSchool(src);
  const QByteArray good = WriteXml(src);
  for (const Refusal& r : Refusals()) {
    Document d;
    MakeFormatSchool(d);
    d.KbName = QStringLiteral("held");
    const QStringList before = Dump(d);
    DocumentReader reader;
    EXPECT_FALSE(reader.read(d, r.make(good))) << r.name;
    EXPECT_EQ(reader.error(), r.error) << r.name << ": " << reader.errorDetail().toStdString();
    // The message must be the one that matches the error: VersionTooHigh, TooLarge, or
    // NotTimetable for all the rest.
    EXPECT_EQ(reader.errorString(), r.error == DocumentReader::Error::VersionTooHigh ? MsgVersionTooHigh()
                                    : r.error == DocumentReader::Error::TooLarge     ? MsgTooLarge()
                                                                                     : MsgNotTimetable())
        << r.name;
    EXPECT_EQ(Dump(d), before) << r.name;
  }
}

TEST(ReaderRefusals, ShapeIsCheckedOnTheValuesTheReadWouldLeave) {
  // Without "周数" the held value stands; a held 0 (never set) is refused.
  const QByteArray xml = EditedFormatSchool([](pugi::xml_node root) { Remove(root, "系统/周数"); });
  Document d;
  InitData(d);
  d.WeekNum = 0;
  DocumentReader reader;
  EXPECT_FALSE(reader.read(d, xml));
  d.WeekNum = 2;
  EXPECT_TRUE(reader.read(d, xml)) << reader.errorDetail().toStdString();
  EXPECT_EQ(MaxNjs(d), 41);
}

}  // namespace
