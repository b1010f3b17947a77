#include "platform/net/https_post.h"

#include <curl/curl.h>

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "platform/net/curl_drive.h"
#include "platform/net/curl_setup.h"
#include "platform/net/failure_text.h"
#include "platform/net/form_body.h"
#include "platform/net/gathered.h"
#include "platform/net/proxy_setting.h"
#include "platform/runtime_error.h"

namespace net {

namespace {

// A status other than 200, the server's or the proxy's: a failure with its number and reason.
Reply statusFailure(int status, const QByteArray& reason) {
  Reply r;
  r.state = kStateError;
  r.responseCode = status;
  r.responseInfo = reason.isEmpty() ? failureText(kErrBadResponse) : fromAnsi(reason);
  return r;
}

int codeOf(CURLcode result, long proxyError) {
  switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return kErrNameNotResolved;
    case CURLE_COULDNT_CONNECT: return kErrCannotConnect;
    case CURLE_PROXY: return proxyError == CURLPX_RESOLVE_HOST ? kErrNameNotResolved : kErrCannotConnect;
    case CURLE_OPERATION_TIMEDOUT: return kErrTimeout;
    case CURLE_URL_MALFORMAT: return kErrInvalidUrl;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_USE_SSL_FAILED: return kErrCertificate;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING: return kErrConnectionAborted;
    default: return kErrBadResponse;
  }
}

// libcurl once for the process.
void initCurl() {
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)done;
}

// The caller's header lines (a Content-Type of its own or the program's) and the account as a
// pre-emptive Basic authorisation; libcurl says the length, the host and the connection itself.
curl_slist* headersFor(const Request& request, const QString& account) {
  curl_slist* list = nullptr;
  const auto add = [&list](const QByteArray& line) { list = curl_slist_append(list, line.constData()); };
  bool contentType = false;
  for (const QString& line : request.headerText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = line.left(colon).trimmed().toLatin1();
    if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 || name.compare("Host", Qt::CaseInsensitive) == 0 ||
        name.compare("Connection", Qt::CaseInsensitive) == 0)
      continue;
    if (name.compare("Content-Type", Qt::CaseInsensitive) == 0) contentType = true;
    const QByteArray value = toAnsi(line.mid(colon + 1).trimmed());
    // "Name:" alone would take libcurl's own header of that name away; "Name;" sends it empty.
    add(value.isEmpty() ? name + ';' : name + ": " + value);
  }
  if (!contentType) add("Content-Type: text/plain; charset=windows-1252");
  if (!account.isEmpty()) add("Authorization: Basic " + toAnsi(account).toBase64());
  // The body goes at once, without waiting for a go-ahead.
  add("Expect:");
  return list;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A transport failure met through a proxy, named after the proxy; an empty reply for the others.
Reply proxyFailure(CURL* easy, CURLcode result, const ProxySetting& proxy) {
  const QString where = proxy.where();
  long proxyError = 0, proxyVerified = 0;
  curl_easy_getinfo(easy, CURLINFO_PROXY_ERROR, &proxyError);
  curl_easy_getinfo(easy, CURLINFO_PROXY_SSL_VERIFYRESULT, &proxyVerified);
  if (proxy.curlType == CURLPROXY_HTTPS && proxyVerified != 0 && codeOf(result, proxyError) == kErrCertificate)
    return failedReply(kErrCertificate, proxyCertificateText(where));
  switch (result) {
    case CURLE_COULDNT_CONNECT: return failedReply(kErrCannotConnect, proxyUnreachableText(where));
    case CURLE_COULDNT_RESOLVE_PROXY: return failedReply(kErrNameNotResolved, proxyNameText(where));
    case CURLE_PROXY: break;
    default: return {};
  }
  switch (proxyError) {
    case CURLPX_RESOLVE_HOST: return failedReply(kErrNameNotResolved, proxyCannotReachServerText(where, {}));
    case CURLPX_REPLY_CONNECTION_REFUSED:
    case CURLPX_REPLY_HOST_UNREACHABLE:
    case CURLPX_REPLY_NETWORK_UNREACHABLE:
    case CURLPX_REPLY_TTL_EXPIRED:
    case CURLPX_REPLY_GENERAL_SERVER_FAILURE:
    case CURLPX_REQUEST_FAILED: return failedReply(kErrCannotConnect, proxyCannotReachServerText(where, {}));
    case CURLPX_USER_REJECTED:
    case CURLPX_NO_AUTH:
    case CURLPX_LONG_USER:
    case CURLPX_LONG_PASSWD:
    case CURLPX_IDENTD:
    case CURLPX_IDENTD_DIFFER: return failedReply(kErrCannotConnect, proxyRefusedAccountText(where, {}));
    default: return failedReply(kErrCannotConnect, proxyRefusedText(where, {}));
  }
}

