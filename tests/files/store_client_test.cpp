#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <QUrl>

#include "fake_store.h"
#include "files/store_client.h"
#include "fixtures/case_names.h"
#include "fixtures/descriptor_limit.h"
#include "fixtures/proxy_environment.h"
#include "scripted_store.h"
#include "store_process.h"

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
    // Every refusal here is the base address's, named as such, never the name's.
    EXPECT_FALSE(ok) << url.constData();
    EXPECT_TRUE(s.configError());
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
        // An empty fragment or query is still one: the path would go inside it.
        AddressCase{"http://127.0.0.1:18742#", "/a", nullptr},
        AddressCase{"http://127.0.0.1:18742/#", "/a", nullptr},
        AddressCase{"http://store.example?", "/a", nullptr},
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
  for (const char* bad : {"gopher://x", "http://127.0.0.1:18742#"}) {
    s.setBaseAddress(QString::fromUtf8(bad));
    EXPECT_FALSE(s.saveUrl(1, &url)) << bad;
    EXPECT_TRUE(s.configError()) << bad;
    EXPECT_EQ(s.causeText(), QStringLiteral("存储服务器的地址“%1”不可用。").arg(QString::fromUtf8(bad)));
  }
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

// A save with from none to nine descriptors left. The lack is named only
// where it is what failed: nothing at all can be opened with none left, and a
// connection or a lookup that could be made gives the store's own answer (it
// stores the document, it is not running, its name does not resolve) however
// few are left. Between, libcurl's own needs decide: its wake-up pair beside
// the connection's socket, and beside a lookup its resolver thread's pair.
enum class Store { Running, Down };

struct DescriptorCase {
  const char* name;
  Store store;
  const char* address;  // %1 stands for the running store's port
  int lackUpTo;         // the most left at which the lack may still be the cause
};

void PrintTo(const DescriptorCase& c, std::ostream* os) { *os << c.name; }

class StoreDescriptors : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(StoreDescriptors, AreNamedOnlyWhereTheirLackFailed) {
  const DescriptorCase& c = GetParam();
  StoreProcess running;
  if (c.store == Store::Running && !running.Start()) GTEST_SKIP() << "the store program is not built";
  QString base = QString::fromUtf8(c.address);
  if (c.store == Store::Running) base = base.arg(QUrl(running.base()).port());
  StoreClient client(base);
  // Wide limits: a loaded machine may be slow to answer, and none of these
  // outcomes is a time limit passed.
  client.setTimeouts(5000, 10000);
  const QString down = QStringLiteral("无法连接存储服务器 %1，请检查它是否在运行、地址是否正确。").arg(base);
  const QString lack = QStringLiteral("无法连接存储服务器 %1：本程序打开的文件数已达上限。").arg(base);
  const QString slow = QStringLiteral("存储服务器 %1 没有在限定的时间内回答。").arg(base);
  // With every descriptor there is, the store's own answer.
  const bool saved = client.post(1, "<x/>");
  if (c.store == Store::Running) ASSERT_TRUE(saved) << client.causeText().toStdString();
  else if (client.causeText() != down)
    GTEST_SKIP() << "no quick answer here for " << c.address << ": " << client.causeText().toStdString();
  for (int left = 0; left <= 9; ++left) {
    bool ok;
    QString cause;
    {
      DescriptorsLeft few(left);
      ok = client.post(1, "<x/>");
      cause = client.causeText();
    }
    SCOPED_TRACE(testing::Message() << left << " left: " << cause.toStdString());
    // A name server that keeps the lookup waiting tells nothing of either cause.
    if (cause == slow) GTEST_SKIP() << "no quick answer here for " << c.address;
    if (left == 0) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(cause, lack);
      continue;
    }
    if (left <= c.lackUpTo && cause == lack) continue;
    if (c.store == Store::Running) EXPECT_TRUE(ok);
    else EXPECT_EQ(cause, down);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreDescriptors,
    ::testing::Values(DescriptorCase{"running_at_its_address", Store::Running, "http://127.0.0.1:%1", 2},
                      DescriptorCase{"running_by_the_name_localhost", Store::Running, "http://localhost:%1", 2},
                      DescriptorCase{"down_at_its_address", Store::Down, "http://127.0.0.1:1", 2},
                      DescriptorCase{"down_by_the_name_localhost", Store::Down, "http://localhost:1", 4},
                      // A name looked up as any other: a reserved one no lookup finds.
                      DescriptorCase{"a_name_that_does_not_resolve", Store::Down, "http://store.invalid", 4}),
    test::NameFrom<&DescriptorCase::name>());

