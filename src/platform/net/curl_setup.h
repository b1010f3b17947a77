#pragma once
// What a transfer takes from the system: the proxy its settings give for an address, and the
// roots it trusts, the system's with an extra one of the installation.
#include <curl/curl.h>

#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

namespace net {

// The proxy the system's settings give for the address (the environment, the desktop's settings,
// a PAC script), as QNetworkProxyFactory::systemProxyForQuery finds it, handed to libcurl with its
// type (HTTP, or SOCKS5 resolving names at the proxy) and its account, any method the proxy asks
// for; none when the settings say none. libcurl's own reading of the environment is left out: the
// choice is the system's.
void useSystemProxy(CURL* easy, const QUrl& address);

// Roots trusted beside the system's: the certificates of a file, DER or PEM. libcurl loads the
// system's roots, then they are added to the same store.
class ExtraRoots {
 public:
  // The file's certificates; a missing or unreadable file adds none.
  explicit ExtraRoots(const QString& path);
  ~ExtraRoots();
  ExtraRoots(const ExtraRoots&) = delete;
  ExtraRoots& operator=(const ExtraRoots&) = delete;
  // Has easy add them when it sets up its encryption; they must outlive its transfer.
  void addTo(CURL* easy) const;

 private:
  static CURLcode add(CURL*, void* context, void* self);
  std::vector<void*> certificates_;  // X509*
};

}  // namespace net
