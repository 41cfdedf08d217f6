#include <gtest/gtest.h>
#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QUrl>

#include "store_process.h"

using namespace kb::test;

namespace {

class StoreServer : public ::testing::Test {
 protected:
  StoreProcess store;
  std::unique_ptr<httplib::Client> http;
  void SetUp() override {
    if (!store.Start()) GTEST_SKIP() << "the store program is not built";
    const QUrl u(store.base());
    http = std::make_unique<httplib::Client>("127.0.0.1", u.port());
  }
  QString Stored(const QString& rel) {
    QFile f(store.dataDir() + rel);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
  }
};

TEST_F(StoreServer, PostStoresTheBodyUnderTheSchoolAndGetReturnsIt) {
  const std::string doc = "<课表信息><系统><版本>V3.0</版本></系统></课表信息>";
  for (const char* id : {"7", "-3", "0"}) {
    auto r = http->Post((std::string("/trdata/3/save.asp?id=") + id).c_str(), doc, "text/xml");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << id;
    auto g = http->Get((std::string("/trdata/3/") + id + ".XML").c_str());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->status, 200);
    EXPECT_EQ(g->body, doc);
  }
  // A second save replaces the first; no temporary file is left behind.
  http->Post("/trdata/3/save.asp?id=7", "<二/>", "text/xml");
  EXPECT_EQ(Stored("/trdata/3/7.XML"), QStringLiteral("<二/>"));
  EXPECT_EQ(QDir(store.dataDir() + "/trdata/3").entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(StoreServer, StoresALargeBodyWhateverItsContentType) {
  // 100 KB: far past the few KiB a form body is held to by the HTTP library.
  std::string doc = "<课表信息>";
  while (doc.size() < 100 * 1024) doc += "<班级 名称=\"一班\" a=\"1&amp;2\"/>";
  doc += "</课表信息>";
  const char* types[] = {"", "application/x-www-form-urlencoded", "application/octet-stream", "text/xml"};
  for (size_t i = 0; i < std::size(types); ++i) {
    SCOPED_TRACE(types[i]);
    const std::string id = std::to_string(i + 1);
    auto r = http->Post(("/trdata/3/save.asp?id=" + id).c_str(), doc, types[i]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_TRUE(Stored(QString::fromStdString("/trdata/3/" + id + ".XML")).toStdString() == doc);
    // A bad identifier is refused as such, not for the body's size.
    auto bad = http->Post("/trdata/3/save.asp?id=99999", doc, types[i]);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
  }
  // Form fields in the body are no query: an identifier there does not count.
  auto r = http->Post("/trdata/3/save.asp", "a=1&id=9", "application/x-www-form-urlencoded");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 400);
  EXPECT_EQ(Stored("/trdata/3/9.XML"), QStringLiteral("<none>"));
}

TEST_F(StoreServer, RefusesBadSchoolIdentifiers) {
  for (const char* q : {"", "?id=", "?id=abc", "?id=1/../2", "?id=99999", "?id=1.5", "?x=1"}) {
    auto r = http->Post((std::string("/trdata/3/save.asp") + q).c_str(), "<a/>", "text/xml");
    ASSERT_TRUE(r) << q;
    EXPECT_EQ(r->status, 400) << q;
  }
  EXPECT_FALSE(QDir(store.dataDir() + "/trdata/3").exists() &&
               !QDir(store.dataDir() + "/trdata/3").entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(StoreServer, NeverServesAnythingOutsideItsFolder) {
  http->Post("/trdata/3/save.asp?id=1", "<a/>", "text/xml");
  // A link that leads out of the folder is not followed.
  QFile::link("/etc/hostname", store.dataDir() + "/trdata/3/link.XML");
  for (const char* p : {"/../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/trdata/3/..%2f..%2f..%2fetc/passwd",
                        "/trdata/3/.1.XML.tmp", "/trdata/3/link.XML", "/trdata/3/", "/", "/trdata/3/2.XML",
                        "/trdata/3/1.XML%00.txt", "/trdata\\3\\1.XML"}) {
    auto r = http->Get(p);
    ASSERT_TRUE(r) << p;
    EXPECT_EQ(r->status, 404) << p;
  }
  auto ok = http->Get("/trdata//3/1.XML");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
}

}  // namespace
