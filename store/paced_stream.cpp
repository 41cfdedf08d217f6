/*
 * Wraps a connected socket as an httplib::Stream whose reads wait through poll. Each wait is
 * capped by a per-wait limit and by a deadline that runs from BeginRequest for a header and grows
 * with each byte read after BeginBody. Reads smaller than the 4096-byte buffer are served from it,
 * with off_ and len_ marking what is unread, so a header read byte by byte costs one recv per
 * buffer. Once a failed read sets broken_, only bytes already buffered are returned.
 */
#include "paced_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

using std::chrono::milliseconds;

// Waits for events on sock for up to wait; true when they came.
bool PollFor(socket_t sock, short events, milliseconds wait) {
  pollfd p{sock, events, 0};
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // Rounding up turns 0.3 ms left into a 1 ms wait, not a zero-length poll.
    const auto left = std::chrono::ceil<milliseconds>(until - std::chrono::steady_clock::now());
    const int r = ::poll(&p, 1, static_cast<int>(std::max<milliseconds::rep>(left.count(), 0)));
    if (r > 0) return true;
    // A signal (EINTR) loops back with only the time left; a timeout or any other error gives
    // false.
    if (r == 0 || errno != EINTR) return false;
  }
}

void Address(bool peer, socket_t sock, std::string& ip, int& port) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  auto* sa = reinterpret_cast<sockaddr*>(&a);
  // On failure of either lookup, ip and port are left as the caller passed them.
  if ((peer ? ::getpeername(sock, sa, &len) : ::getsockname(sock, sa, &len)) != 0) return;
  char host[NI_MAXHOST];
  char serv[NI_MAXSERV];
  if (::getnameinfo(sa, len, host, sizeof host, serv, sizeof serv, NI_NUMERICHOST | NI_NUMERICSERV) != 0) return;
  ip = host;
  port = std::atoi(serv);
}

}  // namespace

bool PacedStream::WaitForRequest(milliseconds idle, const std::atomic<socket_t>& listening) {
  // Bytes left buffered by the last recv already begin the next request.
  if (off_ < len_) return true;
  // In slices, so a stopping server need not wait out a kept-alive connection.
  const auto until = Clock::now() + idle;
  while (listening != INVALID_SOCKET) {
    const auto left = std::chrono::ceil<milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    if (PollFor(sock_, POLLIN, std::min(left, milliseconds(100)))) return true;
  }
  return false;
}

void PacedStream::BeginRequest() {
  start_ = Clock::now();
  inBody_ = false;
  bodyBytes_ = 0;
}

void PacedStream::BeginBody() {
  start_ = Clock::now();
  inBody_ = true;
  bodyBytes_ = 0;
}

PacedStream::Clock::time_point PacedStream::Deadline() const {
  if (!inBody_) return start_ + pace_.headerTime;
  // At 16384 bytes per second, 32768 body bytes give 2,000,000 µs, so the deadline is start_ +
  // headerTime + 2 s; the max guards against a floor of 0.
  const auto owed = std::chrono::microseconds(static_cast<std::chrono::microseconds::rep>(
      bodyBytes_ * 1'000'000 / std::max<size_t>(pace_.minBodyBytesPerSecond, 1)));
  return start_ + pace_.headerTime + owed;
}

bool PacedStream::WaitReadable() const {
  const auto left = std::chrono::ceil<milliseconds>(Deadline() - Clock::now());
  if (left.count() <= 0) return false;
  return PollFor(sock_, POLLIN, std::min(left, inBody_ ? pace_.bodyPause : pace_.readTimeout));
}

ssize_t PacedStream::Fail() const {
  broken_ = true;
  return -1;
}

bool PacedStream::is_readable() const { return off_ < len_ || (!broken_ && WaitReadable()); }

bool PacedStream::is_writable() const { return PollFor(sock_, POLLOUT, pace_.writeTimeout); }

ssize_t PacedStream::read(char* ptr, size_t size) {
  size_t n = 0;
  if (off_ < len_) {
    n = std::min(size, len_ - off_);
    std::memcpy(ptr, buf_.data() + off_, n);
    off_ += n;
  } else {
    if (broken_ || !WaitReadable()) return Fail();
    // Small reads (the header goes a byte at a time) are served from a buffer.
    const bool direct = size >= buf_.size();
    const ssize_t got = ::recv(sock_, direct ? ptr : buf_.data(), direct ? size : buf_.size(), 0);
    if (got <= 0) {
      Fail();
      return got;
    }
    n = static_cast<size_t>(got);
    if (!direct) {
      // Asking for 1 byte when 300 arrive returns 1 and leaves off_ at 1 and len_ at 300 for later
      // reads.
      off_ = std::min(size, n);
      len_ = n;
      std::memcpy(ptr, buf_.data(), off_);
      n = off_;
    }
  }
  if (inBody_) bodyBytes_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t PacedStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE.
  return ::send(sock_, ptr, size, MSG_NOSIGNAL);
}

void PacedStream::get_remote_ip_and_port(std::string& ip, int& port) const { Address(true, sock_, ip, port); }

void PacedStream::get_local_ip_and_port(std::string& ip, int& port) const { Address(false, sock_, ip, port); }
