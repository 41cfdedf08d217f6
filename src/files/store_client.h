#pragma once
// The program's side of the document store: fetch a document by name, post one
// under a school identifier. Blocking calls with bounded waits.
#include <QByteArray>
#include <QString>
#include <chrono>

namespace kb {

class StoreClient {
 public:
  // baseAddress: scheme and host of the store (an optional path prefix is kept),
  // http or https only, without query or fragment; a trailing "/" is ignored.
  explicit StoreClient(QString baseAddress = QString());

  void setBaseAddress(const QString& a) { base_ = a; }
  QString baseAddress() const { return base_; }
  // connectMs bounds each connection; totalMs a whole fetch or post, every
  // redirect it follows included.
  void setTimeouts(int connectMs, int totalMs);
  // The largest reply body a fetch accepts.
  void setMaxBodyBytes(qint64 n) { maxBody_ = n; }

  // False when the base address is not a plain http(s) address; errorString() says why.
  bool checkBaseAddress();

  // The address of document name: the base address followed by name as an
  // encoded path (a leading "/" is added when name lacks one), so a name can
  // never change the scheme or host nor add a query. False for a bad base address.
  bool documentUrl(const QString& name, QByteArray* url);
  // The base address followed by "/trdata/3/save.asp?id=" and id.
  bool saveUrl(int schoolId, QByteArray* url);

  // GETs document name into *body. True only for a 2xx reply whose body fits
  // the cap; redirects are followed only within the same scheme, host and port.
  bool fetch(const QString& name, QByteArray* body);
  // POSTs body as the document of school schoolId. True only for a 2xx reply
  // that came after the whole body was sent; no redirect is followed. A 417
  // (the store refuses to confirm before the body) has it sent once more
  // without asking.
  bool post(int schoolId, const QByteArray& body);

  QString errorString() const { return error_; }
  // The last failure in the user's words (Chinese), for the line below a
  // failure message: the address that could not be reached, the HTTP status
  // the store answered, and so on.
  QString causeText() const { return cause_; }
  // True when the last failure came from the base address itself, before any
  // request was made.
  bool configError() const { return configError_; }
  // True when the last failure was a reply past the body cap.
  bool replyTooLarge() const { return replyTooLarge_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Reply {
    QByteArray body;
    long status = 0;
    QByteArray location;  // of a redirect
    QByteArray contentType;
    qint64 uploaded = 0;  // request body bytes sent
  };
  // One request, given what is left until deadline; a POST asks the store to
  // confirm before its body goes out when expectContinue is set. False with
  // the cause set when no HTTP reply came whole.
  bool request(const QByteArray& url, const QByteArray* postBody, bool expectContinue, Clock::time_point deadline,
               Reply* reply);
  Clock::time_point deadline() const;
  bool fail(const QString& why, const QString& cause, bool config = false);
  QString shownBase() const { return base_.trimmed(); }

  QString base_;
  int connectMs_ = 10000;
  int totalMs_ = 60000;
  qint64 maxBody_ = 64ll * 1024 * 1024;
  QString error_;
  QString cause_;
  bool configError_ = false;
  bool replyTooLarge_ = false;
};

}  // namespace kb
