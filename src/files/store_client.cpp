#include "files/store_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>

#include "files/store_proxy.h"

namespace kb {

namespace {

constexpr int kMaxRedirects = 5;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Scheme, host and port of an address, and whether it carries more than a path.
struct Origin {
  QByteArray scheme, host, port;
  bool extras = false;  // user info, query or fragment
  bool operator==(const Origin& o) const { return scheme == o.scheme && host == o.host && port == o.port; }
};

bool ParseOrigin(const QByteArray& url, Origin* o) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.constData(), 0) != CURLUE_OK) return false;
  auto part = [&u](CURLUPart p, unsigned flags, QByteArray* out) {
    char* v = nullptr;
    if (curl_url_get(u.get(), p, &v, flags) != CURLUE_OK || !v) return false;
    *out = QByteArray(v).toLower();
    curl_free(v);
    return true;
  };
  if (!part(CURLUPART_SCHEME, 0, &o->scheme) || !part(CURLUPART_HOST, 0, &o->host) ||
      !part(CURLUPART_PORT, CURLU_DEFAULT_PORT, &o->port))
    return false;
  QByteArray ignored;
  // An empty query or fragment ("http://host#") reads as none, yet whatever is
  // put after the address would land inside it: its mark alone counts.
  o->extras = url.contains('?') || url.contains('#') || part(CURLUPART_USER, 0, &ignored) ||
              part(CURLUPART_QUERY, 0, &ignored) || part(CURLUPART_FRAGMENT, 0, &ignored);
  return !o->host.isEmpty();
}

bool HttpScheme(const Origin& o) { return o.scheme == "http" || o.scheme == "https"; }

struct Sink {
  QByteArray* body;
  qint64 cap;
  bool over = false;
};

size_t WriteBody(char* data, size_t size, size_t n, void* user) {
  Sink* s = static_cast<Sink*>(user);
  const size_t len = size * n;
  if (s->body->size() + static_cast<qint64>(len) > s->cap) {
    s->over = true;
    return 0;  // makes curl stop with a write error
  }
  s->body->append(data, static_cast<qsizetype>(len));
  return len;
}

// Watches a save's replies for a refusal of "Expect: 100-continue". libcurl
// answers a 417 on a connection kept open by asking again on it, with the
// header set here still in place, until its limits stop it; the refusal ends
// the transfer at its status line instead, and the save asks again without it.
struct ExpectWatch {
  bool expecting = false;
  bool refused = false;
};

size_t WatchHeaders(char* data, size_t size, size_t n, void* user) {
  const size_t len = size * n;
  auto* w = static_cast<ExpectWatch*>(user);
  if (!w->expecting) return len;
  const QByteArray line = QByteArray::fromRawData(data, static_cast<qsizetype>(len));
  const qsizetype space = line.indexOf(' ');
  if (line.startsWith("HTTP/") && space > 0 && line.mid(space + 1, 4).trimmed() == "417") {
    w->refused = true;
    return 0;  // makes curl stop with a write error
  }
  return len;
}

// Opens the connection's socket as libcurl would, keeping why it could not:
// libcurl reports any failure here as a connection refused, with no errno kept.
// Close-on-exec, so that no child of ours (the .xls reader) holds it.
curl_socket_t OpenSocket(void* user, curlsocktype, curl_sockaddr* a) {
  const curl_socket_t s = ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
  if (s == CURL_SOCKET_BAD) *static_cast<int*>(user) = errno;
  return s;
}

bool NoDescriptors(int err) { return err == EMFILE || err == ENFILE; }

// Whether a host name's lookup had fewer descriptors than it holds at once, as
// errno when so; asked once the transfer is gone, so that what it held is
// free again. libcurl keeps no errno of a lookup and reports a lookup it
// could not start, or one whose hosts file or DNS socket could not be opened,
// as a host not found; with enough descriptors the answer is the name's own.
int LookupShortage() {
  // The transfer's wake-up pair, the resolver thread's pair, and the hosts
  // file or the DNS socket.
  constexpr int kLookupHolds = 5;
  int fds[kLookupHolds];
  int opened = 0, shortage = 0;
  for (; opened < kLookupHolds; ++opened) {
    fds[opened] = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fds[opened] < 0) {
      if (NoDescriptors(errno)) shortage = errno;
      break;
    }
  }
  for (int i = 0; i < opened; ++i) ::close(fds[i]);
  return shortage;
}

