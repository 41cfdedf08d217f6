#pragma once
// The HTTP server with each connection read through a PacedStream, so a client
// that trickles its request is let go within the pace's limits instead of
// holding a worker for as long as it keeps sending.
#include <httplib.h>

#include "paced_stream.h"

class GuardedServer : public httplib::Server {
 public:
  // The header time and body rate floor; the read and write time-outs come from
  // set_read_timeout and set_write_timeout.
  GuardedServer& set_request_pace(std::chrono::milliseconds headerTime, size_t minBodyBytesPerSecond);
  // After binding: lets the given number of connections wait to be accepted.
  // The library listens with room for five, so a burst of clients connecting
  // at once has the kernel drop further connection attempts, each retried
  // only a second or more later, a normal client's among them.
  bool widen_listen_queue(int backlog);

 private:
  bool process_and_close_socket(socket_t sock) override;

  std::chrono::milliseconds headerTime_{2000};
  size_t minBodyBytesPerSecond_ = 16 * 1024;
};
