#include "files/store_proxy.h"

#include <curl/curl.h>

#include <QList>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace kb {

namespace {

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// flags as libcurl parses the address with; null when it is not one.
Url Parse(const QByteArray& address, unsigned flags) {
  Url u(curl_url(), curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, address.constData(), flags) != CURLUE_OK) u.reset();
  return u;
}

QByteArray Part(const Url& u, CURLUPart p) {
  char* v = nullptr;
  if (curl_url_get(u.get(), p, &v, 0) != CURLUE_OK || !v) return QByteArray();
  QByteArray out(v);
  curl_free(v);
  return out;
}

// Whether host is one of kNoProxyHosts, or a name below one, as libcurl
// matches its list: without case, a trailing dot of the host ignored.
bool Excepted(QByteArray host) {
  if (host.startsWith('[') && host.endsWith(']')) host = host.mid(1, host.size() - 2);
  if (host.endsWith('.')) host.chop(1);
  host = host.toLower();
  for (const QByteArray& name : QByteArray(kNoProxyHosts).split(',')) {
    if (host == name || host.endsWith('.' + name)) return true;
  }
  return false;
}

// The first of names set to something.
bool FirstSet(std::initializer_list<const char*> names, StoreProxy* p) {
  for (const char* name : names) {
    QByteArray v = qgetenv(name);
    if (v.isEmpty()) continue;
    p->address = std::move(v);
    p->variable = name;
    return true;
  }
  return false;
}

// What libcurl connects to for a proxy address: a scheme guessed where none
// is written (http), and without a port 1080, or 443 for an https proxy.
QString Shown(const QByteArray& address) {
  const Url u = Parse(address, CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME);
  if (!u) return QString();
  const QByteArray scheme = Part(u, CURLUPART_SCHEME).toLower();
  const QByteArray host = Part(u, CURLUPART_HOST);
  // A scheme libcurl takes for no proxy is refused before any connection.
  static const QByteArray kProxySchemes[] = {"http", "https", "socks4", "socks4a", "socks5", "socks5h"};
  if (std::find(std::begin(kProxySchemes), std::end(kProxySchemes), scheme) == std::end(kProxySchemes) ||
      host.isEmpty())
    return QString();
  QByteArray port = Part(u, CURLUPART_PORT);
  if (port.isEmpty()) port = scheme == "https" ? "443" : "1080";
  return QString::fromUtf8(scheme + "://" + host + ':' + port);
}

}  // namespace

StoreProxy ProxyFor(const QByteArray& url) {
  StoreProxy p;
  const Url u = Parse(url, 0);
  if (!u || Excepted(Part(u, CURLUPART_HOST))) return p;
  const bool https = Part(u, CURLUPART_SCHEME).toLower() == "https";
  const bool found = https ? FirstSet({"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}, &p)
                           : FirstSet({"http_proxy", "all_proxy", "ALL_PROXY"}, &p);
  if (found) p.shown = Shown(p.address);
  return p;
}

}  // namespace kb
