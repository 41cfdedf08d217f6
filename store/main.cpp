// velmo-store: the document store the timetable program saves to and opens from.
//
//   velmo-store --data DIR [--host ADDRESS] [--port N]
//
// GET <name>                      the stored document at <name> below DIR
// POST /trdata/3/save.asp?id=N    stores the body as "/trdata/3/N.XML"
//
// Listens on 127.0.0.1 unless --host says otherwise; --port 0 (the default)
// takes a free port. The first line on standard output is "listening on
// HOST:PORT", so a caller can wait for it.
#include <httplib.h>
#include <signal.h>

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <regex>
#include <string>
#include <thread>

#include "address_limits.h"
#include "document_folder.h"
#include "folder_lock.h"
#include "growing_pool.h"
#include "guarded_server.h"

namespace {

constexpr size_t kMaxDocumentBytes = 64u * 1024 * 1024;
// A body past the cap is read on and thrown away up to this much more, so the
// client gets the 413 on a connection in step; past it the connection drops.
constexpr size_t kMaxDiscardedBytes = 64u * 1024 * 1024;
// A reply that closes the connection with the body unread (refused as too
// large or busy) is followed by reading the rest, so a client that sends its
// whole body before reading gets the reply rather than a reset: for this long,
// then for as long as it keeps a body's rate floor (however slowly a busy
// machine moves its bytes), up to this much. A refused client that stops
// sending is let go within the grace or a body's pause.
constexpr std::chrono::milliseconds kCloseDrainTime{1000};
constexpr size_t kCloseDrainBytes = kMaxDocumentBytes + kMaxDiscardedBytes;
// A thread for each connection, up to a cap. A connection that sends nothing
// for two seconds, new or kept alive, is dropped; once a request's header has
// begun, each wait for its bytes is held to a second and the whole header to
// two seconds; its body must then average a modest rate after a grace as long,
// so slow clients hold their threads for seconds, not for as long as they keep
// trickling. A body may pause for up to ten seconds at a time, as long as what
// it has sent keeps the average.
constexpr size_t kMaxWorkers = 256;
constexpr time_t kReadTimeoutSeconds = 1;
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr time_t kKeepAliveSeconds = 2;
constexpr size_t kKeepAliveRequests = 20;
constexpr std::chrono::milliseconds kHeaderTime{2000};
constexpr size_t kMinBodyBytesPerSecond = 16 * 1024;
constexpr std::chrono::milliseconds kBodyPause{10000};
// What one address may hold: an eighth of the threads, and a quarter of the
// memory for bodies below. Past either it is answered 503 at once, so a crowd
// from one address cannot keep others out.
constexpr size_t kMaxConnectionsPerAddress = kMaxWorkers / 8;
constexpr size_t kMaxBodiesPerAddress = 8;
// Room for connecting clients beyond the threads: a crowd that reconnects as
// soon as it is refused must not fill the queue and have the kernel drop
// another client's connection attempt, retried only a second later.
constexpr int kListenBacklog = 1024;
// The bodies held at once, all requests together: as many full-size documents
// as a fixed pool of 32 workers used to hold, whatever the number of threads.
constexpr size_t kMaxHeldBodyBytes = 32 * kMaxDocumentBytes;

// A request's share of the bytes all bodies in progress may hold.
class HeldBodyBytes {
 public:
  ~HeldBodyBytes() { Release(); }
  bool Take(size_t n) {
    if (total_.fetch_add(n) + n > kMaxHeldBodyBytes) {
      total_.fetch_sub(n);
      return false;
    }
    mine_ += n;
    return true;
  }
  void Release() {
    total_.fetch_sub(mine_);
    mine_ = 0;
  }

