#pragma once
// One connection's socket as the HTTP library reads and writes it, with limits
// on how long a client may take: each wait for a header's bytes is held to the
// read time-out, a request's header must arrive whole within a set time of its
// first byte, and its body must then keep an average rate above a floor. A
// client that sends a byte just often enough to beat the read time-out is thus
// still let go in seconds, while a large body that actually moves takes as long
// as it needs, and may pause for longer than the read time-out (a busy client,
// a lossy network) as long as its average stays above the floor.
#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>

struct RequestPace {
  std::chrono::milliseconds readTimeout{1000};
  std::chrono::milliseconds writeTimeout{5000};
  // For the header, counted from its first byte; for the body, the grace
  // before the rate below counts.
  std::chrono::milliseconds headerTime{2000};
  size_t minBodyBytesPerSecond = 16 * 1024;
  // The longest wait for a body's next bytes, in place of the read time-out.
  std::chrono::milliseconds bodyPause{10000};
};

class PacedStream : public httplib::Stream {
 public:
  PacedStream(socket_t sock, const RequestPace& pace) : sock_(sock), pace_(pace) {}

  // Waits up to idle for the first byte of the next request, giving up early
  // once the server stops listening. False when none came.
  bool WaitForRequest(std::chrono::milliseconds idle, const std::atomic<socket_t>& listening);
  // The header clock starts.
  void BeginRequest();
  // The header is in; the body's rate counts from here.
  void BeginBody();
  // A read failed (time-out, limit, end or error): what follows on the
  // connection cannot be told apart from the rest of this request.
  bool Broken() const { return broken_; }

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return sock_; }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point Deadline() const;
  // Waits for bytes within the read time-out (the body pause in a body) and
  // the request's deadline.
  bool WaitReadable() const;
  ssize_t Fail() const;

  socket_t sock_;
  RequestPace pace_;
  std::array<char, 4096> buf_{};
  size_t off_ = 0;
  size_t len_ = 0;
  Clock::time_point start_ = Clock::now();
  bool inBody_ = false;
  size_t bodyBytes_ = 0;
  mutable bool broken_ = false;
};
