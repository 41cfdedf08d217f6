#include <gtest/gtest.h>

#include <QFile>
#include <chrono>
#include <functional>
#include <thread>

#include "fixtures/case_names.h"
#include "fixtures/consistency_audit.h"
#include "fixtures/doc_dump.h"
#include "fixtures/reference_audit.h"
#include "fake_store.h"
#include "files/open_document.h"
#include "files/save_document.h"
#include "model/document_shape.h"
#include "model/grade_class_ops.h"
#include "model/room_teacher_ops.h"
#include "model/subject_group_ops.h"
#include "fixtures/template_school.h"
#include "model/move_history.h"
#include "store_process.h"
#include "xml_edit.h"

using namespace kb;
using namespace kb::test;

namespace {

class CountingObserver : public DocumentObserver {
 public:
  int rebuilds = 0;
  void WriteTreeview1() override { ++rebuilds; }
};

// Saved to a real store, the held document reset, then opened again: every
// stored field comes back (with the lists brought to the shape, as every open
// does), and saving what was opened stores the same bytes. `check` (optional)
// looks at the document opened.
void RoundTrip(const std::function<void(Document&)>& make,
               const std::function<void(const Document&)>& check = {}) {
  StoreProcess store;
  if (!store.Start()) GTEST_SKIP() << "the store program is not built";
  Document saved;
  make(saved);
  StoreClient client(store.base());
  QString error;
  ASSERT_TRUE(SaveDocument(saved, client, &error)) << error.toStdString();
  const QString name = QStringLiteral("/trdata/3/%1.XML").arg(saved.SchoolID);
  Document d;
  make(d);
  CompleteToShape(d);

  Document opened;
  CountingObserver obs;
  InitData(opened);
  opened.Observer = &obs;
  const int rebuildsBefore = obs.rebuilds;
  ASSERT_EQ(OpenDocument(opened, name, client, &error), OpenResult::Opened) << error.toStdString();
  EXPECT_EQ(opened.KbFileName, name);
  EXPECT_EQ(obs.rebuilds, rebuildsBefore + 1);
  d.KbFileName = opened.KbFileName;
  const QStringList want = Dump(d), got = Dump(opened);
  ASSERT_EQ(got.size(), want.size());
  for (int i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]);
  if (check) check(opened);

  QFile first(store.dataDir() + name);
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), WriteXml(saved));
  const QByteArray stored = WriteXml(d);
  opened.SchoolName = d.SchoolName;  // not read back: an installation setting
  opened.AllKindsInWeek = d.AllKindsInWeek;
  ASSERT_TRUE(SaveDocument(opened, client, &error));
  QFile second(store.dataDir() + name);
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_EQ(second.readAll(), stored);
}

TEST(RoundTrip, FormatSchoolThroughTheStore) { RoundTrip(MakeFormatSchool); }

TEST(RoundTrip, TemplateSchoolThroughTheStore) { RoundTrip(fixtures::MakeTemplateSchool); }

// A name may begin with U+FEFF (text copied from a file can carry one) or be
// that character alone: in the template school after a run, one of each kind
// so named comes back from the store whole, the document holding together.
// Before another name of its kind, a lost mark would make two of one name.
const QString kMark(QChar(0xFEFF));

struct MarkedName {
  const char* name;
  std::function<void(Document&)> rename;
};

const MarkedName kMarkedNames[] = {
    {"TeacherBeforeAnotherTeachersName",
     [](Document& d) { ASSERT_GE(RenameTea(d, d.Tea[1].Name, kMark + d.Tea[0].Name), 0); }},
    {"TeacherOfTheMarkAlone", [](Document& d) { ASSERT_GE(RenameTea(d, d.Tea[1].Name, kMark), 0); }},
    {"RoomBeforeItsName", [](Document& d) { ASSERT_GE(RenameJs(d, d.Js[0].Name, kMark + d.Js[0].Name), 0); }},
    {"RoomOfTheMarkAlone", [](Document& d) { ASSERT_GE(RenameJs(d, d.Js[0].Name, kMark), 0); }},
    // A group of a teacher, named as a subject is.
    {"GroupBeforeASubjectsName",
     [](Document& d) {
       ASSERT_GE(AddGp(d, kMark + QStringLiteral("语文"), QString(), 0, false), 0);
       d.Tea[0].Gp = kMark + QStringLiteral("语文");
     }},
    {"GroupOfTheMarkAlone",
     [](Document& d) {
       ASSERT_GE(AddGp(d, kMark, QString(), 0, false), 0);
       d.Tea[0].Gp = kMark;
     }},
    {"ClassBeforeAnotherClasssName",
     [](Document& d) { ASSERT_GE(RenameBan(d, 1, kMark + d.Ban[0].Name), 0); }},
    // "班" is appended to a class's name; its short name may be the mark alone.
    {"ClassOfTheMarkAlone",
     [](Document& d) {
       ASSERT_GE(RenameBan(d, 1, kMark), 0);
       ASSERT_GE(SetBanShort(d, 1, kMark), 0);
     }},
    {"GradeBeforeItsName",
     [](Document& d) { ASSERT_GE(RenameLj(d, d.Lj[0].Name, kMark + d.Lj[0].Name, QString()), 0); }},
    // "级" is appended to a grade's name.
    {"GradeOfTheMarkAlone", [](Document& d) { ASSERT_GE(RenameLj(d, d.Lj[0].Name, kMark, QString()), 0); }},
};