 private:
  static inline std::atomic<size_t> total_{0};
  size_t mine_ = 0;
};

void TooLarge(httplib::Response& res) {
  res.status = 413;
  // Whatever of the body is left unread must not be taken for a request: it is
  // read on briefly and thrown away, then the connection ends.
  res.set_header("Connection", "close");
  res.set_content("not stored: the document is larger than 64 MiB\n", "text/plain");
}

void Busy(httplib::Response& res, const char* text) {
  res.status = 503;
  res.set_header("Retry-After", "1");
  // The body is left unread: it must not be taken for a request (see TooLarge).
  res.set_header("Connection", "close");
  res.set_content(text, "text/plain");
}

int Usage() {
  std::cerr << "usage: velmo-store --data DIR [--host ADDRESS] [--port N]\n";
  return 2;
}

// A port as given on the command line: digits only, 0 (any free port) to 65535.
bool ParsePort(const std::string& s, int* port) {
  static const std::regex form("[0-9]{1,5}");
  if (!std::regex_match(s, form)) return false;
  const long v = std::strtol(s.c_str(), nullptr, 10);
  if (v > 65535) return false;
  *port = static_cast<int>(v);
  return true;
}

// The listening socket may take over a port left in TIME_WAIT, never share one
// another process listens on (the library's default asks for both).
void ExclusivePort(socket_t sock) {
  int yes = 1;
  ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// A school identifier as the program writes it: a 16-bit integer.
bool ParseId(const std::string& s, int* id) {
  static const std::regex form("-?[0-9]{1,5}");
  if (!std::regex_match(s, form)) return false;
  const long v = std::strtol(s.c_str(), nullptr, 10);
  if (v < -32768 || v > 32767) return false;
  *id = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data, host = "127.0.0.1";
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (a == "--data") data = value;
    else if (a == "--host") host = value;
    else if (a != "--port" || !ParsePort(value, &port)) return Usage();
  }
  if (data.empty()) return Usage();
  // A write past a file-size limit fails with EFBIG and is answered as a failed
  // save, instead of the signal ending the store.
  ::signal(SIGXFSZ, SIG_IGN);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec || !std::filesystem::is_directory(data)) {
    std::cerr << "velmo-store: cannot use the data folder " << data << "\n";
    return 1;
  }
  // Held until the process ends; taken before anything in the folder is
  // touched or the port bound.
  FolderLock lock;
  std::string lockError;
  if (!lock.Take(data, &lockError)) {
    std::cerr << "velmo-store: " << lockError << "\n";
    return 1;
  }
  const DocumentFolder folder(data);
  // Found now rather than at the first save, which would be refused.
  std::string folderError;
  if (!folder.CheckWritable(&folderError)) {
    std::cerr << "velmo-store: the data folder cannot be used: " << folderError << "\n";
    return 1;
  }
  for (const auto& leftover : folder.RemoveLeftovers())
    std::cerr << "velmo-store: removed the unfinished save " << leftover.string() << "\n";

