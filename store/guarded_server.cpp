#include "guarded_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

namespace {

std::chrono::milliseconds Millis(time_t sec, time_t usec) {
  return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(sec) * 1000 + usec / 1000);
}

// Answers a connection past its address's bound without reading its request,
// then reads what the client sends for a moment (or until it closes) so that
// closing does not reset the connection before the answer is read.
void RefuseBusy(socket_t sock) {
  constexpr std::string_view kBody = "the store is busy: too many connections from your address, try again\n";
  const std::string reply = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: " +
                            std::to_string(kBody.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" +
                            std::string(kBody);
  ::send(sock, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(sock, SHUT_WR);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  char buf[16 * 1024];
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{sock, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    if (::recv(sock, buf, sizeof buf, MSG_DONTWAIT) <= 0) break;
  }
  ::close(sock);
}

// Set while a connection's reply says it closes; each connection is served on
// one thread, from its request to its reply.
thread_local bool closeAfterReply = false;

}  // namespace

GuardedServer::GuardedServer() {
  set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    closeAfterReply = res.get_header_value("Connection") == "close";
  });
}

GuardedServer& GuardedServer::set_request_pace(std::chrono::milliseconds headerTime, size_t minBodyBytesPerSecond,
                                               std::chrono::milliseconds bodyPause) {
  headerTime_ = headerTime;
  minBodyBytesPerSecond_ = minBodyBytesPerSecond;
  bodyPause_ = bodyPause;
  return *this;
}

GuardedServer& GuardedServer::set_address_limits(AddressLimits* limits) {
  limits_ = limits;
  return *this;
}

bool GuardedServer::widen_listen_queue(int backlog) {
  const socket_t sock = svr_sock_;
  return sock != INVALID_SOCKET && ::listen(sock, backlog) == 0;
}

// The library's own loop over a kept-alive connection, with the address's
// bound checked first and the paced stream in place of its plain one. The
// stream lives as long as the connection, so bytes of a next request read
// ahead are not lost.
bool GuardedServer::process_and_close_socket(socket_t sock) {
  RequestPace pace;
  pace.readTimeout = Millis(read_timeout_sec_, read_timeout_usec_);
  pace.writeTimeout = Millis(write_timeout_sec_, write_timeout_usec_);
  pace.headerTime = headerTime_;
  pace.minBodyBytesPerSecond = minBodyBytesPerSecond_;
  pace.bodyPause = bodyPause_;
  PacedStream strm(sock, pace);
  AddressLimits::Hold held;
  if (limits_) {
    std::string ip;
    int port = 0;
    strm.get_remote_ip_and_port(ip, port);
    held = limits_->Connection(ip);
    if (!held) {
      RefuseBusy(sock);
      return false;
    }
  }
  bool ret = false;
  for (size_t left = keep_alive_max_count_;
       left > 0 && strm.WaitForRequest(Millis(keep_alive_timeout_sec_, 0), svr_sock_); --left) {
    strm.BeginRequest();
    bool closed = false;
    closeAfterReply = false;
    ret = process_request(strm, left == 1, closed, [&strm](httplib::Request&) { strm.BeginBody(); });
    if (!ret || closed || closeAfterReply || strm.Broken()) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ret;
}
