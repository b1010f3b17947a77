#pragma once
// What a transfer takes from the system: the proxy its settings give for an address, and the
// roots it trusts, the system's with an extra one of the installation.
#include <curl/curl.h>

#include <QString>
#include <QUrl>

#include <QByteArray>

namespace net {

// The proxy the system's settings give for the address (the environment, the desktop's settings,
// a PAC script), as QNetworkProxyFactory::systemProxyForQuery finds it, handed to libcurl with its
// type (HTTP, or SOCKS5 resolving names at the proxy) and its account, by any method the proxy asks
// for (without an account, the user's Kerberos ticket); none when the settings say none. libcurl's own reading of the environment is left out: the
// choice is the system's.
void useSystemProxy(CURL* easy, const QUrl& address);

// The roots a transfer trusts: the system's (libcurl's own, its bundle and its folder) and those of
// an extra file of the installation, DER or PEM. Reading the system's roots costs more than most
// replies, so they are read once for a process and kept, with the extra roots, for as long as the
// extra file holds the same.
class Roots {
 public:
  // The extra file's certificates; a missing or unreadable file adds none.
  explicit Roots(const QString& extraFile);
  // Has easy trust them when it sets up its encryption.
  void trustedBy(CURL* easy) const;

 private:
  static CURLcode use(CURL*, void* context, void* self);
  QByteArray extra_;  // the extra file's bytes
};

}  // namespace net