// A save or an open that fails on its way through a proxy names the proxy,
// never the store beyond it, nor the user name or password the proxy's
// address carries. The store is at a reserved address no request may reach.
constexpr char kFarStore[] = "http://192.0.2.2:18755";

struct ProxyCase {
  const char* name;
  bool save;
  const char* variable;  // the one set
  const char* proxy;     // its value
  const char* base;      // the store
  const char* cause;
  const char* noProxy = nullptr;  // no_proxy, where set
};

void PrintTo(const ProxyCase& c, std::ostream* os) { *os << c.name; }

class StoreProxyFailures : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(StoreProxyFailures, NameTheProxy) {
  const ProxyCase& c = GetParam();
  ProxyEnvironment env;
  env.Set(c.variable, c.proxy);
  if (c.noProxy) env.Set("no_proxy", c.noProxy);
  StoreClient client(QString::fromUtf8(c.base));
  client.setTimeouts(2000, 4000);
  QByteArray body;
  const bool ok = c.save ? client.post(1, "<x/>") : client.fetch(QStringLiteral("/trdata/3/1.XML"), &body);
  EXPECT_FALSE(ok);
  // A name server that keeps a lookup waiting tells nothing of the proxy.
  if (client.causeText() == QStringLiteral("存储服务器 %1 没有在限定的时间内回答。").arg(c.base) ||
      client.causeText().contains(QStringLiteral("没有在限定的时间内回答（经它连接存储服务器")))
    GTEST_SKIP() << "no quick answer here for " << c.proxy;
  EXPECT_EQ(client.causeText(), QString::fromUtf8(c.cause));
  EXPECT_FALSE(client.causeText().contains(QStringLiteral("secret")));
}

constexpr char kDownProxyCause[] =
    "无法连接代理服务器 http://127.0.0.1:1（经它连接存储服务器 http://192.0.2.2:18755），"
    "请检查代理服务器是否在运行、地址是否正确。";
