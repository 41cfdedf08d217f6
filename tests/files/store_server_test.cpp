#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "document_folder.h"
#include "files/store_client.h"
#include "fixtures/case_names.h"
#include "store_crowd.h"
#include "store_process.h"

using namespace kb::test;

namespace {

// The store listens on 127.0.0.1; a client bound to this second loopback
// address comes to it from another address than the rest.
constexpr uint32_t kOtherAddress = 0x7f000002;

void BindTo(int fd, uint32_t address) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

// An HTTP client of the store coming from the second loopback address, that
// waits no more than a second for anything.
std::unique_ptr<httplib::Client> OtherAddressClient(int port) {
  auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
  c->set_socket_options([](socket_t fd) { BindTo(fd, kOtherAddress); });
  c->set_connection_timeout(1, 0);
  c->set_read_timeout(1, 0);
  c->set_write_timeout(1, 0);
  return c;
}

// A raw loopback connection, for requests no ordinary client sends.
class RawClient {
 public:
  explicit RawClient(int port, uint32_t from = INADDR_LOOPBACK) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    BindTo(fd_, from);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval tv{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~RawClient() { ::close(fd_); }
  bool connected() const { return connected_; }
  // Sends all of s, failing when the server takes nothing for five seconds or
  // ends the connection.
  bool Send(std::string_view s) {
    for (size_t sent = 0; sent < s.size();) {
      const ssize_t n = ::send(fd_, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // What arrives until the server closes or goes quiet.
  std::string ReadAll() {
    std::string out;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::recv(fd_, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
  }
  // True when the server resets the connection within `wait`: it had closed
  // it, and bytes came after. (Past the end of the reply, recv reports only
  // that end, so the connection's state tells.)
  bool ResetWithin(std::chrono::seconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
      tcp_info info{};
      socklen_t len = sizeof info;
      if (::getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &len) == 0 && info.tcpi_state == TCP_CLOSE) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // True when the server has ended the connection (after any reply), seen
  // within a fifth of a second.
  bool ClosedByServer() {
    char buf[4096];
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) return false;
      const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
      if (n <= 0) return n == 0 || errno == ECONNRESET;
    }
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

class StoreServer : public ::testing::Test {
 protected:
  StoreProcess store;
  std::unique_ptr<httplib::Client> http;
  void SetUp() override {
    if (!store.Start()) GTEST_SKIP() << "the store program is not built";
    const QUrl u(store.base());
    http = std::make_unique<httplib::Client>("127.0.0.1", u.port());
  }
  int port() const { return QUrl(store.base()).port(); }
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

TEST_F(StoreServer, RefusesABodyPastTheCapWhateverItsEncoding) {
  // Moving and storing 64 MiB takes the store seconds of processor time, many
  // more on a busy machine: the client waits for minutes (nothing is timed here).
  http->set_read_timeout(300, 0);
  http->set_write_timeout(300, 0);
  // 65 MiB sent chunked, as a client without a length sends it.
  const std::string mib(1024 * 1024, 'x');
  auto r = http->Post(
      "/trdata/3/save.asp?id=5",
      [&mib](size_t offset, httplib::DataSink& sink) {
        if (offset >= 65 * mib.size()) sink.done();
        else sink.write(mib.data(), mib.size());
        return true;
      },
      "text/xml");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 413);
  // A Content-Length past the cap beside a chunked encoding.
  RawClient both(port());
  ASSERT_TRUE(both.connected());
  ASSERT_TRUE(both.Send("POST /trdata/3/save.asp?id=6 HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n5\r\n<a/>x\r\n"));
  EXPECT_EQ(both.ReadAll().substr(0, 12), "HTTP/1.1 413");
  EXPECT_EQ(Stored("/trdata/3/5.XML"), QStringLiteral("<none>"));
  EXPECT_EQ(Stored("/trdata/3/6.XML"), QStringLiteral("<none>"));
  // The cap itself still stores. Sent from where it lies: a body handed over
  // as a string is copied after connecting, which on a busy machine can take
  // longer than the store waits for a new connection's first byte.
  const std::string cap(64 * mib.size(), 'y');
  auto fits = http->Post(
      "/trdata/3/save.asp?id=7", cap.size(),
      [&cap](size_t offset, size_t length, httplib::DataSink& sink) {
        return sink.write(cap.data() + offset, std::min<size_t>(length, 1024 * 1024));
      },
      "text/xml");
  ASSERT_TRUE(fits) << httplib::to_string(fits.error());
  EXPECT_EQ(fits->status, 200);
}

TEST_F(StoreServer, ServesARequestWhileSlowClientsAreConnected) {
  http->Post("/trdata/3/save.asp?id=1", "<a/>", "text/xml");
  // Eight clients send a request a byte at a time, each byte within the read
  // time-out, for about four seconds.
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 8; ++i) {
    slow.push_back(std::make_unique<RawClient>(port()));
    ASSERT_TRUE(slow.back()->connected());
    slow.back()->Send("G");
  }
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    for (int step = 0; step < 10 && !stop; ++step) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      for (auto& c : slow) c->Send("E");
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // A normal client that waits no more than a second.
  httplib::Client quick("127.0.0.1", port());
  quick.set_connection_timeout(1, 0);
  quick.set_read_timeout(1, 0);
  quick.set_write_timeout(1, 0);
  for (int i = 0; i < 3; ++i) {
    auto g = quick.Get("/trdata/3/1.XML");
    ASSERT_TRUE(g) << "request " << i << ": " << httplib::to_string(g.error());
    EXPECT_EQ(g->status, 200);
    EXPECT_EQ(g->body, "<a/>");
  }
  stop = true;
  trickle.join();
}

TEST_F(StoreServer, ServesRequestsWhileManySlowClientsTrickle) {
  using Clock = std::chrono::steady_clock;
  http->Post("/trdata/3/save.asp?id=1", "<a/>", "text/xml");
  // More slow clients than a fixed pool of workers and than one address may
  // hold, all from the second address, each sending a byte every 50 ms, well
  // within the read time-out: half of them a header that never ends, half the
  // body of a save. Each trickles from the moment it connects, so none is let
  // go for silence while the others connect.
  constexpr int kSlow = 64;
  std::vector<std::unique_ptr<RawClient>> slow(kSlow);
  std::atomic<int> ready{0};
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    while (!stop) {
      for (int i = 0, n = ready; i < n; ++i) slow[i]->Send("a");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  struct Join {
    std::atomic<bool>& stop;
    std::thread& t;
    ~Join() {
      stop = true;
      t.join();
    }
  } join{stop, trickle};
  for (int i = 0; i < kSlow; ++i) {
    slow[i] = std::make_unique<RawClient>(port(), kOtherAddress);
    ASSERT_TRUE(slow[i]->connected());
    slow[i]->Send(i % 2 ? "POST /trdata/3/save.asp?id=" + std::to_string(100 + i) +
                              " HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n"
                        : std::string("GET /trdata/3/1.XML HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    ready = i + 1;
  }
  const auto start = Clock::now();
  // A normal request is answered, early on and when the slow clients have been
  // at it for a while; the bound is generous, it tells service from none.
  auto quickGet = [this] {
    httplib::Client quick("127.0.0.1", port());
    quick.set_connection_timeout(3, 0);
    quick.set_read_timeout(3, 0);
    const auto t0 = Clock::now();
    auto g = quick.Get("/trdata/3/1.XML");
    ASSERT_TRUE(g) << httplib::to_string(g.error());
    EXPECT_EQ(g->status, 200);
    EXPECT_EQ(g->body, "<a/>");
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  quickGet();
  // A large document from the program's own client still stores whole, its
  // body moving at loopback speed.
  QByteArray big(20 * 1024 * 1024, 'x');
  big.prepend("<课表信息>").append("</课表信息>");
  kb::StoreClient client(store.base());
  client.setTimeouts(5000, 60000);
  EXPECT_TRUE(client.post(2, big)) << client.errorString().toStdString();
  QFile stored(store.dataDir() + "/trdata/3/2.XML");
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_TRUE(stored.readAll() == big);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500) - (Clock::now() - start));
  quickGet();
  // Past the header time and the body's grace, with the clients still
  // trickling, the server has let every one of them go, storing nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500) - (Clock::now() - start));
  for (int i = 0; i < kSlow; ++i) EXPECT_TRUE(slow[i]->ClosedByServer()) << "slow client " << i;
  quickGet();
  for (int i = 1; i < kSlow; i += 2)
    EXPECT_EQ(Stored(QString::fromStdString("/trdata/3/" + std::to_string(100 + i) + ".XML")), QStringLiteral("<none>"));
}

TEST_F(StoreServer, ACrowdFromOneAddressLeavesAnotherAddressServed) {
  http->Post("/trdata/3/save.asp?id=1", "<a/>", "text/xml");
  // 300 connections from 127.0.0.1: half upload a 60 MiB save faster than the
  // rate floor, half sit idle on kept-alive connections; all come back when
  // dropped. Well past the store's threads, were one address let hold them.
  StoreCrowd crowd(port(), 150, 150, 3000, std::chrono::seconds(8));
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  auto other = OtherAddressClient(port());
  for (int i = 0; i < 5; ++i) {
    auto g = other->Get("/trdata/3/1.XML");
    ASSERT_TRUE(g) << "request " << i << ": " << httplib::to_string(g.error());
    EXPECT_EQ(g->status, 200);
    EXPECT_EQ(g->body, "<a/>");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::string doc = "<课表信息>";
  while (doc.size() < 256 * 1024) doc += "<班级 名称=\"一班\"/>";
  doc += "</课表信息>";
  auto saved = other->Post("/trdata/3/save.asp?id=2", doc, "text/xml");
  ASSERT_TRUE(saved) << httplib::to_string(saved.error());
  EXPECT_EQ(saved->status, 200);
  EXPECT_TRUE(Stored("/trdata/3/2.XML").toStdString() == doc);
  crowd.Stop();
  // The crowd was held to its share: connections and saves past it were
  // refused at once, telling the client to try again.
  EXPECT_GT(crowd.refusedConnections(), 0) << crowd.connects() << " connections";
  EXPECT_GT(crowd.refusedSaves(), 0) << crowd.connects() << " connections";
}

TEST_F(StoreServer, StoresASaveThatPausesHalfway) {
  // 4 MiB, its second half sent after a 3 s pause: a busy client, a lossy
  // network. The average rate stays far above the floor.
  const std::string half(2 * 1024 * 1024, 'x');
  const std::string first = "POST /trdata/3/save.asp?id=4 HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                            std::to_string(2 * half.size()) + "\r\nConnection: close\r\n\r\n" + half;
  RawClient c(port());
  ASSERT_TRUE(c.connected());
  ASSERT_TRUE(c.Send(first));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_TRUE(c.Send(half));
  EXPECT_EQ(c.ReadAll().substr(0, 12), "HTTP/1.1 200");
  QFile stored(store.dataDir() + "/trdata/3/4.XML");
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.size(), static_cast<qint64>(2 * half.size()));
}

TEST_F(StoreServer, ARefusedSaveReachesAClientThatSendsItsWholeBodyFirst) {
  // Eight saves in progress from the second address, kept above the rate
  // floor for as long as the cases below take, however long a busy machine
  // makes that.
  std::vector<std::unique_ptr<RawClient>> saving;
  for (int i = 0; i < 8; ++i) {
    saving.push_back(std::make_unique<RawClient>(port(), kOtherAddress));
    ASSERT_TRUE(saving.back()->connected());
    ASSERT_TRUE(saving.back()->Send("POST /trdata/3/save.asp?id=" + std::to_string(100 + i) +
                                    " HTTP/1.1\r\nHost: x\r\nContent-Length: 67108864\r\n\r\n" +
                                    std::string(64 * 1024, 'x')));
  }
  std::atomic<bool> stop{false};
  std::thread keepSaving([&] {
    while (!stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      for (auto& c : saving) c->Send(std::string(16 * 1024, 'x'));
    }
  });
  struct Join {
    std::atomic<bool>& stop;
    std::thread& t;
    ~Join() {
      stop = true;
      t.join();
    }
  } join{stop, keepSaving};
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Each client sends all of a body far larger than the sockets' buffers
  // before it reads anything, as many simple clients do; one pauses halfway
  // for longer than the store's first second of reading on, as a client on a
  // busy machine may, its average still far above the rate floor.
  struct Refused {
    const char* name;
    size_t bodyBytes;
    std::chrono::milliseconds pauseHalfway;
    std::string status;
    const char* says;
  };
  const Refused cases[] = {
      {"a save past the address's bound", 32u * 1024 * 1024, {}, "HTTP/1.1 503", "too many saves in progress"},
      {"a body declared past the cap", 64u * 1024 * 1024 + 1, {}, "HTTP/1.1 413", "larger than 64 MiB"},
      {"a save past the bound that pauses halfway", 4u * 1024 * 1024, std::chrono::milliseconds(2500), "HTTP/1.1 503",
       "too many saves in progress"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    // Made before connecting: on a busy machine making it can take longer
    // than the store waits for a new connection's first byte.
    const std::string request = "POST /trdata/3/save.asp?id=9 HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                std::to_string(c.bodyBytes) + "\r\n\r\n" + std::string(c.bodyBytes, 'y');
    const size_t firstPart = c.pauseHalfway.count() ? request.size() / 2 : request.size();
    RawClient client(port(), kOtherAddress);
    ASSERT_TRUE(client.connected());
    EXPECT_TRUE(client.Send(std::string_view(request).substr(0, firstPart)));
    std::this_thread::sleep_for(c.pauseHalfway);
    EXPECT_TRUE(client.Send(std::string_view(request).substr(firstPart)));
    const std::string reply = client.ReadAll();
    EXPECT_EQ(reply.substr(0, c.status.size()), c.status);
    EXPECT_NE(reply.find(c.says), std::string::npos) << reply;
  }
  EXPECT_EQ(Stored("/trdata/3/9.XML"), QStringLiteral("<none>"));
}

TEST_F(StoreServer, ARefusedClientThatStopsSendingIsLetGo) {
  // Refused at once, its body declared past the cap; 16 KiB of it sent, then
  // nothing, the connection held open. The store reads on only while what has
  // come keeps the rate floor (a second's grace and a second more), then
  // closes: a byte sent well after that is answered with a reset, where a
  // store still reading would take it in silence.
  RawClient client(port());
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.Send("POST /trdata/3/save.asp?id=9 HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n" +
                          std::string(16 * 1024, 'y')));
  EXPECT_EQ(client.ReadAll().substr(0, 12), "HTTP/1.1 413");
  std::this_thread::sleep_for(std::chrono::seconds(6));
  EXPECT_TRUE(client.Send("y"));
  EXPECT_TRUE(client.ResetWithin(std::chrono::seconds(5)));
}

void WriteFile(const QString& path, const QByteArray& bytes, mode_t mode) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
  f.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

TEST(StoreStart, RemovesItsOwnLeftoverTemporaryFilesAndNothingElse) {
  StoreProcess store;
  const QString dir = store.dataDir() + "/trdata/3/";
  ASSERT_TRUE(QDir().mkpath(dir));
  ASSERT_TRUE(QDir().mkpath(store.dataDir() + "/trdata/4"));
  WriteFile(dir + "5.XML", "<doc/>", 0644);
  struct File {
    const char* name;
    mode_t mode;
    bool leftover;
  };
  const File files[] = {
      // What a store stopped during a save leaves behind.
      {".5.XML.ke5rn4", 0600, true},
      {".-32768.XML.AbC09z", 0600, true},
      {".32767.XML.000000", 0600, true},
      // Near misses of the name, with a leftover's mode.
      {".5.XML.ke5rn", 0600, false},
      {".5.XML.ke5rn4x", 0600, false},
      {".5.xml.ke5rn4", 0600, false},
      {"5.XML.ke5rn4", 0600, false},
      {".05.XML.ke5rn4", 0600, false},
      {".-0.XML.ke5rn4", 0600, false},
      {".40000.XML.ab12cd", 0600, false},
      {".5.XML.ke5-n4", 0600, false},
      {".a.XML.ke5rn4", 0600, false},
      {".5.XML.ke5rn4.bak", 0600, false},
      // A user's copies named like a leftover, with a mode the store never
      // leaves one with.
      {".5.XML.backup", 0644, false},
      {".5.XML.before", 0400, false},
      {".12.XML.copy01", 0644, false},
      {".12.XML.copy02", 0700, false},
      {".12.XML.copy03", 0660, false},
  };
  for (const File& f : files) WriteFile(dir + f.name, "<half", f.mode);
  // Elsewhere than the documents' folder, or not a file of its own.
  WriteFile(store.dataDir() + "/trdata/4/.5.XML.ke5rn4", "mine", 0600);
  WriteFile(store.dataDir() + "/.5.XML.ke5rn4", "mine", 0600);
  ASSERT_TRUE(QDir().mkpath(dir + ".6.XML.abcdef"));
  WriteFile(dir + ".6.XML.abcdef/inside", "mine", 0600);
  WriteFile(dir + "mine.txt", "mine", 0600);
  ASSERT_TRUE(QFile::link(dir + "mine.txt", dir + ".7.XML.abcdef"));
  ASSERT_EQ(::link(QFile::encodeName(dir + "mine.txt").constData(), QFile::encodeName(dir + ".8.XML.abcdef").constData()),
            0);

  if (!store.Start()) GTEST_SKIP() << "the store program is not built";
  for (const File& f : files) EXPECT_NE(QFile::exists(dir + f.name), f.leftover) << f.name;
  QFile doc(dir + "5.XML");
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  EXPECT_EQ(doc.readAll(), "<doc/>");
  EXPECT_TRUE(QFile::exists(store.dataDir() + "/trdata/4/.5.XML.ke5rn4"));
  EXPECT_TRUE(QFile::exists(store.dataDir() + "/.5.XML.ke5rn4"));
  EXPECT_TRUE(QFile::exists(dir + ".6.XML.abcdef/inside"));
  EXPECT_TRUE(QFileInfo(dir + ".7.XML.abcdef").isSymLink());
  EXPECT_TRUE(QFile::exists(dir + ".8.XML.abcdef"));
  EXPECT_TRUE(QFile::exists(dir + "mine.txt"));
}

// Makes `link` below the store's data folder a link to `target` below
// `outside`, whose folder elsewhere/3 is made first.
void LinkOutside(StoreProcess& store, const QTemporaryDir& outside, const char* link, const char* target) {
  ASSERT_TRUE(QDir().mkpath(outside.path() + "/elsewhere/3"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(store.dataDir() + "/" + link).path()));
  ASSERT_TRUE(QFile::link(outside.path() + "/" + target, store.dataDir() + "/" + link));
}

// The documents' folder, or the folder above it, a link (below the data
// folder) to a folder elsewhere (below another).
constexpr std::pair<const char*, const char*> kLinkedFolders[] = {{"trdata/3", "elsewhere/3"},
                                                                  {"trdata", "elsewhere"}};

TEST(StoreStart, CleansNothingThroughALinkedDocumentsFolder) {
  for (const auto& [link, target] : kLinkedFolders) {
    SCOPED_TRACE(link);
    QTemporaryDir outside;
    StoreProcess store;
    LinkOutside(store, outside, link, target);
    const QString leftover = outside.path() + "/elsewhere/3/.5.XML.ke5rn4";
    WriteFile(leftover, "<half", 0600);
    if (!store.Start()) GTEST_SKIP() << "the store program is not built";
    EXPECT_TRUE(QFile::exists(leftover));
  }
}

TEST(StoreStart, ServesWhatItStoresThroughALinkedDocumentsFolder) {
  // The documents' folder, or the folder above it, a link to a folder elsewhere
  // (a larger disk, say): what a save is answered 200 for, a GET returns.
  for (const auto& [link, target] : kLinkedFolders) {
    SCOPED_TRACE(link);
    QTemporaryDir outside;
    StoreProcess store;
    LinkOutside(store, outside, link, target);
    // Other links still lead nowhere: one beside the documents to the same
    // place, one among the documents to a file outside.
    ASSERT_TRUE(QFile::link(outside.path() + "/elsewhere/3", store.dataDir() + "/other"));
    ASSERT_TRUE(QFile::link("/etc/hostname", outside.path() + "/elsewhere/3/host.XML"));
    // Nor is anything else below the link's target served: only documents.
    WriteFile(outside.path() + "/elsewhere/3/notes.txt", "private", 0644);
    ASSERT_TRUE(QDir().mkpath(outside.path() + "/elsewhere/3/sub"));
    WriteFile(outside.path() + "/elsewhere/3/sub/4.XML", "<x/>", 0644);
    if (!store.Start()) GTEST_SKIP() << "the store program is not built";
    httplib::Client http("127.0.0.1", QUrl(store.base()).port());
    const std::string doc = "<课表信息><系统><学校ID>0</学校ID></系统></课表信息>";
    auto saved = http.Post("/trdata/3/save.asp?id=0", doc, "text/xml");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    EXPECT_TRUE(QFile::exists(outside.path() + "/elsewhere/3/0.XML"));
    for (const char* path : {"/trdata/3/0.XML", "/trdata//3/0.XML"}) {
      auto got = http.Get(path);
      ASSERT_TRUE(got) << path;
      EXPECT_EQ(got->status, 200) << path;
      EXPECT_EQ(got->body, doc) << path;
    }
    for (const char* path : {"/other/0.XML", "/trdata/3/host.XML", "/trdata/3/../3/0.XML", "/trdata/3/notes.txt",
                             "/trdata/3/sub/4.XML"}) {
      auto refused = http.Get(path);
      ASSERT_TRUE(refused) << path;
      EXPECT_EQ(refused->status, 404) << path;
    }
  }
}

TEST(StoreStart, ASecondStoreOnTheSameFolderRefusesToStartAndRemovesNothing) {
  StoreProcess first;
  if (!first.Start()) GTEST_SKIP() << "the store program is not built";
  // The first store's save in progress, as it looks in the folder.
  const QString saving = first.dataDir() + "/trdata/3/.5.XML.ke5rn4";
  ASSERT_TRUE(QDir().mkpath(first.dataDir() + "/trdata/3"));
  WriteFile(saving, "<half", 0600);

  StoreProcess second(first.dataDir());
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_TRUE(second.errorOutput().contains(QStringLiteral("in use by another store")));
  EXPECT_TRUE(QFile::exists(saving));

  // Once the first has ended, the folder is free again for the next store.
  first.Stop();
  StoreProcess third(first.dataDir());
  ASSERT_TRUE(third.Start());
  EXPECT_FALSE(QFile::exists(saving));
}

// Runs the child as an ordinary user when the tests run as root, whom no
// folder's mode keeps out.
void AsOrdinaryUser() {
  if (::geteuid() != 0) return;
  const gid_t nobody = 65534;
  if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(121);
}

struct StartCase {
  const char* name;
  const char* port;    // as given; nullptr: the port another store listens on
  const char* readOnly;  // made read-only below the data folder ("": the folder itself); nullptr: none
  int exitCode;
  const char* says;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StoreRefusesToStart : public ::testing::TestWithParam<StartCase> {};

// What the store cannot use is said at start, before it listens, never found
// at the first save; a port in use by another store stays that store's alone.
TEST_P(StoreRefusesToStart, SayingWhy) {
  const StartCase& c = GetParam();
  StoreProcess first;
  if (!first.Start()) GTEST_SKIP() << "the store program is not built";
  QTemporaryDir dir;
  const QString data = dir.path() + "/data";
  StoreProcess store(data);
  store.setPort(c.port ? QString::fromUtf8(c.port) : QString::number(QUrl(first.base()).port()));
  if (c.readOnly) {
    const QString folder = data + (*c.readOnly ? "/" + QString::fromUtf8(c.readOnly) : QString());
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    store.setChildSetup(AsOrdinaryUser);
  }
  EXPECT_FALSE(store.Start());
  EXPECT_EQ(store.exitCode(), c.exitCode);
  const QString said = store.errorOutput();
  EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
  if (!c.port) {
    // Every save still reaches the first store.
    httplib::Client http("127.0.0.1", QUrl(first.base()).port());
    for (int i = 0; i < 10; ++i) {
      auto saved = http.Post("/trdata/3/save.asp?id=" + std::to_string(i), "<x/>", "text/xml");
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->status, 200);
      EXPECT_TRUE(QFile::exists(first.dataDir() + QStringLiteral("/trdata/3/%1.XML").arg(i)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreRefusesToStart,
    ::testing::Values(StartCase{"PortNotANumber", "abc", nullptr, 2, "usage:"},
                      StartCase{"PortWithSign", "-1", nullptr, 2, "usage:"},
                      StartCase{"PortPastTheRange", "65536", nullptr, 2, "usage:"},
                      StartCase{"PortWithTrailingLetters", "80x", nullptr, 2, "usage:"},
                      StartCase{"PortAnotherStoreUses", nullptr, nullptr, 1, "Address already in use"},
                      StartCase{"ReadOnlyDataFolder", "0", "", 1, "cannot create"},
                      StartCase{"ReadOnlyDocumentsFolder", "0", "trdata/3", 1, "cannot write in"}),
    NameFrom<&StartCase::name>());

// A save past the store's file-size limit is refused with its reason, which
// the program shows beside the status; the store goes on serving.
TEST(StoreWriteFailure, ASavePastAFileSizeLimitIsAnsweredWithItsReason) {
  StoreProcess store;
  store.setChildSetup([] {
    const rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  if (!store.Start()) GTEST_SKIP() << "the store program is not built";
  kb::StoreClient client(store.base());
  EXPECT_FALSE(client.post(1, QByteArray(1 << 20, 'x')));
  EXPECT_EQ(client.causeText(), QStringLiteral("存储服务器回答了 HTTP 状态 500（not stored: File too large）。"));
  // Nothing of it is left, and what fits is still stored and served.
  EXPECT_EQ(QDir(store.dataDir() + "/trdata/3").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  ASSERT_TRUE(client.post(1, "<x/>")) << client.causeText().toStdString();
  QByteArray body;
  ASSERT_TRUE(client.fetch(QStringLiteral("/trdata/3/1.XML"), &body)) << client.causeText().toStdString();
  EXPECT_EQ(body, QByteArray("<x/>"));
}

// A document that cannot be read to its end is a failed read, never the part
// read before the error. Reading this process's memory through /proc from a
// page whose file ends there gives the page, then an I/O error.
TEST(StoreReadFailure, AReadErrorMidDocumentFailsTheRead) {
  const long page = ::sysconf(_SC_PAGESIZE);
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  ASSERT_EQ(file.write(QByteArray(page, 'x')), page);
  ASSERT_TRUE(file.flush());
  void* map = ::mmap(nullptr, 2 * page, PROT_READ, MAP_SHARED, file.handle(), 0);
  ASSERT_NE(map, MAP_FAILED);
  const int fd = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::lseek(fd, static_cast<off_t>(reinterpret_cast<uintptr_t>(map)), SEEK_SET),
            static_cast<off_t>(reinterpret_cast<uintptr_t>(map)));
  std::string body;
  int err = 0;
  EXPECT_FALSE(ReadToEnd(fd, &body, &err));
  EXPECT_EQ(err, EIO);
  EXPECT_EQ(body.size(), static_cast<size_t>(page));  // the part before the error
  ::close(fd);
  ::munmap(map, 2 * page);

  // Through the folder, a file that fails to read is a failure, a missing one
  // missing, and a whole one read.
  const DocumentFolder proc("/proc/self");
  EXPECT_EQ(proc.Read("/mem", &body, &err), DocumentFolder::ReadResult::Failed);
  EXPECT_TRUE(body.empty());
  EXPECT_EQ(proc.Read("/no-such-file", &body, &err), DocumentFolder::ReadResult::Missing);
  EXPECT_EQ(proc.Read("/task", &body, &err), DocumentFolder::ReadResult::Missing);
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/trdata/3"));
  WriteFile(dir.path() + "/trdata/3/1.XML", QByteArray(100000, 'y'), 0644);
  EXPECT_EQ(DocumentFolder(QFile::encodeName(dir.path()).toStdString()).Read("/trdata/3/1.XML", &body, &err),
            DocumentFolder::ReadResult::Read);
  EXPECT_EQ(body, std::string(100000, 'y'));
}

}  // namespace
