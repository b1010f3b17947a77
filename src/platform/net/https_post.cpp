#include "platform/net/https_post.h"

#include <curl/curl.h>

#include <QUrl>

#include <algorithm>
#include <memory>

#include "platform/net/curl_drive.h"
#include "platform/net/curl_setup.h"
#include "platform/net/event_wait.h"
#include "platform/net/failure_text.h"
#include "platform/net/form_body.h"
#include "platform/net/outcome.h"
#include "platform/net/proxy_lookup.h"
#include "platform/net/socket_watch.h"
#include "platform/runtime_error.h"

namespace net {

namespace {

// After its sockets are shut libcurl returns at once; a transfer that has not ended by then is left
// running with what it owns.
constexpr int kStopGraceMs = 5000;

// libcurl once for the process, by the first request's work (this libcurl's start is safe on any
// thread).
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

// The exchange's handle set up for the request, through the proxy given.
void setUp(Exchange& x, const Request& request, const QUrl& url, const QString& account, const ProxySetting& proxy) {
  CURL* e = x.easy;
  const QByteArray address = url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  curl_easy_setopt(e, CURLOPT_URL, address.constData());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // HTTP/1.1 gives every status its reason phrase, which the failure's text shows.
  curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  x.body = request.body;
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, x.body.constData());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(x.body.size()));
  x.headers = headersFor(request, account);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, x.headers);
  // Compression is offered, and decoded here, where its stream's end is checked.
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, BodyDecoder::kOffered);
  curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  // Certificate errors are never ignored.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  x.roots.trustedBy(e);
  useProxy(e, proxy);
  x.sockets.takenBy(e);

  Gathered& g = x.gathered;
  g.easy = e;
  g.maxBody = request.maxReplyBytes;
  g.httpProxy = proxy.kind == ProxySetting::Kind::Proxy &&
                (proxy.curlType == CURLPROXY_HTTP || proxy.curlType == CURLPROXY_HTTPS);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHead);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &g);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &g);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &g);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
}

// What arrives in all, on the wire, for a reply within the request's limits: its body and heads as
// they came, with room for the encryption's framing, a proxy's own and the answers of its account's
// rounds. Past it nothing the program accepts is still coming.
qint64 wireLimit(const Request& request) { return 2 * (request.maxReplyBytes + kMaxHeadBytes) + (qint64(1) << 20); }

}  // namespace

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
  if (!running_ || (drive_ && drive_->ended())) return;
  cancelled_ = true;
  if (wait_) wait_->end();
}

Reply Transfer::post(const Request& request) {
  if (running_) throw plat::RuntimeError(plat::ErrorKind::StillExecuting);
  const SplitAddress split = takeAccount(request.address.trimmed());
  // Nothing, and above all no account, travels over anything but https.
  if (!split.address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return failedReply(kErrBadScheme);
  const QUrl url(split.address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return failedReply(kErrInvalidUrl);

  const auto x = std::make_shared<Exchange>(request.caFile);
  EventWait wait;
  running_ = true;
  cancelled_ = false;
  wait_ = &wait;
  struct Over {
    Transfer* t;
    ~Over() {
      t->running_ = false;
      t->wait_ = nullptr;
      t->drive_ = nullptr;
    }
  } over{this};
  const qint64 deadline = steadyMs() + request.maxDurationMs;

  // The system's proxy, then the transfer through it; the lookup waited for as a silent peer is.
  const ProxyAsk ask = askFor(url);
  CurlDrive drive(x, [ask, request, url, account = split.account, deadline](Exchange& e) {
    e.proxy = lookUp(ask);
    // A proxy setting that does not read goes nowhere, and never direct.
    if (e.proxy.kind == ProxySetting::Kind::Refused) return false;
    initCurl();
    if (!(e.easy = curl_easy_init())) return false;
    setUp(e, request, url, account, e.proxy);
    curl_easy_setopt(e.easy, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(deadline - steadyMs(), 1)));
    return true;
  });
  drive_ = &drive;
  if (!drive.prepared()) wait.wait(drive.preparedFlag(), std::min<qint64>(request.timeoutMs, request.maxDurationMs));
  if (!drive.prepared() || cancelled_) drive.stop();
  if (cancelled_) return Reply();
  if (!drive.prepared()) return failedReply(kErrTimeout, proxyLookupTimeText(ask.shown));
  const ProxySetting& proxy = x->proxy;
  if (proxy.kind == ProxySetting::Kind::Refused) return failedReply(kErrCannotConnect, proxySettingText(proxy.shown));
  if (!x->easy) return failedReply(kErrBadResponse);

  // The limits judged from outside libcurl: the request's time, an idle wait by the last byte that
  // arrived (heads and the proxy's answers included) or was sent, and what arrived in all.
  bool timedOut = false, wirePast = false;
  const qint64 begun = steadyMs();
  const qint64 mostOnWire = wireLimit(request);
  const auto judge = [&] {
    if (drive.ended()) return false;
    const qint64 last = std::max({begun, x->gathered.lastActivityMs.load(), x->sockets.lastArrivalMs()});
    if (steadyMs() - last >= request.timeoutMs) return timedOut = true;
    if (x->sockets.bytesArrived() > mostOnWire) return wirePast = true;
    return false;
  };
  const int tickMs = std::clamp(request.timeoutMs / 8, 20, 250);
  if (wait.wait(drive.endedFlag(), std::max<qint64>(deadline - steadyMs(), 1), tickMs, judge) ==
          EventWait::Ended::TimeUp &&
      !wirePast)
    timedOut = true;
  if (!drive.ended()) {
    drive.stop();
    wait.wait(drive.endedFlag(), kStopGraceMs);
  } else {
    // Once libcurl has ended the transfer its result stands.
    timedOut = wirePast = false;
  }
  if (cancelled_) return Reply();
  if (!drive.ended()) return failedReply(kErrTimeout);
  return outcome({x->easy, x->gathered, drive.result(), timedOut, wirePast, x->sockets.closedByPeer(),
                  x->roots.uses() > 0, proxy, request});
}

Reply post(const Request& request) {
  Transfer t;
  return t.post(request);
}

}  // namespace net
