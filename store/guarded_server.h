#pragma once
// The HTTP server with each connection read through a PacedStream, so a client
// that trickles its request is let go within the pace's limits instead of
// holding a worker for as long as it keeps sending, and with the connections
// one address may hold bounded: past the bound a connection is answered "busy"
// and closed at once. A reply that says "Connection: close" ends the
// connection, which the library on its own would keep reading; what the client
// still sends is read and thrown away first, for as long as it keeps a body's
// pace and up to a bound, so that a client sending its whole request before
// reading still gets the reply. Replies are sent without Nagle's delay.
#include <httplib.h>

#include "address_limits.h"
#include "paced_stream.h"

class GuardedServer : public httplib::Server {
 public:
  GuardedServer();

  // The header time, the body's rate floor and the longest wait for a body's
  // next bytes; the read and write time-outs come from set_read_timeout and
  // set_write_timeout.
  GuardedServer& set_request_pace(std::chrono::milliseconds headerTime, size_t minBodyBytesPerSecond,
                                  std::chrono::milliseconds bodyPause);
  // How a connection is read on after a reply that closes it: for the time
  // given, then for as long as it keeps the body's rate floor (each wait held
  // to the body pause), and for at most the bytes given.
  GuardedServer& set_close_drain(std::chrono::milliseconds time, size_t bytes);
  // The connections counted against each address; none when not set. The
  // limits must outlive the server.
  GuardedServer& set_address_limits(AddressLimits* limits);
  // After binding: lets the given number of connections wait to be accepted.
  // The library listens with room for five, so a burst of clients connecting
  // at once has the kernel drop further connection attempts, each retried
  // only a second or more later, a normal client's among them.
  bool widen_listen_queue(int backlog);

 private:
  bool process_and_close_socket(socket_t sock) override;

  std::chrono::milliseconds headerTime_{2000};
  size_t minBodyBytesPerSecond_ = 16 * 1024;
  std::chrono::milliseconds bodyPause_{10000};
  std::chrono::milliseconds drainTime_{1000};
  size_t drainBytes_ = 64u * 1024 * 1024;
  AddressLimits* limits_ = nullptr;
};