constexpr char kUnknownProxyCause[] =
    "无法连接代理服务器 http://proxy.invalid:3128（经它连接存储服务器 http://192.0.2.2:18755），"
    "请检查代理服务器是否在运行、地址是否正确。";

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreProxyFailures,
    ::testing::Values(
        ProxyCase{"save_through_a_proxy_that_is_down", true, "http_proxy", "http://127.0.0.1:1", kFarStore,
                  kDownProxyCause},
        ProxyCase{"open_through_a_proxy_that_is_down", false, "http_proxy", "http://127.0.0.1:1", kFarStore,
                  kDownProxyCause},
        ProxyCase{"save_through_a_proxy_name_that_does_not_resolve", true, "http_proxy", "http://proxy.invalid:3128",
                  kFarStore, kUnknownProxyCause},
        ProxyCase{"open_through_a_proxy_name_that_does_not_resolve", false, "http_proxy",
                  "http://proxy.invalid:3128", kFarStore, kUnknownProxyCause},
        ProxyCase{"https_store_through_a_proxy_written_bare", true, "HTTPS_PROXY", "proxy.invalid",
                  "https://192.0.2.2:18755",
                  "无法连接代理服务器 http://proxy.invalid:1080（经它连接存储服务器 https://192.0.2.2:18755），"
                  "请检查代理服务器是否在运行、地址是否正确。"},
        ProxyCase{"a_proxy_with_user_and_password", true, "all_proxy", "http://kb:secret@127.0.0.1:1", kFarStore,
                  kDownProxyCause},
        // libcurl takes socks:// for a SOCKS4 proxy.
        ProxyCase{"a_socks_proxy_that_is_down", true, "http_proxy", "socks://127.0.0.1:1", kFarStore,
                  "无法连接代理服务器 socks://127.0.0.1:1（经它连接存储服务器 http://192.0.2.2:18755），"
                  "请检查代理服务器是否在运行、地址是否正确。"},
        ProxyCase{"a_proxy_address_that_is_not_one", true, "http_proxy", "http://", kFarStore,
                  "代理服务器的地址（环境变量 http_proxy）不可用，无法经它连接存储服务器 http://192.0.2.2:18755。"},
        ProxyCase{"a_proxy_of_a_scheme_no_proxy_has", false, "http_proxy", "ftp://127.0.0.1:1", kFarStore,
                  "代理服务器的地址（环境变量 http_proxy）不可用，无法经它连接存储服务器 http://192.0.2.2:18755。"},
        // A store on this machine is reached directly, and named as down as it is.
        ProxyCase{"a_store_on_this_machine_past_a_proxy_that_is_down", false, "http_proxy", "http://127.0.0.1:1",
                  "http://localhost:1",
                  "无法连接存储服务器 http://localhost:1，请检查它是否在运行、地址是否正确。"},
        // So is a store that no_proxy names.
        ProxyCase{"a_store_no_proxy_names_past_a_proxy_that_is_down", true, "http_proxy", "http://127.0.0.1:1",
                  "http://127.0.0.2:1", "无法连接存储服务器 http://127.0.0.2:1，请检查它是否在运行、地址是否正确。",
                  "intranet.example,127.0.0.2"}),
    NameFrom<&ProxyCase::name>());

// A store that no_proxy names is saved to and opened from directly, the proxy
// down or not.
TEST(StoreProxyBypass, AStoreNoProxyNamesIsReachedDirectly) {
  FakeStore store;
  store.server().Post(R"(/.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
  store.server().Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<x/>", "text/xml");
  });
  store.Start("127.0.0.2");
  ASSERT_GT(store.port(), 0) << "no loopback address 127.0.0.2 here";
  ProxyEnvironment env;
  env.Set("http_proxy", "http://127.0.0.1:1");
  env.Set("no_proxy", "intranet.example,127.0.0.0/8");
  StoreClient client(store.base());
  EXPECT_TRUE(client.post(1, "<x/>")) << client.causeText().toStdString();
  QByteArray body;
  EXPECT_TRUE(client.fetch(QStringLiteral("/trdata/3/1.XML"), &body)) << client.causeText().toStdString();
  EXPECT_EQ(body, QByteArray("<x/>"));
  const auto seen = store.seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, "<x/>");
}

// A listener on loopback whose queue of connections is full and never taken
// from: a further connection is never made, as to a host that is off or
// behind a firewall.
class UnansweringListener {
 public:
  UnansweringListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 0) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
    for (int i = 0; i < 4; ++i) {
      const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&a), len);
      fillers_.push_back(c);
    }
  }
  ~UnansweringListener() {
    for (int c : fillers_) ::close(c);
    if (fd_ >= 0) ::close(fd_);
  }
  UnansweringListener(const UnansweringListener&) = delete;
  UnansweringListener& operator=(const UnansweringListener&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

// A proxy that never lets the connection be made is named as not answering in
// time, and so is a store reached directly that does not: the limit is named
// for what it was waiting on.
TEST(StoreProxyTimeouts, NameWhatWasWaitedOn) {
  const UnansweringListener silent;
  ASSERT_NE(silent.port(), 0);
  const QString address = QStringLiteral("http://127.0.0.1:%1").arg(silent.port());
  const QString far = QString::fromLatin1(kFarStore);
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "open");
    ProxyEnvironment env;
    env.Set("http_proxy", address.toUtf8());
    StoreClient client(far);
    client.setTimeouts(300, 1000);
    QByteArray body;
    EXPECT_FALSE(save ? client.post(1, "<x/>") : client.fetch(QStringLiteral("/trdata/3/1.XML"), &body));
    EXPECT_EQ(client.causeText(),
              QStringLiteral("代理服务器 %1 没有在限定的时间内回答（经它连接存储服务器 %2），请检查代理服务器是否在运行、地址是否正确。")
                  .arg(address, far));
  }
  ProxyEnvironment none;
  StoreClient direct(address);
  direct.setTimeouts(300, 1000);
  EXPECT_FALSE(direct.post(1, "<x/>"));
  EXPECT_EQ(direct.causeText(), QStringLiteral("存储服务器 %1 没有在限定的时间内回答。").arg(address));
}

