#pragma once
// A stand-in store on a free loopback port that answers every connection with
// the same bytes, for replies no HTTP library gives: a status line that is not
// HTTP, a reply sent before the request's body was read, a slow redirect, a
// refusal of "Expect: 100-continue".
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kb::test {

class ScriptedStore {
 public:
  struct Script {
    std::string reply;          // sent as it is
    bool readBody = true;       // false: answer after the request's head, its body unread
    std::chrono::milliseconds delay{0};  // before answering
    // When set, the answer to a request that asks "Expect: 100-continue", sent
    // after its head in place of "100 Continue", its body unread.
    std::string expectReply = std::string();
    // With expectReply: the connection stays open after it, and each request
    // that comes on it next is served as a new one (as many as a client asks).
    bool expectKeepsOpen = false;
  };

  explicit ScriptedStore(Script script) : script_(std::move(script)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(listener_, 8) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~ScriptedStore() {
    stop_ = true;
    thread_.join();
    for (const int fd : held_) ::close(fd);
    ::close(listener_);
  }

  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
  int connections() const { return connections_; }
  // Requests whose head was read whole, on every connection.
  int requests() const { return requests_; }
  // The body of the last request read whole.
  std::string lastBody() const {
    std::lock_guard<std::mutex> lock(m_);
    return lastBody_;
  }

 private:
  // Waits up to a second for fd to be readable, giving up at a stop.
  bool Readable(int fd) {
    for (int i = 0; i < 20 && !stop_; ++i) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }

  // The request's head, and as much of the body as its Content-Length says;
  // false when the request was answered on its head alone.
  bool ReadRequest(int fd) {
    std::string in;
    char buf[65536];
    size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos && Readable(fd)) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return true;
      in.append(buf, static_cast<size_t>(n));
      headEnd = in.find("\r\n\r\n");
    }
    if (headEnd != std::string::npos) ++requests_;
    if (headEnd == std::string::npos || !script_.readBody) return true;
    size_t length = 0;
    std::string head = in.substr(0, headEnd);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = head.find("\r\ncontent-length:");
    if (at != std::string::npos) length = std::strtoull(head.c_str() + at + 17, nullptr, 10);
    // As an HTTP server does, it asks for the body a client waits to send.
    if (head.find("\r\nexpect: 100-continue") != std::string::npos) {
      if (!script_.expectReply.empty()) {
        ::send(fd, script_.expectReply.data(), script_.expectReply.size(), MSG_NOSIGNAL);
        return false;
      }
      const char cont[] = "HTTP/1.1 100 Continue\r\n\r\n";
      if (::send(fd, cont, sizeof cont - 1, MSG_NOSIGNAL) < 0) return true;
    }
    std::string body = in.substr(headEnd + 4);
    while (body.size() < length && Readable(fd)) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return true;
      body.append(buf, static_cast<size_t>(n));
    }
    if (body.size() == length) {
      std::lock_guard<std::mutex> lock(m_);
      lastBody_ = std::move(body);
    }
    return true;
  }

  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++connections_;
      bool read = ReadRequest(fd);
      // Bounded so that a client asking for ever cannot hold the store.
      for (int again = 0; !read && script_.expectKeepsOpen && again < 10000 && !stop_; ++again)
        read = ReadRequest(fd);
      if (!read) {
        ::shutdown(fd, SHUT_WR);
        held_.push_back(fd);
        continue;
      }
      for (auto waited = std::chrono::milliseconds(0); waited < script_.delay && !stop_;
           waited += std::chrono::milliseconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ::send(fd, script_.reply.data(), script_.reply.size(), MSG_NOSIGNAL);
      // The reply ends here. A connection whose body was left unread stays open
      // and unread until the store goes: closing it would reset it, and the
      // client would fail on the reset rather than on the early reply.
      ::shutdown(fd, SHUT_WR);
      if (script_.readBody)
        ::close(fd);
      else
        held_.push_back(fd);
    }
  }

  Script script_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> requests_{0};
  std::vector<int> held_;
  mutable std::mutex m_;
  std::string lastBody_;
  std::thread thread_;
};

}  // namespace kb::test
