#pragma once
// The proxy a request to the store goes through. It is decided here, by the
// environment rules libcurl would apply on its own, and handed to libcurl as
// it is, so that a failure names the proxy that was used and nothing else.
#include <QByteArray>
#include <QString>

namespace kb {

// The hosts never reached through a proxy, whatever no_proxy says: a store on
// this machine. libcurl is given this list, which keeps it from reading
// no_proxy itself: ProxyFor has read it, so the proxy it names is the one used.
inline constexpr char kNoProxyHosts[] = "localhost,127.0.0.1,::1";

struct StoreProxy {
  QByteArray address;   // as the environment gives it; empty for none
  QByteArray variable;  // the environment variable it came from
  // Scheme, host and port, never the user name or password the address may
  // carry; empty when the address is not one libcurl takes for a proxy.
  QString shown;
};

// The proxy for a request to url, an http or https address: http_proxy (never
// its upper case, which a CGI request can set) or https_proxy then
// HTTPS_PROXY, then all_proxy, then ALL_PROXY, an empty one counting as unset;
// none for a host of kNoProxyHosts or a name ending in "." and one of them,
// nor for a host that no_proxy (or, where that is unset or empty, NO_PROXY)
// names as libcurl reads that list.
StoreProxy ProxyFor(const QByteArray& url);

}  // namespace kb
