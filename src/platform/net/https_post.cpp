#include "platform/net/https_post.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <utility>

#include "platform/net/form_body.h"
#include "platform/text/path_resolver.h"
#include "platform/runtime_error.h"

namespace net {

namespace {

// What Qt may hold of a reply that the body has not taken yet.
constexpr qint64 kReadBuffer = 256 * 1024;

QString failureText(int code) {
  switch (code) {
    case kErrTimeout: return QStringLiteral("Timeout dell'operazione");
    case kErrInvalidUrl: return QStringLiteral("L'URL non è valido");
    case kErrBadScheme: return QStringLiteral("Lo schema dell'URL non è supportato (è richiesto https)");
    case kErrNameNotResolved: return QStringLiteral("Impossibile risolvere il nome del server");
    case kErrCannotConnect: return QStringLiteral("Impossibile stabilire una connessione con il server");
    case kErrConnectionAborted: return QStringLiteral("La connessione con il server è stata interrotta");
    case kErrCertificate: return QStringLiteral("Autorità di certificazione non valida o non corretta");
    default: return QStringLiteral("Risposta del server non valida");
  }
}

Reply failure(int code) {
  Reply r;
  r.state = kStateError;
  r.responseCode = code;
  r.responseInfo = failureText(code);
  return r;
}

QList<QSslCertificate> extraRoots(const QString& caFile) {
  QFile f(caFile.isEmpty() ? QString() : txt::resolvePath(caFile));
  if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = f.readAll();
  QList<QSslCertificate> certs = QSslCertificate::fromData(data, QSsl::Pem);
  if (certs.isEmpty()) certs = QSslCertificate::fromData(data, QSsl::Der);
  return certs;
}

int codeOf(QNetworkReply::NetworkError e, bool sslTrouble) {
  if (sslTrouble) return kErrCertificate;
  switch (e) {
    case QNetworkReply::HostNotFoundError: return kErrNameNotResolved;
    case QNetworkReply::ConnectionRefusedError: return kErrCannotConnect;
    case QNetworkReply::SslHandshakeFailedError: return kErrCertificate;
    case QNetworkReply::TimeoutError: return kErrTimeout;
    case QNetworkReply::RemoteHostClosedError: return kErrConnectionAborted;
    case QNetworkReply::ProtocolUnknownError: return kErrBadScheme;
    default: return kErrBadResponse;
  }
}

// Whether a reply with an error status came whole: Qt then reports the status's own error, never a
// transport one (a connection closed before the announced length is RemoteHostClosedError).
bool wholeStatusReply(QNetworkReply::NetworkError e) {
  return e == QNetworkReply::NoError ||
         (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
         e == QNetworkReply::ProtocolInvalidOperationError ||
         (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

}  // namespace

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
  if (!running_) return;
  cancelled_ = true;
  if (loop_) loop_->quit();
}

Reply Transfer::post(const Request& request) {
  if (running_) throw plat::RuntimeError(plat::ErrorKind::StillExecuting);
  const SplitAddress split = takeAccount(request.address.trimmed());
  // Nothing, and above all no account, travels over anything but https.
  if (!split.address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return failure(kErrBadScheme);
  const QUrl url(split.address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return failure(kErrInvalidUrl);

  static const bool systemProxy = [] {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    return true;
  }();
  (void)systemProxy;

  QNetworkRequest req(url);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  bool contentType = false;
  for (const QString& line : request.headerText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = line.left(colon).trimmed().toLatin1();
    if (name.compare("Content-Type", Qt::CaseInsensitive) == 0) contentType = true;
    req.setRawHeader(name, toAnsi(line.mid(colon + 1).trimmed()));
  }
  if (!contentType) req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain; charset=windows-1252"));
  if (!split.account.isEmpty())
    req.setRawHeader("Authorization", "Basic " + toAnsi(split.account).toBase64());

  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  const QList<QSslCertificate> roots = extraRoots(request.caFile);
  if (!roots.isEmpty()) tls.addCaCertificates(roots);
  req.setSslConfiguration(tls);

  QNetworkAccessManager manager;
  manager.setAutoDeleteReplies(false);
  QEventLoop loop;
  QTimer idle;
  idle.setSingleShot(true);
  QTimer whole;
  whole.setSingleShot(true);
  bool timedOut = false;
  QByteArray body;
  bool sslTrouble = false;

  running_ = true;
  cancelled_ = false;
  QNetworkReply* reply = manager.post(req, request.body);
  connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>&) { sslTrouble = true; });
  connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  auto progress = [&] { idle.start(request.timeoutMs); };
  connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
  connect(reply, &QNetworkReply::uploadProgress, &loop, progress);
  // Giving up ends the wait, not the reply: an aborted reply would still take the ending its
  // transfer may already have sent (an error status's own), and Qt reports that second ending. The
  // reply is deleted once the wait is over, which drops whatever it still had coming.
  auto giveUp = [&] {
    timedOut = true;
    loop.quit();
  };
  connect(&idle, &QTimer::timeout, &loop, giveUp);
  connect(&whole, &QTimer::timeout, &loop, giveUp);
  // Qt holds little of the reply beside the body: the network is read as fast as the body takes it.
  reply->setReadBufferSize(kReadBuffer);
  // The body is taken as it arrives, so a reply past the limit never grows in memory; each piece is
  // read straight into it, whose room is made once when the reply announces its length, so that a
  // large reply is held once, never copied whole.
  auto take = [&] {
    if (body.capacity() == 0) {
      const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
      if (announced > 0) body.reserve(qsizetype(qMin(announced, request.maxReplyBytes + 1)));
    }
    const qint64 n = qMin(reply->bytesAvailable(), request.maxReplyBytes + 1 - body.size());
    if (n <= 0) return;
    const qsizetype at = body.size();
    body.resize(at + qsizetype(n));
    body.resize(at + qsizetype(qMax<qint64>(reply->read(body.data() + at, n), 0)));
  };
  connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    if (timedOut) return;
    take();
    if (body.size() > request.maxReplyBytes) giveUp();
  });
  idle.start(request.timeoutMs);
  whole.start(request.maxDurationMs);
  loop_ = &loop;
  if (!reply->isFinished()) loop.exec();
  loop_ = nullptr;
  idle.stop();
  whole.stop();
  running_ = false;