// The proxy's answer to the tunnel asked for: a refused account (407, or 401 from the proxy
// itself), a server it could not reach, or another refusal; the status is the failure's code.
Reply tunnelFailure(int status, const QByteArray& reason, const ProxySetting& proxy) {
  const QString where = proxy.where();
  Reply out = failedReply(status, status == 407 || status == 401 ? proxyRefusedAccountText(where, reason)
                                  : status == 502 || status == 503 || status == 504
                                      ? proxyCannotReachServerText(where, reason)
                                      : proxyRefusedText(where, reason));
  out.httpStatus = status;
  return out;
}

// What a transfer that ended gives: whole is libcurl's word that the exchange ended without an
// error, timedOut the idle wait's.
Reply outcome(CURL* e, const Gathered& g, CURLcode result, bool whole, bool timedOut, const ProxySetting& proxy,
              const Request& request) {
  long status = 0, connectStatus = 0, proxyError = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(e, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
  curl_easy_getinfo(e, CURLINFO_PROXY_ERROR, &proxyError);
  // The proxy's refusal of the tunnel is the proxy's, whatever it answered.
  if (connectStatus >= 300 || (connectStatus > 0 && connectStatus < 200))
    return tunnelFailure(int(connectStatus), g.reasons.value(int(connectStatus)), proxy);
  const bool withinLimits = !g.pastLimit && !g.headsPastLimit;
  if (status > 0 && status != kHttpOk) {
    // Only the service's own answer is read: an error page, a redirect or a refusal is a failed
    // exchange that names its status, whatever its body carries, also when it was given up past
    // the limits. Its page, when whole, goes apart.
    Reply out = statusFailure(int(status), g.reasons.value(int(status)));
    out.httpStatus = int(status);
    if (whole && !timedOut && withinLimits && g.decoder.whole()) out.errorBody = g.body;
    return out;
  }
  if (g.pastLimit) return failedReply(kErrTimeout, replyTooLargeText(request.maxReplyBytes));
  if (g.headsPastLimit) return failedReply(kErrTimeout, headsTooLargeText(kMaxHeadBytes));
  if (timedOut || result == CURLE_OPERATION_TIMEDOUT) return failedReply(kErrTimeout);
  if (status == kHttpOk && (g.badCoding || g.decoder.broken())) return failedReply(kErrBadResponse);
  if (status == kHttpOk && whole && framed(e) && g.decoder.whole()) {
    Reply out;
    out.state = kStateCompleted;
    out.httpStatus = int(status);
    out.responseInfo = fromAnsi(g.reasons.value(int(status)));
    out.body = g.body;
    return out;
  }
  // A reply that ended before its length, its last chunk or its compressed stream's end, or that
  // only the connection's end could end (a reset or a cut looks the same), is never taken for a
  // whole one.
  if (status == kHttpOk) return failedReply(kErrConnectionAborted);
  if (proxy.kind == ProxySetting::Kind::Proxy) {
    Reply viaProxy = proxyFailure(e, result, proxy);
    if (viaProxy.state == kStateError) return viaProxy;
  }
  return failedReply(codeOf(result, proxyError));
}

}  // namespace

Reply failedReply(int code) { return failedReply(code, failureText(code)); }

Reply failedReply(int code, const QString& text) {
  Reply r;
  r.state = kStateError;
  r.responseCode = code;
  r.responseInfo = text;
  return r;
}

QString Reply::text() const { return fromAnsi(body); }