class MarkedNames : public ::testing::TestWithParam<MarkedName> {};

TEST_P(MarkedNames, ComeBackFromTheStoreWhole) {
  const MarkedName& c = GetParam();
  const auto make = [&c](Document& d) {
    fixtures::RunTemplateSchool(d, 7);
    c.rename(d);
  };
  Document renamed;
  make(renamed);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AuditConsistency(renamed).isEmpty());
  RoundTrip(make, [](const Document& opened) {
    EXPECT_EQ(AuditConsistency(opened), QStringList());
    EXPECT_EQ(fixtures::AuditReferences(opened), QStringList());
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, MarkedNames, ::testing::ValuesIn(kMarkedNames), NameFrom<&MarkedName::name>());

TEST(Open, RemovesClassesOfNoGradeAndClearsTheHistory) {
  StoreProcess store;
  if (!store.Start()) GTEST_SKIP() << "the store program is not built";
  Document src;
  MakeFormatSchool(src);
  src.Ban[2].LjName = QStringLiteral("三年级");
  StoreClient client(store.base());
  ASSERT_TRUE(SaveDocument(src, client));
  Document d;
  InitData(d);
  d.history().Add(0, 0, QStringLiteral("语文"), QString());
  ASSERT_EQ(d.history().Count(), 1);
  ASSERT_EQ(OpenDocument(d, QStringLiteral("/trdata/3/7.XML"), client), OpenResult::Opened);
  EXPECT_EQ(d.Ban.size(), 2u);
  EXPECT_EQ(d.history().Count(), 0);
  for (const TeaRec& t : d.Tea)
    for (size_t s = 0; s < t.Kb.size(); ++s)
      if (!t.Dk[s]) {
        EXPECT_LT(t.Kb[s], 2);
      }
}

// Every reply that is not a timetable document: its message, and nothing held changes.
class OpenRefusals : public ::testing::Test {
 protected:
  FakeStore fake;
  QByteArray good;
  void SetUp() override {
    Document src;
    MakeFormatSchool(src);
    good = WriteXml(src);
    auto& svr = fake.server();
    auto serve = [&svr](const char* path, int status, std::string body) {
      svr.Get(path, [status, body](const httplib::Request&, httplib::Response& r) {
        r.status = status;
        r.set_content(body, "text/xml");
      });
    };
    const std::string g = good.toStdString();
    serve("/html", 200, "<!DOCTYPE html><html><body>维护中</body></html>");
    serve("/empty", 200, "");
    serve("/cut", 200, g.substr(0, g.size() - 40));
    serve("/500", 500, g);
    serve("/v2", 200, QByteArray(good).replace("V3.0", "V2.0").toStdString());
    serve("/shape", 200, QByteArray(good).replace("<周数>2</周数>", "<周数>9</周数>").toStdString());
    serve("/utf", 200, QByteArray(good).replace("王老师", "\xc3\x28").toStdString());
    serve("/entities", 200,
          "<!DOCTYPE 课表信息 [<!ENTITY a \"a\"><!ENTITY b \"&a;&a;&a;\">]><课表信息><系统><版本>V3.0</版本>"
          "<课表名>&b;</课表名></系统></课表信息>");
    fake.Start();
  }
};

TEST_F(OpenRefusals, EachShowsItsMessageAndLeavesTheDocument) {
  struct Case {
    const char* name;
    OpenResult result;
    const char* shown;  // the refusal's message; for Failed the cause line below the caller's
  };
  const char* notTimetable = "这不是一个课表文件！";
  const char* missing = "存储服务器回答了 HTTP 状态 404。";
  const Case cases[] = {{"/html", OpenResult::NotTimetable, notTimetable},
                        {"/empty", OpenResult::NotTimetable, notTimetable},
                        {"/cut", OpenResult::NotTimetable, notTimetable},
                        {"/missing", OpenResult::Failed, missing},
                        // A valid body under an error status is the store's error, not the document.
                        {"/500", OpenResult::Failed, "存储服务器回答了 HTTP 状态 500。"},
                        {"/v2", OpenResult::VersionTooHigh, "版本太高，不能打开。"},
                        {"/shape", OpenResult::NotTimetable, notTimetable},
                        {"/utf", OpenResult::NotTimetable, notTimetable},
                        {"/entities", OpenResult::NotTimetable, notTimetable},
                        {"@127.0.0.2/html", OpenResult::Failed, missing},
                        {"/html?x=1", OpenResult::Failed, missing}};
  for (const Case& c : cases) {
    Document d;
    MakeFormatSchool(d);
    CountingObserver obs;
    d.Observer = &obs;
    d.KbFileName = QStringLiteral("/held.XML");
    const QStringList before = Dump(d);
    StoreClient client(fake.base());
    QString detail;
    const OpenResult r = OpenDocument(d, QString::fromUtf8(c.name), client, &detail);
    EXPECT_EQ(r, c.result) << c.name << ": " << detail.toStdString();
    EXPECT_EQ(r == OpenResult::Failed ? detail : OpenResultMessage(r), QString::fromUtf8(c.shown)) << c.name;
    EXPECT_EQ(Dump(d), before) << c.name;
    EXPECT_EQ(obs.rebuilds, 0) << c.name;
  }
  // The odd names reached this store as plain paths, without a query. The store
  // logs a request after answering it: stopping it lets the last log finish.
  fake.Stop();
  bool sawHost = false, sawQuery = false;
  for (const auto& s : fake.seen()) {
    EXPECT_EQ(s.params, 0u) << s.path;
    sawHost |= s.path == "/@127.0.0.2/html";
    sawQuery |= s.path == "/html?x=1";
  }
  EXPECT_TRUE(sawHost);
  EXPECT_TRUE(sawQuery);
}

// A store that cannot be asked says nothing about the document: the open
// fails with the cause line a save gives in the same state, never with
// "这不是一个课表文件！".
TEST(Open, AStoreThatCannotBeAskedFailsWithTheCauseASaveGives) {
  FakeStore slow, erring, stopped;
  slow.server().Get(".*", [](const httplib::Request&, httplib::Response& r) {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    r.set_content("<x/>", "text/xml");
  });
  slow.server().Post(".*", [](const httplib::Request&, httplib::Response& r) {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    r.status = 200;
  });
  erring.server().Get(".*", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
  erring.server().Post(".*", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
  slow.Start();
  erring.Start();
  // A port that answered once and is closed now: one request makes sure the
  // server listens before it is stopped.
  stopped.Start();
  QByteArray reply;
  StoreClient(stopped.base()).fetch(QStringLiteral("/x"), &reply);
  stopped.Stop();
  struct Case {
    const char* name;
    QString base;
    QString cause;
  };
  const Case cases[] = {
      {"Stopped", stopped.base(),
       QStringLiteral("无法连接存储服务器 %1，请检查它是否在运行、地址是否正确。").arg(stopped.base())},
      {"TimedOut", slow.base(), QStringLiteral("存储服务器 %1 没有在限定的时间内回答。").arg(slow.base())},
      {"Busy", erring.base(), QStringLiteral("存储服务器正忙，请稍后再试（HTTP 状态 503）。")},
      {"UnusableAddress", QStringLiteral("ftp://127.0.0.1"), QStringLiteral("存储服务器的地址“ftp://127.0.0.1”不可用。")},
  };
  for (const Case& c : cases) {
    Document d;
    MakeFormatSchool(d);
    const QStringList before = Dump(d);
    StoreClient client(c.base);
    client.setTimeouts(1000, 300);
    QString opened, saved;
    EXPECT_EQ(OpenDocument(d, QStringLiteral("/trdata/3/7.XML"), client, &opened), OpenResult::Failed) << c.name;
    EXPECT_EQ(opened, c.cause) << c.name;
    EXPECT_FALSE(SaveDocument(d, client, &saved)) << c.name;
    EXPECT_EQ(saved, c.cause) << c.name;
    EXPECT_EQ(Dump(d), before) << c.name;
  }
}

// A failed save reaches the caller; the held document and the stored one stay.
TEST(Save, FailuresReachTheCallerAndLoseNothing) {
  FakeStore fake;
  fake.server().Post("/trdata/3/save.asp", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
  fake.Start();
  StoreProcess store;
  const bool haveStore = store.Start();

  Document d;
  MakeFormatSchool(d);
  const QStringList before = Dump(d);
  QString error;
  StoreClient client(fake.base());
  EXPECT_FALSE(SaveDocument(d, client, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("500"))) << error.toStdString();
  const int downPort = fake.port();
  fake.Stop();
  StoreClient down(QStringLiteral("http://127.0.0.1:%1").arg(downPort));
  down.setTimeouts(2000, 4000);
  EXPECT_FALSE(SaveDocument(d, down, &error));
  EXPECT_EQ(Dump(d), before);

  if (!haveStore) return;
  StoreClient real(store.base());
  ASSERT_TRUE(SaveDocument(d, real));
  Document changed;
  MakeFormatSchool(changed);
  changed.Tea[0].Name = QStringLiteral("bad\x02");  // cannot be written
  EXPECT_FALSE(SaveDocument(changed, real, &error));
  QFile stored(store.dataDir() + "/trdata/3/7.XML");
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.readAll(), WriteXml(d));
}

}  // namespace
