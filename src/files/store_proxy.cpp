#include "files/store_proxy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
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

QByteArray Part(const Url& u, CURLUPart p, unsigned flags = 0) {
  char* v = nullptr;
  if (curl_url_get(u.get(), p, &v, flags) != CURLUE_OK || !v) return QByteArray();
  QByteArray out(v);
  curl_free(v);
  return out;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Whether the IPv4 address host lies in pattern, an address or an
// address/bits range; a count of bits that is none, or 32, asks for the
// address itself, and one past 32 (or not a number's) matches nothing.
bool InRange(const QByteArray& host, QByteArray pattern) {
  unsigned bits = 0;
  const qsizetype slash = pattern.indexOf('/');
  if (slash >= 0) {
    // Read as libcurl reads it (atoi), a negative count wrapping to one too large.
    bits = static_cast<unsigned>(static_cast<int>(std::strtol(pattern.constData() + slash + 1, nullptr, 10)));
    pattern.truncate(slash);
  }
  in_addr address{}, network{};
  if (bits > 32 || inet_pton(AF_INET, host.constData(), &address) != 1 ||
      inet_pton(AF_INET, pattern.constData(), &network) != 1)
    return false;
  if (bits == 0 || bits == 32) return address.s_addr == network.s_addr;
  const quint32 mask = 0xffffffffu << (32 - bits);
  return ((ntohl(address.s_addr) ^ ntohl(network.s_addr)) & mask) == 0;
}

// Whether host matches a no_proxy list by the rules of the libcurl this is
// built with, so that the store is reached the way curl reaches it: "*" alone
// is every host; otherwise the list is patterns parted by commas or blanks.
// An IPv4 host matches an address or a range of them. Any other host (an IPv6
// one too, which libcurl takes without its brackets and compares as written)
// matches a pattern that is the name itself or a domain it lies in, without
// case, a trailing dot of either and a leading dot of the pattern ignored.
bool Listed(QByteArray host, const QByteArray& list) {
  if (list.isEmpty() || host.isEmpty()) return false;
  if (list == "*") return true;
  if (host.startsWith('[') && host.endsWith(']')) host = host.mid(1, host.size() - 2);
  in_addr ignored{};
  const bool ipv4 = inet_pton(AF_INET, host.constData(), &ignored) == 1;
  if (!ipv4 && host.endsWith('.')) host.chop(1);
  host = host.toLower();
  qsizetype i = 0;
  while (i < list.size()) {
    while (i < list.size() && Blank(list[i])) ++i;
    const qsizetype start = i;
    while (i < list.size() && !Blank(list[i]) && list[i] != ',') ++i;
    QByteArray pattern = list.mid(start, i - start);
    if (!pattern.isEmpty()) {
      if (ipv4) {
        if (pattern.size() < 128 && InRange(host, pattern)) return true;
      } else {
        if (pattern.endsWith('.')) pattern.chop(1);
        if (pattern.startsWith('.')) pattern.remove(0, 1);
        pattern = pattern.toLower();
        if (host == pattern) return true;
        if (pattern.size() < host.size() && host.endsWith(pattern) &&
            host[host.size() - pattern.size() - 1] == '.')
          return true;
      }
    }
    while (i < list.size() && Blank(list[i])) ++i;
    while (i < list.size() && list[i] == ',') ++i;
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
  static const QByteArray kProxySchemes[] = {"http", "https", "socks", "socks4", "socks4a", "socks5", "socks5h"};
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
  if (!u) return p;
  // The host as libcurl looks it up and matches it: a name of other than ASCII
  // letters in its ASCII ("xn--") form, as the system's IDN library maps it
  // (case folded, full-width letters made plain). Where that fails, so does
  // the request, before any proxy is chosen.
  QByteArray host = Part(u, CURLUPART_HOST, CURLU_PUNYCODE);
  if (host.isEmpty()) host = Part(u, CURLUPART_HOST);
  // A store on this machine, by the rules libcurl applies to kNoProxyHosts.
  if (Listed(host, kNoProxyHosts)) return p;
  // libcurl reads NO_PROXY only where no_proxy is unset or empty.
  QByteArray noProxy = qgetenv("no_proxy");
  if (noProxy.isEmpty()) noProxy = qgetenv("NO_PROXY");
  if (Listed(host, noProxy)) return p;
  const bool https = Part(u, CURLUPART_SCHEME).toLower() == "https";
  const bool found = https ? FirstSet({"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}, &p)
                           : FirstSet({"http_proxy", "all_proxy", "ALL_PROXY"}, &p);
  if (found) p.shown = Shown(p.address);
  return p;
}

}  // namespace kb
