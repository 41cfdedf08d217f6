// The size of the saved form: counted exactly as the writer writes, bounded
// from below before a document is read, and held to the store's cap by the
// open and the save.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "fake_store.h"
#include "files/document_reader.h"
#include "files/open_document.h"
#include "files/save_document.h"
#include "files/saved_size.h"
#include "fixtures/address_space.h"
#include "fixtures/case_names.h"
#include "fixtures/doc_dump.h"
#include "fixtures/synthetic_school.h"
#include "fixtures/template_school.h"
#include "format_school.h"
#include "xml_edit.h"

namespace kb {
namespace {

using test::FakeStore;

// A stored document of the given shape: one grade, `classes` classes of it
// holding nothing else, `teachers` teachers holding nothing.
QByteArray BareDocument(int periods, int weeks, int classes, int teachers) {
  return "<课表信息><系统><版本>V3.0</版本><所有课性质>正课</所有课性质><日课时>" + QByteArray::number(periods) +
         "</日课时><周数>" + QByteArray::number(weeks) +
         "</周数><上课天数>7</上课天数><开始星期>0</开始星期></系统><年级><年级><名称>高一</名称></年级></年级><班>" +
         QByteArray("<班><年级名>高一</年级名></班>").repeated(classes) + "</班><教师>" +
         QByteArray("<教师/>").repeated(teachers) + "</教师></课表信息>";
}

struct SizeCase {
  std::string name;
  std::function<void(Document&)> make;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SavedSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SavedSize, IsWhatTheWriterWrites) {
  Document d;
  GetParam().make(d);
  QByteArray xml;
  ASSERT_TRUE(DocumentWriter().write(d, &xml));
  EXPECT_EQ(SavedBytes(d), xml.size());
}

const SizeCase kSizeCases[] = {
    {"a document just reset", [](Document& d) { InitData(d); }},
    {"the format school", [](Document& d) { test::MakeFormatSchool(d); }},
    {"the template school", [](Document& d) { fixtures::MakeTemplateSchool(d); }},
    {"a synthetic school of 12 periods and 4 weeks",
     [](Document& d) { MakeSchool(d, SchoolSize::M, SchoolShape{12, 4, 5, 1}); }},
    {"texts to escape, beyond the basic plane, line ends, long and negative numbers",
     [](Document& d) {
       test::MakeFormatSchool(d);
       d.KbName = QStringLiteral("a&b<c>d\"e'f\r\n\tg é 课 ") + QString::fromUcs4(U"\U0001D11E");
       d.Ks[0].StartTime = -2147483647 - 1;
       d.Ks[0].EndTime = 2147483647;
       d.Ban[0].Kb[0].Lt = -7;
       d.Tea[0].Kb[0] = -32768;
       d.Hb[0].Teas.clear();
       d.Ban[0].Kms[0].XZ.clear();  // short of kinds: written as new entries
       d.Ban[0].Kms[0].XZ.resize(1, KmXZ{3, 1, 2, QStringLiteral("&12")});
       d.Ban[1].Kms.clear();  // empty lists write an empty element
       d.Ban[1].Kb.clear();
       d.Tea[1].Dk.clear();
       d.YsKb.assign(d.YsKb.size(), QString());
     }},
};
INSTANTIATE_TEST_SUITE_P(Documents, SavedSize, ::testing::ValuesIn(kSizeCases), test::NameFrom<&SizeCase::name>());

// Read bare documents, whose saved form their shape all but fixes: the least
// size never passes the real one and stays within 3 % of it.
TEST(LeastSavedSize, BoundsBareDocumentsClosely) {
  struct Shape {
    int periods, weeks, classes, teachers;
  };
  for (const Shape& s : {Shape{30, 4, 600, 0}, Shape{30, 4, 0, 14000}, Shape{8, 1, 2000, 2000}, Shape{30, 4, 300, 6000}}) {
    Document d;
    fixtures::MakeTemplateSchool(d);
    DocumentReader reader;
    ASSERT_TRUE(reader.read(d, BareDocument(s.periods, s.weeks, s.classes, s.teachers)))
        << reader.errorDetail().toStdString();
    SavedShape counts;
    counts.slotCount = s.periods * 7 * s.weeks;
    counts.weeklyCells = s.periods * 7;
    counts.kinds = d.KeXZ.size();
    counts.classes = static_cast<qint64>(d.Ban.size());
    for (const BanRec& b : d.Ban) counts.subjects += static_cast<qint64>(b.Kms.size());
    counts.teachers = static_cast<qint64>(d.Tea.size());
    counts.freeTeachers = s.teachers > 0 ? counts.teachers - 1 : 0;  // else the template's teachers
    counts.merged = static_cast<qint64>(d.Hb.size());
    const qint64 least = LeastSavedBytes(counts), saved = SavedBytes(d);
    EXPECT_LE(least, saved) << s.classes << " classes, " << s.teachers << " teachers";
    EXPECT_GE(double(least), 0.97 * double(saved)) << s.classes << " classes, " << s.teachers << " teachers";
  }
}

// A store that serves the documents a test puts in.
class SizedOpen : public ::testing::Test {
 protected:
  FakeStore fake;
  std::map<std::string, std::string> docs;
  void SetUp() override {
    fake.server().Get(R"(/(\w+)\.XML)", [this](const httplib::Request& q, httplib::Response& r) {
      const auto it = docs.find(q.matches[1].str());
      if (it == docs.end()) {
        r.status = 404;
        return;
      }
      r.set_content(it->second, "text/xml");
    });
    fake.Start();
  }
  // Opens name over the template school: the result, and whether the school stayed.
  OpenResult Open(const std::string& name, Document& d, QString* detail) {
    fixtures::MakeTemplateSchool(d);
    const QStringList before = test::Dump(d);
    StoreClient client(fake.base());
    const OpenResult r = OpenDocument(d, QString::fromStdString("/" + name + ".XML"), client, detail);
    if (r != OpenResult::Opened) {
      EXPECT_EQ(test::Dump(d), before) << name;
    }
    return r;
  }
};

// The open takes every document whose saved form the store keeps, and
// refuses, with "文件太大，不能读入。", the one a class more puts past it.
TEST_F(SizedOpen, TakesAllTheStoreKeepsAndNoMore) {
  Document d;
  QString detail;
  qint64 sizes[2];
  for (int n : {1, 2}) {
    docs["c" + std::to_string(n)] = BareDocument(30, 4, n, 1).toStdString();
    ASSERT_EQ(Open("c" + std::to_string(n), d, &detail), OpenResult::Opened) << detail.toStdString();
    sizes[n - 1] = SavedBytes(d);
  }
  const qint64 perClass = sizes[1] - sizes[0];
  const int most = static_cast<int>((kStoreMaxBytes - sizes[0]) / perClass) + 1;
  docs["most"] = BareDocument(30, 4, most, 1).toStdString();
  docs["more"] = BareDocument(30, 4, most + 1, 1).toStdString();
  ASSERT_EQ(Open("most", d, &detail), OpenResult::Opened) << detail.toStdString();
  EXPECT_LE(SavedBytes(d), kStoreMaxBytes);
  EXPECT_GT(SavedBytes(d), kStoreMaxBytes - perClass);
  EXPECT_EQ(Open("more", d, &detail), OpenResult::TooLarge) << detail.toStdString();
  EXPECT_EQ(OpenResultMessage(OpenResult::TooLarge), QStringLiteral("文件太大，不能读入。"));
}

// A stored document past what a fetch takes is too large to hold, as one whose
// saved form passes the cap; a store that answers with an error still fails
// with its cause.
TEST_F(SizedOpen, AReplyPastTheFetchCapIsTooLarge) {
  std::string past = BareDocument(8, 1, 1, 1).toStdString();
  past.resize(static_cast<size_t>(kStoreMaxBytes) + 1, ' ');
  docs["past"] = std::move(past);
  Document d;
  QString detail;
  EXPECT_EQ(Open("past", d, &detail), OpenResult::TooLarge) << detail.toStdString();
  EXPECT_EQ(Open("absent", d, &detail), OpenResult::Failed);
  EXPECT_EQ(detail, QStringLiteral("存储服务器回答了 HTTP 状态 404。"));
}

// Texts count as written: 17 million ">" are 17 MB to fetch and 68 MB saved.
TEST_F(SizedOpen, RefusesTextsThatWouldPassTheCapWhenWritten) {
  Document src;
  test::MakeFormatSchool(src);
  const QByteArray xml = test::WriteXml(src), wide(17000000, '>');
  docs["school"] = QByteArray(xml).replace("<学校名>", QByteArray("<学校名>") + wide).toStdString();
  docs["name"] = QByteArray(xml).replace("<课表名>", QByteArray("<课表名>") + wide).toStdString();
  Document d;
  QString detail;
  EXPECT_EQ(Open("school", d, &detail), OpenResult::Opened) << detail.toStdString();  // the school name is not read
  EXPECT_EQ(Open("name", d, &detail), OpenResult::TooLarge) << detail.toStdString();
}

// A save past the cap is refused by its size, in words, before any request.
TEST(SizedSave, PastTheCapIsRefusedWithoutARequest) {
  FakeStore fake;
  fake.Start();
  Document d;
  fixtures::MakeTemplateSchoolOfClasses(d, 800);
  const qint64 size = SavedBytes(d);
  ASSERT_GT(size, kStoreMaxBytes);
  StoreClient client(fake.base());
  QString error;
  EXPECT_FALSE(SaveDocument(d, client, &error));
  EXPECT_EQ(error, MsgTooLargeToSave(size));
  EXPECT_TRUE(error.startsWith(QStringLiteral("课表太大，存储服务器不能保存。"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("64.0 MB"))) << error.toStdString();
  EXPECT_EQ(SavedBytes(d), size);
  fake.Stop();
  EXPECT_TRUE(fake.seen().empty());
}

// A document the store would take, saved with too little memory left to
// build its tree: a failure that says so, before any request.
TEST(SizedSave, RunningOutOfMemoryWhileWritingIsAFailureOfItsOwn) {
  Document d;
  fixtures::MakeTemplateSchoolOfClasses(d, 600);
  const qint64 size = SavedBytes(d);
  ASSERT_LE(size, kStoreMaxBytes);
  ASSERT_GT(test::AddressSpace(), 0);
  StoreClient client(QStringLiteral("http://127.0.0.1:1"));  // never asked
  QString error;
  test::AddressSpaceLimit tight(qint64(96) << 20);
  if (!tight.active()) GTEST_SKIP() << "already limited below that";
  const bool saved = SaveDocument(d, client, &error);
  tight.Lift();
  EXPECT_FALSE(saved);
  EXPECT_EQ(error, MsgNoMemoryToSave());
  EXPECT_EQ(SavedBytes(d), size);
}

TEST(SizedSave, TheMessageRoundsUpSoNothingPastTheCapReadsAsIt) {
  EXPECT_EQ(MsgTooLargeToSave(kStoreMaxBytes + 1),
            QStringLiteral("课表太大，存储服务器不能保存。保存的课表有 64.1 MB，存储服务器最多接收 64.0 MB。"));
  EXPECT_TRUE(MsgTooLargeToSave(qint64(75) << 20).contains(QStringLiteral("有 75.0 MB")));
}

}  // namespace
}  // namespace kb
