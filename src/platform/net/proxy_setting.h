#pragma once
// The proxy the system's settings give for an address, read from the system's own lookup (the
// environment, the desktop's settings, a PAC script: libproxy, which Qt's lookup uses here too, but
// which hands over every scheme as it stands, where Qt's drops those it does not know and answers
// "no proxy"). Each setting is taken with its scheme or refused: never passed over for a direct
// request.
#include <QByteArray>
#include <QString>

namespace net {

struct ProxySetting {
  enum class Kind { Direct, Proxy, Refused };
  Kind kind = Kind::Direct;
  long curlType = 0;  // libcurl's proxy type
  QString host;       // a name or an address, IPv6 in brackets
  int port = 0;       // 0: the type's usual port
  QByteArray user, password;  // decoded, in Windows-1252
  // The setting as a message names it, without its account: "scheme://host[:port]".
  QString shown;
  // "host:port" as a failure names the proxy.
  QString where() const;
};

// One setting's text, "scheme://[user[:password]@]host[:port][/]", the account's "@", ":" and "/"
// percent-encoded; "direct://" for none. Schemes: http, https (the proxy reached over TLS), socks5
// and socks (names resolved by the proxy, as socks5h), socks4a, socks4 (a user name, no password).
// Anything else, an account with a bare "@", a host or port that does not read, is refused.
ProxySetting readProxySetting(const QByteArray& text);

// The system's setting for an address ("https://host:port/"), asked of libproxy: the first it
// gives, read as above. Where libproxy says "no proxy" while `environment`, the text of the first of
// https_proxy, HTTPS_PROXY, http_proxy and HTTP_PROXY that is set, does not read, that text is
// refused: libproxy passes over what it cannot read. libproxy may wait without bound (a PAC script
// from a host that never answers): it is asked only off the window's thread (proxy_lookup.h).
ProxySetting askSystemProxy(const QByteArray& address, const QByteArray& environment);

}  // namespace net
