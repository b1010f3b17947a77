#pragma once
// What a transfer takes from the system: the proxy its settings give for an address, and the
// roots it trusts, the system's with an extra one of the installation.
#include <curl/curl.h>

#include <QString>
#include <QUrl>

#include <QByteArray>

#include <openssl/x509.h>

#include <atomic>

namespace net {

struct ProxySetting;

// The proxy of a setting that reads (or none for a direct one) handed to libcurl with its type and
// its account, by any method the proxy asks for (without an account, the user's Kerberos ticket); a
// proxy reached over TLS has its certificate verified as the server's is, against the same roots.
// libcurl's own reading of the environment is left out: the choice is the system's.
void useProxy(CURL* easy, const ProxySetting& proxy);

// The roots a transfer trusts: the system's and those of an extra file of the installation, DER or
// PEM. The system's are looked up in its certificate folder by their subject's hash as a connection
// needs them (libcurl's own folder; its bundle read whole only where it has no folder), so that no
// request reads them all; the store is kept, with the extra roots, for as long as the extra file
// holds the same.
// A store of the system's roots, from folder (looked up by hash) or, without one, from bundle, and of
// the certificates of extra; the caller frees it. Null when it cannot be made.
X509_STORE* makeRootStore(const QByteArray& folder, const QByteArray& bundle, const QByteArray& extra);

class Roots {
 public:
  // The extra file's certificates; a missing or unreadable file adds none.
  explicit Roots(const QString& extraFile);
  // Has easy trust them when it sets up its encryption.
  void trustedBy(CURL* easy) const;
  // How many encrypted connections easy has begun with them (a proxy's over TLS included).
  int uses() const { return uses_; }

 private:
  static CURLcode use(CURL*, void* context, void* self);
  QByteArray extra_;  // the extra file's bytes
  mutable std::atomic<int> uses_{0};
};

}  // namespace net