// The longest reason from a store's failure reply shown to the user.
constexpr qsizetype kMaxReasonBytes = 200;

// The first line of a short plain-text reply, as a store words why a request
// failed ("not stored: No space left on device"); empty for anything else.
QString ShortReason(const QByteArray& body, const QByteArray& contentType) {
  if (!contentType.trimmed().toLower().startsWith("text/plain")) return QString();
  const qsizetype end = body.indexOf('\n');
  const QByteArray line = (end < 0 ? body : body.first(end)).trimmed();
  if (line.isEmpty() || line.size() > kMaxReasonBytes) return QString();
  // Stateless, so that a sequence cut short at the end is an error, not a
  // character left pending and dropped.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(line);
  if (utf8.hasError()) return QString();
  for (const QChar c : text) {
    if (!c.isPrint()) return QString();
  }
  return text;
}

// The cause line of a reply outside 2xx. A server error's own words, when it
// gives them, go beside the status: the status alone cannot tell a full disk
// from a folder the store may not write.
QString StatusCause(long status, const QByteArray& body, const QByteArray& contentType) {
  if (status == 503) return QStringLiteral("存储服务器正忙，请稍后再试（HTTP 状态 503）。");
  const QString reason = status >= 500 ? ShortReason(body, contentType) : QString();
  if (!reason.isEmpty()) return QStringLiteral("存储服务器回答了 HTTP 状态 %1（%2）。").arg(status).arg(reason);
  return QStringLiteral("存储服务器回答了 HTTP 状态 %1。").arg(status);
}

// What went wrong in a transfer, in the user's words; libcurl's own text is
// English and stays in errorString(). The code is kept for whoever looks further.
QString TransferCause(CURLcode rc) {
  QString what;
  switch (rc) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      what = QStringLiteral("安全连接（HTTPS）无法建立");
      break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      what = QStringLiteral("传送数据时连接中断");
      break;
    case CURLE_GOT_NOTHING:
      what = QStringLiteral("存储服务器没有回答");
      break;
    // A status line that is not HTTP reads as HTTP/0.9, which is refused as an
    // unsupported protocol: the scheme itself was checked before asking.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
      what = QStringLiteral("存储服务器的回答无法识别");
      break;
    default:
      what = QStringLiteral("网络传送出错");
      break;
  }
  return QStringLiteral("%1（错误代码 %2）。").arg(what).arg(static_cast<int>(rc));
}

}  // namespace

StoreClient::StoreClient(QString baseAddress) : base_(std::move(baseAddress)) {}

void StoreClient::setTimeouts(int connectMs, int totalMs) {
  connectMs_ = connectMs;
  totalMs_ = totalMs;
}

bool StoreClient::fail(const QString& why, const QString& cause, bool config) {
  error_ = why;
  cause_ = cause;
  configError_ = config;
  replyTooLarge_ = false;
  return false;
}

bool StoreClient::checkBaseAddress() {
  error_.clear();
  cause_.clear();
  configError_ = false;
  replyTooLarge_ = false;
  const QString unusable = QStringLiteral("存储服务器的地址“%1”不可用。").arg(shownBase());
  Origin o;
  const QByteArray base = base_.trimmed().toUtf8();
  if (base.isEmpty() || !ParseOrigin(base, &o))
    return fail(QStringLiteral("the store address \"%1\" is not an address").arg(base_), unusable, true);
  if (!HttpScheme(o)) return fail(QStringLiteral("the store address must be http or https"), unusable, true);
  if (o.extras)
    return fail(QStringLiteral("the store address may not carry user, query or fragment"), unusable, true);
  return true;
}

bool StoreClient::documentUrl(const QString& name, QByteArray* url) {
  if (!checkBaseAddress()) return false;
  QByteArray base = base_.trimmed().toUtf8();
  while (base.endsWith('/')) base.chop(1);
  QByteArray path = QUrl::toPercentEncoding(name, "/");
  if (!path.startsWith('/')) path.prepend('/');
  const QByteArray full = base + path;
  // Belt and braces: the finished address must still point at the store.
  Origin want, got;
  ParseOrigin(base, &want);
  if (!ParseOrigin(full, &got) || !(got == want) || got.extras)
    return fail(QStringLiteral("the document name \"%1\" does not make a store address").arg(name),
                QStringLiteral("文档名“%1”不能构成存储服务器上的地址。").arg(name));
  *url = full;
  return true;
}