SplitAddress takeAccount(const QString& address) {
  SplitAddress out{address, QString()};
  const qsizetype start = address.indexOf(QLatin1String("//"));
  if (start < 0) return out;
  const qsizetype from = start + 2;
  const qsizetype firstAt = address.indexOf('@', from);
  if (firstAt < 0) return out;
  // A password may hold "/", "?", "#" and "@": the host starts after the last "@" that comes
  // before the first "/", "?" or "#" following an "@"; a later "@" belongs to the path.
  qsizetype end = address.size();
  for (QChar c : {QChar('/'), QChar('?'), QChar('#')}) {
    const qsizetype i = address.indexOf(c, firstAt);
    if (i >= 0 && i < end) end = i;
  }
  const qsizetype at = address.lastIndexOf('@', end - 1);
  out.account = address.mid(from, at - from);
  out.address = address.left(from) + address.mid(at + 1);
  return out;
}

Transfer::Transfer(QObject* parent) : QObject(parent) {}

Transfer::~Transfer() { cancel(); }

void Transfer::cancel() {
  // Once libcurl has ended the transfer its result stands.
  if (!running_ || ended_) return;
  cancelled_ = true;
  if (loop_) loop_->quit();
}

Reply Transfer::post(const Request& request) {
  if (running_) throw plat::RuntimeError(plat::ErrorKind::StillExecuting);
  const SplitAddress split = takeAccount(request.address.trimmed());
  // Nothing, and above all no account, travels over anything but https.
  if (!split.address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return failedReply(kErrBadScheme);
  const QUrl url(split.address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return failedReply(kErrInvalidUrl);
  // A proxy setting that does not read goes nowhere, and never direct.
  const ProxySetting proxy = systemProxyFor(url);
  if (proxy.kind == ProxySetting::Kind::Refused) return failedReply(kErrCannotConnect, proxySettingText(proxy.shown));

  initCurl();
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return failedReply(kErrBadResponse);
  CURL* e = easy.get();
  const QByteArray address = url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  curl_easy_setopt(e, CURLOPT_URL, address.constData());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // HTTP/1.1 gives every status its reason phrase, which the failure's text shows.
  curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.constData());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
  const std::unique_ptr<curl_slist, ListDeleter> headers(headersFor(request, split.account));
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  // Compression is offered, and decoded here, where its stream's end is checked.
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, BodyDecoder::kOffered);
  curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  // Certificate errors are never ignored.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  const Roots roots(request.caFile);
  roots.trustedBy(e);
  useProxy(e, proxy);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(request.maxDurationMs));

  Gathered g;
  g.easy = e;
  g.maxBody = request.maxReplyBytes;
  g.sinceProgress.start();
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHead);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &g);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &g);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &g);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

  QEventLoop loop;
  bool over = false, timedOut = false;
  CURLcode result = CURLE_OK;
  // The wait ends once.
  const auto finish = [&] {
    over = true;
    loop.quit();
  };
  // The idle timer is not started again at every piece of the reply: when it runs out it looks at
  // when the last piece came. It judges only while libcurl runs: a nested loop that keeps the wait
  // from returning after the end does not turn a whole reply into a time-out.
  QTimer idle;
  idle.setSingleShot(true);
  connect(&idle, &QTimer::timeout, &loop, [&] {
    if (ended_) return;
    const qint64 quiet = g.sinceProgress.elapsed();
    if (quiet < request.timeoutMs) {
      idle.start(int(request.timeoutMs - quiet));
      return;
    }
    timedOut = true;
    finish();
  });

  running_ = true;
  cancelled_ = false;
  ended_ = false;
  loop_ = &loop;
  {
    const CurlDrive drive(e, [&](CURLcode r) {
      result = r;
      ended_ = true;
      idle.stop();
      finish();
    });
    idle.start(request.timeoutMs);
    if (!over) loop.exec();
    idle.stop();
  }
  loop_ = nullptr;
  running_ = false;
  if (cancelled_) return Reply();
  return outcome(e, g, result, ended_ && result == CURLE_OK, timedOut, proxy, request);
}

Reply post(const Request& request) {
  Transfer t;
  return t.post(request);
}

}  // namespace net