  Reply out;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
  if (cancelled_) {
    out.state = kStateNone;
  } else if (status > 0 && status != kHttpOk) {
    // Only the service's own answer is read: an error page, a redirect or a refusal is a failed
    // exchange that names its status, whatever its body carries, also when it was given up past
    // the limits. Its page, when whole, goes apart.
    out.state = kStateError;
    out.responseCode = status;
    out.responseInfo = reason.isEmpty() ? failureText(kErrBadResponse) : reason;
    out.httpStatus = status;
    if (!timedOut && wholeStatusReply(reply->error())) {
      take();
      if (body.size() <= request.maxReplyBytes) out.errorBody = std::move(body);
    }
  } else if (timedOut) {
    out = failure(kErrTimeout);
  } else if (status == kHttpOk && reply->error() == QNetworkReply::NoError) {
    out.state = kStateCompleted;
    out.httpStatus = status;
    out.responseInfo = reason;
    take();
    if (body.size() > request.maxReplyBytes) out = failure(kErrTimeout);
    else out.body = std::move(body);
  } else if (status == kHttpOk) {
    // The connection ended before the announced length or the closing chunk: a reply cut short is
    // never taken for a whole one.
    out = failure(kErrConnectionAborted);
  } else {
    out = failure(codeOf(reply->error(), sslTrouble));
  }
  // Still running when the wait was given up or cancelled: deleting it ends its transfer.
  delete reply;
  return out;
}

Reply post(const Request& request) {
  Transfer t;
  return t.post(request);
}

}  // namespace net