bool StoreClient::saveUrl(int schoolId, QByteArray* url) {
  if (!checkBaseAddress()) return false;
  QByteArray base = base_.trimmed().toUtf8();
  while (base.endsWith('/')) base.chop(1);
  *url = base + "/trdata/3/save.asp?id=" + QByteArray::number(schoolId);
  return true;
}

bool StoreClient::request(const QByteArray& url, const QByteArray* postBody, bool expectContinue,
                          Clock::time_point deadline, Reply* reply) {
  const QString timedOut = QStringLiteral("存储服务器 %1 没有在限定的时间内回答。").arg(shownBase());
  // What is left of the whole operation's time, redirects before this included.
  const long left = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
  if (left <= 0) return fail(QStringLiteral("the time limit passed before the request"), timedOut);
  GlobalInit();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), curl_easy_cleanup);
  if (!c) return fail(QStringLiteral("no HTTP client"), QStringLiteral("无法建立网络连接。"));
  CURL* h = c.get();
  *reply = Reply();
  Sink sink{&reply->body, maxBody_};
  char err[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(h, CURLOPT_URL, url.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(static_cast<long>(connectMs_), left));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, left);
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, err);
  int socketErrno = 0;
  curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &socketErrno);
  ExpectWatch watch;
  watch.expecting = postBody && expectContinue;
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, WatchHeaders);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &watch);
  // The proxy is the one the environment names, decided here so that a
  // failure can name it; a store on this machine is never reached through one.
  const StoreProxy proxy = ProxyFor(url);
  curl_easy_setopt(h, CURLOPT_PROXY, proxy.address.constData());
  curl_easy_setopt(h, CURLOPT_NOPROXY, kNoProxyHosts);
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
  if (postBody) {
    curl_slist* l = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
    // The store says "100 Continue" before the document goes out, so a store
    // that answers without reading it is answered before it was sent at all,
    // whatever its size: the count of bytes sent then shows it. Without it,
    // "Expect:" keeps libcurl from adding its own to a large body.
    l = curl_slist_append(l, expectContinue ? "Expect: 100-continue" : "Expect:");
    headers.reset(l);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, l);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, postBody->constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
  }
  const CURLcode rc = curl_easy_perform(h);
  if (watch.refused) {
    reply->status = 417;
    return true;
  }
  if (sink.over || rc == CURLE_FILESIZE_EXCEEDED) {
    fail(QStringLiteral("the reply is larger than allowed"), QStringLiteral("存储服务器的回答超过了允许的大小。"));
    replyTooLarge_ = true;
    return false;
  }
  if (rc != CURLE_OK) {
    const QString why =
        QStringLiteral("%1: %2").arg(QString::fromUtf8(curl_easy_strerror(rc)), QString::fromUtf8(err));
    // Behind a proxy, libcurl looks up and connects to the proxy alone (a
    // SOCKS proxy's name not found is told as a host's): a failure there is
    // the proxy's, unless the proxy answered a tunnel's request, and the
    // store beyond it is what failed. What the proxy fails to reach comes as
    // a status or another code.
    // A time limit passed before any connection was made (a proxy host that is
    // off or behind a firewall, or its name's lookup held up) is the proxy's too.
    long tunnelStatus = 0;
    curl_easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &tunnelStatus);
    curl_off_t connectedAfter = 0;
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connectedAfter);
    const bool neverConnected = connectedAfter == 0 && tunnelStatus == 0;
    const bool proxyTimedOut = !proxy.address.isEmpty() && rc == CURLE_OPERATION_TIMEDOUT && neverConnected;
    const bool proxyFailed =
        !proxy.address.isEmpty() && (rc == CURLE_COULDNT_RESOLVE_PROXY || rc == CURLE_COULDNT_RESOLVE_HOST ||
                                     (rc == CURLE_COULDNT_CONNECT && tunnelStatus == 0) || proxyTimedOut);
    // Descriptors are named only where their lack is what failed: the
    // socket that could not be opened, or the lookup that could not run.
    int shortage = 0;
    if (rc == CURLE_COULDNT_CONNECT) {
      if (NoDescriptors(socketErrno)) shortage = socketErrno;
    } else if (rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY) {
      c.reset();
      shortage = LookupShortage();
    }
    if (shortage)
      return fail(why, QStringLiteral("无法连接存储服务器 %1：%2打开的文件数已达上限。")
                           .arg(shownBase(), shortage == EMFILE ? QStringLiteral("本程序")
                                                                : QStringLiteral("系统中")));
    // An address libcurl could not read is named by where it was set, since
    // it may hold a password.
    if (proxyFailed && proxy.shown.isEmpty())
      return fail(why, QStringLiteral("代理服务器的地址（环境变量 %1）不可用，无法经它连接存储服务器 %2。")
                           .arg(QString::fromLatin1(proxy.variable), shownBase()));
    if (proxyTimedOut)
      return fail(why, QStringLiteral("代理服务器 %1 没有在限定的时间内回答（经它连接存储服务器 %2），请检查代理服务器是否在运行、地址是否正确。")
                           .arg(proxy.shown, shownBase()));
    if (proxyFailed)
      return fail(why, QStringLiteral("无法连接代理服务器 %1（经它连接存储服务器 %2），请检查代理服务器是否在运行、地址是否正确。")
                           .arg(proxy.shown, shownBase()));
    switch (rc) {
      case CURLE_COULDNT_CONNECT:
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
        return fail(why, QStringLiteral("无法连接存储服务器 %1，请检查它是否在运行、地址是否正确。").arg(shownBase()));
      case CURLE_OPERATION_TIMEDOUT:
        return fail(why, timedOut);
      default:
        return fail(why, QStringLiteral("与存储服务器 %1 通信失败：%2").arg(shownBase(), TransferCause(rc)));
    }
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply->status);
  char* text = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &text) == CURLE_OK && text) reply->location = QByteArray(text);
  text = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &text) == CURLE_OK && text) reply->contentType = QByteArray(text);
  curl_off_t uploaded = 0;
  curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &uploaded);
  reply->uploaded = static_cast<qint64>(uploaded);
  return true;
}