// An HTTP reply of the given status line, content type and body.
std::string HttpReply(const std::string& status, const std::string& type, const std::string& body,
                      const std::string& more = std::string()) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + more + "\r\n" + body;
}

struct ReplyCase {
  const char* name;
  int saveBytes;  // the size of the document a save sends; 0 for an open
  ScriptedStore::Script script;
  const char* cause;  // "" when the operation succeeds; %1 stands for the store's address
  int totalMs = 1000;  // the operation's time limit
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class StoreReplies : public ::testing::TestWithParam<ReplyCase> {};

// What a store answers decides the outcome only when it is a whole HTTP reply
// to the whole request, within one time limit for the whole operation.
TEST_P(StoreReplies, DecideTheOutcomeAndItsCauseLine) {
  const ReplyCase& c = GetParam();
  ScriptedStore store(c.script);
  StoreClient client(store.base());
  client.setTimeouts(500, c.totalMs);
  const auto start = std::chrono::steady_clock::now();
  QByteArray body;
  const bool ok =
      c.saveBytes ? client.post(1, QByteArray(c.saveBytes, 'x')) : client.fetch(QStringLiteral("/doc"), &body);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(ok, *c.cause == '\0') << client.errorString().toStdString();
  // A save that counts reached the store whole.
  if (ok && c.saveBytes) {
    const std::string stored = store.lastBody();
    EXPECT_TRUE(stored == std::string(c.saveBytes, 'x')) << stored.size() << " bytes stored";
  }
  EXPECT_EQ(client.causeText(), QString::fromUtf8(c.cause).replace(QStringLiteral("%1"), store.base()));
  // The margin over the limit is for a loaded machine.
  EXPECT_LT(took, std::chrono::milliseconds(c.totalMs + 2000));
}

// A store that refuses the expectation and keeps the connection open is asked
// once more, without it, and never again with it on that connection.
TEST(StoreReplies417, AKeptConnectionIsAskedOnceMoreWithoutTheExpectation) {
  const std::string ok = HttpReply("200 OK", "text/plain", "");
  const std::string refused = "HTTP/1.1 417 Expectation Failed\r\nContent-Length: 0\r\n\r\n";
  ScriptedStore store({ok, true, {}, refused, true});
  StoreClient client(store.base());
  client.setTimeouts(500, 10000);
  const QByteArray body(300 << 10, 'x');
  EXPECT_TRUE(client.post(1, body)) << client.errorString().toStdString();
  EXPECT_TRUE(store.lastBody() == body.toStdString()) << store.lastBody().size() << " bytes stored";
  EXPECT_EQ(store.requests(), 2);
}

// A save answered before its body is read, larger than the socket buffers
// hold or as small as a school's document, is refused either way.
constexpr int kSave = 1 << 20;
constexpr int kLargeSave = 16 << 20;
constexpr int kSmallSave = 48 << 10;
constexpr int kOpen = 0;
const std::string kOk = HttpReply("200 OK", "text/plain", "OK\n");
const std::string kRefusedExpect = HttpReply("417 Expectation Failed", "text/plain", "");
const std::string kBusy = HttpReply("503 Service Unavailable", "text/plain", "busy\n", "Retry-After: 1\r\n");
constexpr char kUnreadable[] = "与存储服务器 %1 通信失败：存储服务器的回答无法识别（错误代码 1）。";
constexpr char kBusyCause[] = "存储服务器正忙，请稍后再试（HTTP 状态 503）。";

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreReplies,
    ::testing::Values(
        ReplyCase{"Save200AfterTheBody", kSave, {kOk}, ""},
        ReplyCase{"Save200BeforeTheBodyIsRead", kLargeSave, {kOk, false},
                  "存储服务器没有收完课表文件就作了回答，课表没有保存。"},
        ReplyCase{"SmallSave200BeforeTheBodyIsRead", kSmallSave, {kOk, false},
                  "存储服务器没有收完课表文件就作了回答，课表没有保存。"},
        ReplyCase{"Save503BeforeTheBodyIsRead", kLargeSave, {kBusy, false}, kBusyCause},
        ReplyCase{"Save503WithoutRetryAfter", kSave, {HttpReply("503 Service Unavailable", "text/plain", "")},
                  kBusyCause},
        ReplyCase{"Open503", kOpen, {kBusy}, kBusyCause},
        // Refused to confirm before the body: sent once more without asking,
        // however large (libcurl asks on its own for a large body).
        ReplyCase{"Save417ToExpectThen200WithoutIt", kSave, {kOk, true, {}, kRefusedExpect}, ""},
        // Past the size at which libcurl would ask on its own; the whole body
        // goes out, so a loaded machine gets longer than the other rows.
        ReplyCase{"LargeSave417ToExpectThen200WithoutIt", kLargeSave, {kOk, true, {}, kRefusedExpect}, "", 10000},
        ReplyCase{"Save417ToExpectThen417AfterTheBody", kSmallSave, {kRefusedExpect, true, {}, kRefusedExpect},
                  "存储服务器回答了 HTTP 状态 417。"},
        ReplyCase{"Save417AfterTheBody", kSmallSave, {kRefusedExpect}, "存储服务器回答了 HTTP 状态 417。"},
        ReplyCase{"Save500SaysWhy", kSave,
                  {HttpReply("500 Internal Server Error", "text/plain", "not stored: No space left on device\n")},
                  "存储服务器回答了 HTTP 状态 500（not stored: No space left on device）。"},
        ReplyCase{"Save500WithATextNotInUtf8", kSave,
                  {HttpReply("500 Internal Server Error", "text/plain", "caf\xe9")},
                  "存储服务器回答了 HTTP 状态 500。"},
        ReplyCase{"Save500WithAPage", kSave,
                  {HttpReply("500 Internal Server Error", "text/html", "<html><body>Error</body></html>")},
                  "存储服务器回答了 HTTP 状态 500。"},
        ReplyCase{"Save500WithALongText", kSave,
                  {HttpReply("500 Internal Server Error", "text/plain", std::string(300, 'a'))},
                  "存储服务器回答了 HTTP 状态 500。"},
        ReplyCase{"SaveGarbageStatusLine", kSave, {"GARBAGE\r\n\r\n"}, kUnreadable},
        ReplyCase{"OpenGarbageStatusLine", kOpen, {"GARBAGE\r\n\r\n"}, kUnreadable},
        ReplyCase{"OpenStatusNotANumber", kOpen, {"HTTP/1.1 abc OK\r\nContent-Length: 0\r\n\r\n"}, kUnreadable},
        ReplyCase{"OpenCutShort", kOpen, {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<x/>"},
                  "与存储服务器 %1 通信失败：传送数据时连接中断（错误代码 18）。"},
        ReplyCase{"Open200", kOpen, {HttpReply("200 OK", "text/xml", "<x/>")}, ""},
        // Each hop within the limit, the chain far past it.
        ReplyCase{"OpenSlowRedirectChain", kOpen,
                  {HttpReply("302 Found", "text/plain", "", "Location: /next\r\n"), true,
                   std::chrono::milliseconds(700)},
                  "存储服务器 %1 没有在限定的时间内回答。"}),
    NameFrom<&ReplyCase::name>());

}  // namespace