  // SIGINT and SIGTERM end the server from a thread of its own, outside any
  // signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  AddressLimits limits(kMaxConnectionsPerAddress, kMaxBodiesPerAddress);
  GuardedServer svr;
  svr.set_payload_max_length(kMaxDocumentBytes);
  svr.new_task_queue = [] { return new GrowingPool(kMaxWorkers); };
  svr.set_request_pace(kHeaderTime, kMinBodyBytesPerSecond, kBodyPause);
  svr.set_address_limits(&limits);
  svr.set_close_drain(kCloseDrainTime, kCloseDrainBytes);
  svr.set_read_timeout(kReadTimeoutSeconds, 0);
  svr.set_write_timeout(kWriteTimeoutSeconds, 0);
  svr.set_keep_alive_timeout(kKeepAliveSeconds);
  svr.set_keep_alive_max_count(kKeepAliveRequests);
  // The body is read through a content reader, whatever its content type: the
  // library's plain handler parses a url-encoded form body itself (with a cap
  // of a few KiB and its fields taken for query parameters), and the document
  // is the body, not a form. Only the store's own cap applies.
  svr.Post("/trdata/3/save.asp", [&folder, &limits](const httplib::Request& req, httplib::Response& res,
                                                    const httplib::ContentReader& content) {
    int id = 0;
    if (!req.has_param("id") || !ParseId(req.get_param_value("id"), &id)) {
      res.status = 400;
      res.set_content("bad school identifier\n", "text/plain");
      return;
    }
    if (req.is_multipart_form_data()) {
      // Its parts, not its bytes, would reach us: nothing here to store as sent.
      res.status = 415;
      res.set_content("send the document itself as the body, not as a multipart form\n", "text/plain");
      return;
    }
    // The library holds a Content-Length to the cap but not a chunked body
    // (which wins when both are sent): the cap is counted here as well.
    if (req.has_header("Content-Length")) {
      const std::string declared = req.get_header_value("Content-Length");
      if (declared.size() > 18 || std::strtoull(declared.c_str(), nullptr, 10) > kMaxDocumentBytes) {
        TooLarge(res);
        return;
      }
    }
    const AddressLimits::Hold saving = limits.Body(req.remote_addr);
    if (!saving) {
      Busy(res, "not stored: too many saves in progress from your address, try again\n");
      return;
    }
    std::string body;
    size_t received = 0;
    HeldBodyBytes held;
    bool busy = false;
    const bool read = content([&](const char* bytes, size_t length) {
      received += length;
      if (received > kMaxDocumentBytes) {
        body.clear();
        body.shrink_to_fit();
        held.Release();
        return received <= kMaxDocumentBytes + kMaxDiscardedBytes;
      }
      if (!held.Take(length)) {
        busy = true;
        return false;
      }
      body.append(bytes, length);
      return true;
    });
    if (received > kMaxDocumentBytes) {
      TooLarge(res);
      return;
    }
    if (busy) {
      Busy(res, "not stored: the store is busy, try again\n");
      return;
    }
    if (!read) {
      if (res.status < 400) res.status = 400;
      res.set_content("not stored: the body did not arrive whole\n", "text/plain");
      return;
    }
    std::string error;
    int err = 0;
    if (!folder.Store(id, body, &error, &err)) {
      std::cerr << "velmo-store: " << error << "\n";
      // The reason alone (a full disk, a folder it may not write), for the
      // program to show beside the status; paths stay in the store's output.
      res.status = 500;
      res.set_content(std::string("not stored: ") + std::strerror(err) + "\n", "text/plain");
      return;
    }
    res.set_content("OK\n", "text/plain");
  });
  svr.Get(".*", [&folder](const httplib::Request& req, httplib::Response& res) {
    std::string body;
    int err = 0;
    switch (folder.Read(req.path, &body, &err)) {
      case DocumentFolder::ReadResult::Read:
        break;
      case DocumentFolder::ReadResult::Missing:
        res.status = 404;
        res.set_content("no such document\n", "text/plain");
        return;
      case DocumentFolder::ReadResult::Failed:
        // Never a part of the document as if it were the whole.
        std::cerr << "velmo-store: cannot read " << req.path << ": " << std::strerror(err) << "\n";
        res.status = 500;
        res.set_content(std::string("not read: ") + std::strerror(err) + "\n", "text/plain");
        return;
    }
    res.set_content(body, "text/xml; charset=utf-8");
  });
  svr.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::cerr << req.method << " " << req.path << " " << res.status << "\n";
  });

  svr.set_socket_options(ExclusivePort);
  errno = 0;
  const int bound = port == 0 ? svr.bind_to_any_port(host) : (svr.bind_to_port(host, port) ? port : -1);
  if (bound < 0) {
    // The library keeps the bind's error in errno ("Address already in use").
    const int err = errno;
    std::cerr << "velmo-store: cannot listen on " << host << ":" << port;
    if (err != 0) std::cerr << ": " << std::strerror(err);
    std::cerr << "\n";
    return 1;
  }
  svr.widen_listen_queue(kListenBacklog);
  std::cout << "listening on " << host << ":" << bound << std::endl;

  std::thread stopper([&svr, &stopSignals] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    svr.stop();
  });
  const bool ok = svr.listen_after_bind();
  // A stop that came from elsewhere still has to release the waiting thread.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return ok ? 0 : 1;
}
