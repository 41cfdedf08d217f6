#include "guarded_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace {

std::chrono::milliseconds Millis(time_t sec, time_t usec) {
  return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(sec) * 1000 + usec / 1000);
}

// How long a connection is read on after its reply: a grace, then for as long
// as what has come keeps an average rate (none when zero), each wait for bytes
// held to a pause, up to a number of bytes.
struct DrainPace {
  std::chrono::milliseconds grace;
  size_t minBytesPerSecond = 0;
  std::chrono::milliseconds pause;
  size_t bytes = 0;
};

// Reads and throws away what the client still sends, until it closes, falls
// behind the pace, or the server stops listening. Closing with bytes unread
// resets the connection, and a client that sends its whole request before
// reading (a body refused unread, say) would lose the reply sent before; one
// that keeps sending at a body's pace is read to the end of its body, however
// busy the machine.
void DrainBeforeClose(socket_t sock, const DrainPace& pace, const std::atomic<socket_t>& listening) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const auto start = Clock::now();
  auto lastBytes = start;
  char buf[64 * 1024];
  for (size_t drained = 0; drained < pace.bytes && listening != INVALID_SOCKET;) {
    auto until = start + pace.grace;
    if (pace.minBytesPerSecond > 0) {
      until += std::chrono::microseconds(
          static_cast<std::chrono::microseconds::rep>(drained * 1'000'000 / pace.minBytesPerSecond));
      until = std::min(until, lastBytes + std::max(pace.pause, pace.grace));
    }
    const auto left = std::chrono::ceil<milliseconds>(until - Clock::now());
    if (left.count() <= 0) break;
    // In slices, so a stopping server is not held up by a client still sending.
    pollfd p{sock, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(std::min<milliseconds::rep>(left.count(), 100)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) break;
    if (r == 0) continue;
    const ssize_t n = ::recv(sock, buf, std::min(sizeof buf, pace.bytes - drained), MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) break;
    drained += static_cast<size_t>(n);
    lastBytes = Clock::now();
  }
}

// Answers a connection past its address's bound without reading its request,
// then drains it briefly: the connection is not counted against its address,
// so it is let go sooner than a refused save.
void RefuseBusy(socket_t sock, size_t drainBytes, const std::atomic<socket_t>& listening) {
  constexpr std::string_view kBody = "the store is busy: too many connections from your address, try again\n";
  const std::string reply = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: " +
                            std::to_string(kBody.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" +
                            std::string(kBody);
  ::send(sock, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(sock, SHUT_WR);
  DrainBeforeClose(sock, DrainPace{std::chrono::milliseconds(100), 0, std::chrono::milliseconds(100), drainBytes},
                   listening);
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

GuardedServer& GuardedServer::set_close_drain(std::chrono::milliseconds time, size_t bytes) {
  drainTime_ = time;
  drainBytes_ = bytes;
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
  // Each write goes out at once. The library writes a reply's head and body
  // apart, and the body would otherwise wait for the client to acknowledge the
  // head: after a "100 Continue" the client delays that acknowledgement, and
  // every save took some 40 ms longer than the same body posted without it.
  const int noDelay = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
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
      RefuseBusy(sock, drainBytes_, svr_sock_);
      return false;
    }
  }
  bool ret = false;
  bool drain = false;
  for (size_t left = keep_alive_max_count_;
       left > 0 && strm.WaitForRequest(Millis(keep_alive_timeout_sec_, 0), svr_sock_); --left) {
    strm.BeginRequest();
    bool closed = false;
    closeAfterReply = false;
    ret = process_request(strm, left == 1, closed, [&strm](httplib::Request&) { strm.BeginBody(); });
    // A reply that closes may have left part of the request unread; after a
    // failed read there is nothing the client waits for.
    drain = ret && closeAfterReply && !strm.Broken();
    if (!ret || closed || closeAfterReply || strm.Broken()) break;
  }
  if (drain) {
    // The client sees the reply end, while what it still sends is read; the
    // connection stays counted against its address meanwhile.
    ::shutdown(sock, SHUT_WR);
    DrainBeforeClose(sock, DrainPace{drainTime_, minBodyBytesPerSecond_, bodyPause_, drainBytes_}, svr_sock_);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ret;
}
