#include "platform/net/curl_setup.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QFile>

#include <mutex>
#include <vector>

#include "platform/net/form_body.h"
#include "platform/net/proxy_setting.h"
#include "platform/text/path_resolver.h"
#include "platform/text/safe_read.h"

namespace net {

void useProxy(CURL* easy, const ProxySetting& proxy) {
  // An empty exception list: libcurl's own reading of no_proxy does not undo the system's choice.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
  if (proxy.kind != ProxySetting::Kind::Proxy) {
    // Not even the proxy of libcurl's own reading of the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    return;
  }
  curl_easy_setopt(easy, CURLOPT_PROXY, proxy.host.toUtf8().constData());
  curl_easy_setopt(easy, CURLOPT_PROXYPORT, long(proxy.port));
  curl_easy_setopt(easy, CURLOPT_PROXYTYPE, proxy.curlType);
  if (proxy.curlType == CURLPROXY_HTTPS) {
    // The proxy's certificate is never ignored either; the roots are the server's (Roots).
    curl_easy_setopt(easy, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROXY_CAINFO, nullptr);
    curl_easy_setopt(easy, CURLOPT_PROXY_CAPATH, nullptr);
  }
  if (!proxy.user.isEmpty()) {
    curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxy.user.constData());
    curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxy.password.constData());
    curl_easy_setopt(easy, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
    return;
  }
  // Without an account only the user's Kerberos ticket can answer the proxy (Negotiate); libcurl
  // asks for an account, an empty one, before it uses the ticket.
  curl_easy_setopt(easy, CURLOPT_PROXYUSERPWD, ":");
  curl_easy_setopt(easy, CURLOPT_PROXYAUTH, long(CURLAUTH_NEGOTIATE));
}

namespace {

// The certificates of a file's bytes, PEM or DER.
std::vector<X509*> certificates(const QByteArray& data) {
  std::vector<X509*> out;
  BIO* bio = BIO_new_mem_buf(data.constData(), int(data.size()));
  while (X509* pem = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) out.push_back(pem);
  BIO_free(bio);
  if (out.empty()) {
    const auto* der = reinterpret_cast<const unsigned char*>(data.constData());
    if (X509* one = d2i_X509(nullptr, &der, long(data.size()))) out.push_back(one);
  }
  return out;
}

// The system's roots and the extra ones, made once for the extra file's bytes and handed to context:
// the last made is kept. Connections that use a store hold it for as long as they need it.
// Transfers run on threads of their own, at times two at once: a store is handed over before
// another can take its place.
bool trustIn(CURL* easy, SSL_CTX* context, const QByteArray& extra) {
  static std::mutex mutex;
  static QByteArray madeFor;
  static X509_STORE* made = nullptr;
  const std::lock_guard<std::mutex> lock(mutex);
  if (!made || madeFor != extra) {
    char* bundle = nullptr;
    char* folder = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CAINFO, &bundle);
    curl_easy_getinfo(easy, CURLINFO_CAPATH, &folder);
    X509_STORE* store = makeRootStore(folder, bundle, extra);
    if (!store) return false;
    X509_STORE_free(made);
    made = store;
    madeFor = extra;
  }
  SSL_CTX_set1_cert_store(context, made);
  return true;
}

}  // namespace

X509_STORE* makeRootStore(const QByteArray& folder, const QByteArray& bundle, const QByteArray& extra) {
  X509_STORE* store = X509_STORE_new();
  if (!store) return nullptr;
  if (!folder.isEmpty()) {
    // Looked up by the subject's hash when a chain needs an issuer, as libcurl's own folder is.
    X509_LOOKUP* lookup = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir());
    if (lookup) X509_LOOKUP_add_dir(lookup, folder.constData(), X509_FILETYPE_PEM);
  } else if (!bundle.isEmpty()) {
    X509_STORE_load_file(store, bundle.constData());
  }
  for (X509* c : certificates(extra)) {
    X509_STORE_add_cert(store, c);
    X509_free(c);
  }
  // As libcurl has its own store: a trusted intermediate certificate is an anchor.
  X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN);
  // What the reading left on the error queue (a root the system has already, refused as a
  // duplicate) is no failure of a connection.
  ERR_clear_error();
  return store;
}

Roots::Roots(const QString& extraFile) {
  // The program folder's trust, never read through a link nor a file of another link.
  const QString file = extraFile.isEmpty() ? QString() : txt::resolvePath(extraFile);
  if (!file.isEmpty()) extra_ = txt::readWhole(file).value_or(QByteArray());
}

void Roots::trustedBy(CURL* easy) const {
  // libcurl reads no roots of its own: the store made here takes the place of its.
  curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Roots::use);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, const_cast<Roots*>(this));
}

CURLcode Roots::use(CURL* easy, void* context, void* self) {
  const auto* roots = static_cast<const Roots*>(self);
  ++roots->uses_;
  return trustIn(easy, static_cast<SSL_CTX*>(context), roots->extra_) ? CURLE_OK : CURLE_OUT_OF_MEMORY;
}

}  // namespace net