StoreClient::Clock::time_point StoreClient::deadline() const {
  return Clock::now() + std::chrono::milliseconds(totalMs_);
}

bool StoreClient::fetch(const QString& name, QByteArray* body) {
  QByteArray url;
  if (!documentUrl(name, &url)) return false;
  Origin origin;
  ParseOrigin(url, &origin);
  // One limit for the whole open, however many hops it takes.
  const Clock::time_point until = deadline();
  Reply reply;
  for (int hop = 0;; ++hop) {
    if (!request(url, nullptr, false, until, &reply)) return false;
    if (reply.status < 300 || reply.status >= 400 || reply.location.isEmpty()) break;
    Origin next;
    if (hop >= kMaxRedirects) return fail(QStringLiteral("too many redirects"), QStringLiteral("存储服务器转向的次数太多。"));
    if (!ParseOrigin(reply.location, &next) || !(next == origin))
      return fail(QStringLiteral("redirect away from the store refused"),
                  QStringLiteral("存储服务器把请求转向了别的地址，已拒绝。"));
    url = reply.location;
  }
  if (reply.status < 200 || reply.status >= 300)
    return fail(QStringLiteral("the store replied %1").arg(reply.status),
                StatusCause(reply.status, reply.body, reply.contentType));
  *body = std::move(reply.body);
  return true;
}

bool StoreClient::post(int schoolId, const QByteArray& body) {
  QByteArray url;
  if (!saveUrl(schoolId, &url)) return false;
  const Clock::time_point until = deadline();
  Reply reply;
  if (!request(url, &body, true, until, &reply)) return false;
  // A store or proxy that refuses the expectation answers 417, and the request
  // is to be made again without it, once (see WatchHeaders).
  if (reply.status == 417 && !request(url, &body, false, until, &reply)) return false;
  if (reply.status < 200 || reply.status >= 300)
    return fail(QStringLiteral("the store replied %1").arg(reply.status),
                StatusCause(reply.status, reply.body, reply.contentType));
  // A reply may come before the body is read, and the transfer still ends
  // well: only a document sent whole can have been stored.
  if (reply.uploaded != body.size())
    return fail(QStringLiteral("the store replied %1 after %2 of %3 bytes")
                    .arg(reply.status)
                    .arg(reply.uploaded)
                    .arg(body.size()),
                QStringLiteral("存储服务器没有收完课表文件就作了回答，课表没有保存。"));
  return true;
}

}  // namespace kb
