#include "guarded_server.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

std::chrono::milliseconds Millis(time_t sec, time_t usec) {
  return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(sec) * 1000 + usec / 1000);
}

}  // namespace

GuardedServer& GuardedServer::set_request_pace(std::chrono::milliseconds headerTime, size_t minBodyBytesPerSecond) {
  headerTime_ = headerTime;
  minBodyBytesPerSecond_ = minBodyBytesPerSecond;
  return *this;
}

bool GuardedServer::widen_listen_queue(int backlog) {
  const socket_t sock = svr_sock_;
  return sock != INVALID_SOCKET && ::listen(sock, backlog) == 0;
}

// The library's own loop over a kept-alive connection, with the paced stream
// in place of its plain one. The stream lives as long as the connection, so
// bytes of a next request read ahead are not lost.
bool GuardedServer::process_and_close_socket(socket_t sock) {
  RequestPace pace;
  pace.readTimeout = Millis(read_timeout_sec_, read_timeout_usec_);
  pace.writeTimeout = Millis(write_timeout_sec_, write_timeout_usec_);
  pace.headerTime = headerTime_;
  pace.minBodyBytesPerSecond = minBodyBytesPerSecond_;
  PacedStream strm(sock, pace);
  bool ret = false;
  for (size_t left = keep_alive_max_count_;
       left > 0 && strm.WaitForRequest(Millis(keep_alive_timeout_sec_, 0), svr_sock_); --left) {
    strm.BeginRequest();
    bool closed = false;
    ret = process_request(strm, left == 1, closed, [&strm](httplib::Request&) { strm.BeginBody(); });
    if (!ret || closed || strm.Broken()) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ret;
}
