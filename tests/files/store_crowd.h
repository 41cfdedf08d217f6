#pragma once
// A crowd of connections to the store from one loopback address, each taking
// what the store lets it have: uploaders send a save whose body moves at
// 24 KB/s (above the store's rate floor), idlers send a GET and then sit on the
// kept-alive connection. Whoever is dropped or refused connects again after a
// short pause. Bounded in sockets, connection attempts and time; run by one
// thread of non-blocking sockets.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace kb::test {

class StoreCrowd {
 public:
  using Clock = std::chrono::steady_clock;

  StoreCrowd(int port, int uploaders, int idlers, int maxConnects, std::chrono::seconds maxTime)
      : port_(port), maxConnects_(maxConnects), until_(Clock::now() + maxTime) {
    for (int i = 0; i < uploaders + idlers; ++i) members_.push_back(Member{i < uploaders});
    thread_ = std::thread([this] { Run(); });
  }
  StoreCrowd(const StoreCrowd&) = delete;
  StoreCrowd& operator=(const StoreCrowd&) = delete;
  ~StoreCrowd() { Stop(); }

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (auto& m : members_) Close(m);
  }

  int connects() const { return connects_; }
  // Replies that refused a connection, and a save, for the address's bound.
  int refusedConnections() const { return refusedConnections_; }
  int refusedSaves() const { return refusedSaves_; }

 private:
  static constexpr auto kTick = std::chrono::milliseconds(20);
  static constexpr size_t kBodyBytesPerTick = 24'000 / 50;
  static constexpr auto kReconnectPause = std::chrono::milliseconds(200);

  struct Member {
    bool uploader = false;
    int fd = -1;
    Clock::time_point retry{};
    std::string out;
    std::string reply;
  };

  void Run() {
    while (!stop_ && Clock::now() < until_) {
      for (size_t i = 0; i < members_.size(); ++i) Step(members_[i], i);
      std::this_thread::sleep_for(kTick);
    }
  }

  void Step(Member& m, size_t index) {
    const auto now = Clock::now();
    if (m.fd < 0) {
      if (now < m.retry || connects_ >= maxConnects_) return;
      m.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<uint16_t>(port_));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      ++connects_;
      if (::connect(m.fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
        Drop(m, now);
        return;
      }
      m.out = m.uploader ? "POST /trdata/3/save.asp?id=" + std::to_string(1000 + index) +
                               " HTTP/1.1\r\nHost: x\r\nContent-Length: 62914560\r\n\r\n"
                         : std::string("GET /trdata/3/1.XML HTTP/1.1\r\nHost: x\r\n\r\n");
      m.reply.clear();
    } else if (m.uploader && m.out.size() < 64 * 1024) {
      m.out.append(kBodyBytesPerTick, 'x');
    }
    bool ended = false;
    if (!m.out.empty()) {
      const ssize_t n = ::send(m.fd, m.out.data(), m.out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0) m.out.erase(0, static_cast<size_t>(n));
      else if (n < 0 && !Pending()) ended = true;
    }
    // A reply already in is read even when sending failed.
    if (Read(m) || ended) Drop(m, now);
  }

  // Reads what has arrived; true when the store has ended the connection.
  static bool Read(Member& m) {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::recv(m.fd, buf, sizeof buf, MSG_DONTWAIT);
      if (n <= 0) return n == 0 || !Pending();
      if (m.reply.size() < 512) m.reply.append(buf, static_cast<size_t>(n));
    }
  }

  static bool Pending() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN || errno == EINTR; }

  void Drop(Member& m, Clock::time_point now) {
    if (m.reply.rfind("HTTP/1.1 503", 0) == 0) {
      if (m.reply.find("too many connections from your address, try again") != std::string::npos) ++refusedConnections_;
      if (m.reply.find("too many saves in progress from your address, try again") != std::string::npos) ++refusedSaves_;
    }
    Close(m);
    m.retry = now + kReconnectPause;
  }

  static void Close(Member& m) {
    if (m.fd >= 0) ::close(m.fd);
    m.fd = -1;
  }

  const int port_;
  const int maxConnects_;
  const Clock::time_point until_;
  std::vector<Member> members_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connects_{0};
  std::atomic<int> refusedConnections_{0};
  std::atomic<int> refusedSaves_{0};
  std::thread thread_;
};

}  // namespace kb::test
