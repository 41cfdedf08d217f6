#pragma once
// A stand-in store on a free loopback port that answers with whatever a test
// sets up, for the replies the real store never gives.
#include <httplib.h>

#include <QString>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kb::test {

class FakeStore {
 public:
  struct Seen {
    std::string method, path;
    size_t params = 0;
    std::string body;
  };

  FakeStore() {
    svr_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
      std::lock_guard<std::mutex> lock(m_);
      seen_.push_back(Seen{req.method, req.path, req.params.size(), req.body});
    });
  }
  ~FakeStore() { Stop(); }

  httplib::Server& server() { return svr_; }

  // Binds and serves from a thread of its own; the socket listens once bound,
  // so requests made right away queue until the thread accepts them. host is
  // a loopback address.
  void Start(const char* host = "127.0.0.1") {
    host_ = QString::fromLatin1(host);
    port_ = svr_.bind_to_any_port(host);
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
  }

  void Stop() {
    if (!thread_.joinable()) return;
    svr_.stop();
    thread_.join();
  }

  QString base() const { return QStringLiteral("http://%1:%2").arg(host_).arg(port_); }
  int port() const { return port_; }

  std::vector<Seen> seen() {
    std::lock_guard<std::mutex> lock(m_);
    return seen_;
  }

 private:
  httplib::Server svr_;
  std::thread thread_;
  QString host_;
  int port_ = 0;
  std::mutex m_;
  std::vector<Seen> seen_;
};

}  // namespace kb::test
