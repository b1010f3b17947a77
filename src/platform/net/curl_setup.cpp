#include "platform/net/curl_setup.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QFile>
#include <QNetworkProxyFactory>

#include "platform/net/form_body.h"
#include "platform/text/path_resolver.h"

namespace net {

void useSystemProxy(CURL* easy, const QUrl& address) {
  QNetworkProxy chosen(QNetworkProxy::NoProxy);
  // The first that can carry an encrypted connection.
  for (const QNetworkProxy& proxy : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(address))) {
    if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::HttpProxy ||
        proxy.type() == QNetworkProxy::Socks5Proxy) {
      chosen = proxy;
      break;
    }
  }
  // An empty exception list: libcurl's own reading of no_proxy does not undo the system's choice.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
  if (chosen.type() == QNetworkProxy::NoProxy) {
    // Not even the proxy of libcurl's own reading of the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    return;
  }
  QString host = chosen.hostName();
  if (host.contains(':')) host = '[' + host + ']';
  curl_easy_setopt(easy, CURLOPT_PROXY, host.toUtf8().constData());
  curl_easy_setopt(easy, CURLOPT_PROXYPORT, long(chosen.port()));
  curl_easy_setopt(easy, CURLOPT_PROXYTYPE,
                   long(chosen.type() == QNetworkProxy::HttpProxy ? CURLPROXY_HTTP : CURLPROXY_SOCKS5_HOSTNAME));
  if (!chosen.user().isEmpty()) {
    curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, toAnsi(chosen.user()).constData());
    curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, toAnsi(chosen.password()).constData());
  }
  curl_easy_setopt(easy, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
}

ExtraRoots::ExtraRoots(const QString& path) {
  QFile file(path.isEmpty() ? QString() : txt::resolvePath(path));
  if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return;
  const QByteArray data = file.readAll();
  BIO* bio = BIO_new_mem_buf(data.constData(), int(data.size()));
  while (X509* pem = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) certificates_.push_back(pem);
  BIO_free(bio);
  if (certificates_.empty()) {
    const auto* der = reinterpret_cast<const unsigned char*>(data.constData());
    if (X509* one = d2i_X509(nullptr, &der, long(data.size()))) certificates_.push_back(one);
  }
  // What the reading left on the error queue is not the transfer's.
  ERR_clear_error();
}

ExtraRoots::~ExtraRoots() {
  for (void* c : certificates_) X509_free(static_cast<X509*>(c));
}

void ExtraRoots::addTo(CURL* easy) const {
  if (certificates_.empty()) return;
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &ExtraRoots::add);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, const_cast<ExtraRoots*>(this));
}

CURLcode ExtraRoots::add(CURL*, void* context, void* self) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
  for (void* c : static_cast<ExtraRoots*>(self)->certificates_) X509_STORE_add_cert(store, static_cast<X509*>(c));
  // A root the system has already is refused as a duplicate: no failure of the connection.
  ERR_clear_error();
  return CURLE_OK;
}

}  // namespace net
