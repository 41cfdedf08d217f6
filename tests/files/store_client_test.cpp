#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fake_store.h"
#include "files/store_client.h"
#include "fixtures/case_names.h"

using namespace kb;
using namespace kb::test;

namespace {

struct AddressCase {
  const char* base;
  const char* name;
  const char* url;  // nullptr: refused
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.base << " + " << c.name; }

class DocumentAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DocumentAddress, NameIsAnEncodedPathBelowTheStore) {
  const AddressCase c = GetParam();
  StoreClient s(QString::fromUtf8(c.base));
  QByteArray url;
  const bool ok = s.documentUrl(QString::fromUtf8(c.name), &url);
  if (!c.url) {
    EXPECT_FALSE(ok) << url.constData();
    return;
  }
  ASSERT_TRUE(ok) << s.errorString().toStdString();
  EXPECT_EQ(url, QByteArray(c.url));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentAddress,
    ::testing::Values(
        AddressCase{"http://store.example", "/trdata/3/7.XML", "http://store.example/trdata/3/7.XML"},
        AddressCase{"http://store.example/", "/trdata/3/7.XML", "http://store.example/trdata/3/7.XML"},
        AddressCase{"https://store.example:8443/kb", "/a.XML", "https://store.example:8443/kb/a.XML"},
        AddressCase{"http://store.example", "a.XML", "http://store.example/a.XML"},  // no way to extend the host
        AddressCase{"http://store.example", ".evil.example/x", "http://store.example/.evil.example/x"},
        AddressCase{"http://store.example", "@evil.example/x", "http://store.example/%40evil.example/x"},
        AddressCase{"http://store.example", "/x?id=1#f", "http://store.example/x%3Fid%3D1%23f"},
        AddressCase{"http://store.example", "/课表 1.XML", "http://store.example/%E8%AF%BE%E8%A1%A8%201.XML"},
        AddressCase{"ftp://store.example", "/a", nullptr},
        AddressCase{"file:///etc", "/passwd", nullptr},
        AddressCase{"http://store.example/?q=1", "/a", nullptr},
        AddressCase{"http://user:pw@store.example", "/a", nullptr},
        AddressCase{"store.example", "/a", nullptr},
        AddressCase{"", "/a", nullptr}),
    [](const ::testing::TestParamInfo<AddressCase>& p) {
      return std::to_string(p.index) + '_' + CaseName(std::string(p.param.base) + ' ' + p.param.name);
    });

TEST(SaveAddress, EndsWithTheSchoolIdentifier) {
  StoreClient s(QStringLiteral("http://store.example/"));
  QByteArray url;
  ASSERT_TRUE(s.saveUrl(0, &url));
  EXPECT_EQ(url, QByteArray("http://store.example/trdata/3/save.asp?id=0"));
  ASSERT_TRUE(s.saveUrl(-12, &url));
  EXPECT_EQ(url, QByteArray("http://store.example/trdata/3/save.asp?id=-12"));
  s.setBaseAddress(QStringLiteral("gopher://x"));
  EXPECT_FALSE(s.saveUrl(1, &url));
  EXPECT_TRUE(s.configError());
}

class StoreClientTransport : public ::testing::Test {
 protected:
  FakeStore fake;
  StoreClient client;
  QByteArray body;
  void SetUp() override {
    auto& svr = fake.server();
    svr.Get("/doc", [](const httplib::Request&, httplib::Response& r) { r.set_content("<x/>", "text/xml"); });
    svr.Get("/big", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(4096, 'a'), "text/xml"); });
    svr.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(3000));
      r.set_content("<x/>", "text/xml");
    });
    svr.Get("/here", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/doc"); });
    svr.Get("/away", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("http://127.0.0.2:1/doc"); });
    svr.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    svr.Post("/trdata/3/save.asp", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/elsewhere"); });
    fake.Start();
    client.setBaseAddress(fake.base());
  }
};

TEST_F(StoreClientTransport, RedirectsStayWithTheStore) {
  EXPECT_TRUE(client.fetch(QStringLiteral("/here"), &body)) << client.errorString().toStdString();
  EXPECT_EQ(body, QByteArray("<x/>"));
  EXPECT_FALSE(client.fetch(QStringLiteral("/away"), &body));
  EXPECT_FALSE(client.fetch(QStringLiteral("/loop"), &body));
  EXPECT_FALSE(client.post(1, "<x/>"));  // a save is never redirected
  EXPECT_FALSE(client.configError());
}

TEST_F(StoreClientTransport, RepliesAreBoundedInSizeAndTime) {
  client.setMaxBodyBytes(1024);
  EXPECT_FALSE(client.fetch(QStringLiteral("/big"), &body));
  EXPECT_TRUE(client.replyTooLarge());
  client.setMaxBodyBytes(8192);
  EXPECT_TRUE(client.fetch(QStringLiteral("/big"), &body));
  EXPECT_FALSE(client.replyTooLarge());
  client.setTimeouts(1000, 300);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(client.fetch(QStringLiteral("/slow"), &body));
  EXPECT_FALSE(client.replyTooLarge());
  // The reply would take 3 s; the total timeout gives up long before, with room
  // for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

// The line the user reads below "未知原因导致操作失败!".
TEST_F(StoreClientTransport, FailuresSayTheirCauseInWords) {
  EXPECT_FALSE(client.fetch(QStringLiteral("/missing"), &body));
  EXPECT_EQ(client.causeText(), QStringLiteral("存储服务器回答了 HTTP 状态 404。"));
  EXPECT_TRUE(client.fetch(QStringLiteral("/doc"), &body));
  EXPECT_EQ(client.causeText(), QString());
  client.setTimeouts(1000, 300);
  EXPECT_FALSE(client.fetch(QStringLiteral("/slow"), &body));
  EXPECT_EQ(client.causeText(), QStringLiteral("存储服务器 %1 没有在限定的时间内回答。").arg(fake.base()));
  fake.Stop();
  EXPECT_FALSE(client.post(1, "<x/>"));
  EXPECT_EQ(client.causeText(),
            QStringLiteral("无法连接存储服务器 %1，请检查它是否在运行、地址是否正确。").arg(fake.base()));
  StoreClient ftp(QStringLiteral("ftp://127.0.0.1"));
  EXPECT_FALSE(ftp.post(1, "<x/>"));
  EXPECT_EQ(ftp.causeText(), QStringLiteral("存储服务器的地址“ftp://127.0.0.1”不可用。"));
}

}  // namespace
