#include "platform/net/https_post.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "platform/net/form_body.h"
#include "platform/net/http_reply.h"
#include "platform/text/path_resolver.h"
#include "platform/runtime_error.h"

namespace net {

namespace {

// What the connection may hold of a reply that the reader has not taken yet: a sixteenth of what
// has come, so that a large reply is read in large pieces (a small one costs a turn of the loop
// and a decryption each) while the reply is held little more than once.
qint64 readBufferFor(qint64 received) {
  constexpr qint64 kLeast = 4 * 1024, kMost = 256 * 1024;
  return std::clamp(received / 16, kLeast, kMost);
}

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

int codeOf(QAbstractSocket::SocketError e, bool sslTrouble) {
  if (sslTrouble) return kErrCertificate;
  switch (e) {
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::ProxyNotFoundError: return kErrNameNotResolved;
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionRefusedError: return kErrCannotConnect;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return kErrCertificate;
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::ProxyConnectionTimeoutError: return kErrTimeout;
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::ProxyConnectionClosedError: return kErrConnectionAborted;
    default: return kErrBadResponse;
  }
}

// The proxy the system's settings give for the address: one that can carry an encrypted
// connection, or none.
QNetworkProxy proxyFor(const QUrl& url) {
  static const bool systemProxy = [] {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    return true;
  }();
  (void)systemProxy;
  for (const QNetworkProxy& proxy : QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url)))
    if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::HttpProxy ||
        proxy.type() == QNetworkProxy::Socks5Proxy)
      return proxy;
  return QNetworkProxy(QNetworkProxy::NoProxy);
}

// The request as it goes on the connection: the caller's header lines (a Content-Type of its own
// or the program's), the account as a Basic authorisation, the body's length, and the connection
// closed after the reply.
QByteArray requestBytes(const QUrl& url, const QString& account, const Request& request) {
  QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
  if (target.isEmpty()) target = "/";
  if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
  QByteArray out = "POST " + target + " HTTP/1.1\r\nHost: " + url.authority(QUrl::FullyEncoded).toLatin1() + "\r\n";
  bool contentType = false;
  for (const QString& line : request.headerText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = line.left(colon).trimmed().toLatin1();
    // The transfer says these itself.
    if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 || name.compare("Host", Qt::CaseInsensitive) == 0 ||
        name.compare("Connection", Qt::CaseInsensitive) == 0)
      continue;
    if (name.compare("Content-Type", Qt::CaseInsensitive) == 0) contentType = true;
    out += name + ": " + toAnsi(line.mid(colon + 1).trimmed()) + "\r\n";
  }
  if (!contentType) out += "Content-Type: text/plain; charset=windows-1252\r\n";
  if (!account.isEmpty()) out += "Authorization: Basic " + toAnsi(account).toBase64() + "\r\n";
  out += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\nConnection: close\r\n\r\n";
  return out + request.body;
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

  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  const QList<QSslCertificate> roots = extraRoots(request.caFile);
  if (!roots.isEmpty()) tls.addCaCertificates(roots);
  QSslSocket socket;
  socket.setSslConfiguration(tls);
  socket.setProxy(proxyFor(url));
  // The connection holds little of the reply beside what the reader has taken: past that, the
  // server waits.
  socket.setReadBufferSize(readBufferFor(0));
  HttpReplyReader reader(request.maxReplyBytes);

  QEventLoop loop;
  QTimer idle;
  idle.setSingleShot(true);
  QTimer whole;
  whole.setSingleShot(true);
  bool timedOut = false, sslTrouble = false, malformed = false, ended = false, over = false;
  // The wait ends once, also when the socket reports before the wait has begun.
  auto finish = [&] {
    over = true;
    loop.quit();
  };
  QAbstractSocket::SocketError socketError = QAbstractSocket::UnknownSocketError;
  // The idle timer is not started again at every piece of the reply: when it runs out it looks at
  // when the last piece came.
  QElapsedTimer sinceProgress;
  sinceProgress.start();
  auto progress = [&] { sinceProgress.restart(); };
  auto giveUp = [&] {
    timedOut = true;
    finish();
  };
  connect(&idle, &QTimer::timeout, &loop, [&] {
    const qint64 quiet = sinceProgress.elapsed();
    if (quiet >= request.timeoutMs) giveUp();
    else idle.start(int(request.timeoutMs - quiet));
  });
  connect(&whole, &QTimer::timeout, &loop, giveUp);
  const QByteArray outgoing = requestBytes(url, split.account, request);
  connect(&socket, &QSslSocket::encrypted, &loop, [&] {
    socket.write(outgoing);
    progress();
  });
  connect(&socket, &QSslSocket::encryptedBytesWritten, &loop, progress);
  // Certificate errors are never ignored: the handshake then fails.
  connect(&socket, &QSslSocket::sslErrors, &loop, [&] { sslTrouble = true; });
  auto take = [&] {
    if (!reader.readFrom(socket)) malformed = true;
    if (const qint64 room = readBufferFor(reader.bodySize()); room != socket.readBufferSize())
      socket.setReadBufferSize(room);
    if (malformed || reader.complete() || reader.pastLimit()) finish();
  };
  connect(&socket, &QSslSocket::readyRead, &loop, [&] {
    progress();
    take();
  });
  // What came before the end is still there to read. Only a connection the server closed ends a
  // body that runs to its end: one broken by an error leaves that body cut short.
  bool broken = false;
  connect(&socket, &QSslSocket::disconnected, &loop, [&] {
    take();
    if (!broken) reader.connectionEnded();
    ended = true;
    finish();
  });
  connect(&socket, &QSslSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
    if (socketError == QAbstractSocket::UnknownSocketError) socketError = e;
    if (e != QAbstractSocket::RemoteHostClosedError) {
      broken = true;
      finish();
    }
  });

  running_ = true;
  cancelled_ = false;
  socket.connectToHostEncrypted(url.host(), quint16(url.port(443)));
  idle.start(request.timeoutMs);
  whole.start(request.maxDurationMs);
  loop_ = &loop;
  if (!over) loop.exec();
  loop_ = nullptr;
  idle.stop();
  whole.stop();
  running_ = false;
  // The end this side makes is no end of the reply.
  QObject::disconnect(&socket, nullptr, &loop, nullptr);
  socket.abort();

  Reply out;
  const int status = reader.status();
  if (cancelled_) {
    out.state = kStateNone;
  } else if (status > 0 && status != kHttpOk) {
    // Only the service's own answer is read: an error page, a redirect or a refusal is a failed
    // exchange that names its status, whatever its body carries, also when it was given up past
    // the limits. Its page, when whole, goes apart.
    out.state = kStateError;
    out.responseCode = status;
    out.responseInfo = reader.reason().isEmpty() ? failureText(kErrBadResponse) : reader.reason();
    out.httpStatus = status;
    if (!timedOut && reader.complete() && !reader.pastLimit()) out.errorBody = reader.takeBody();
  } else if (timedOut || reader.pastLimit()) {
    out = failure(kErrTimeout);
  } else if (status == kHttpOk && reader.complete()) {
    out.state = kStateCompleted;
    out.httpStatus = status;
    out.responseInfo = reader.reason();
    out.body = reader.takeBody();
  } else if (malformed) {
    out = failure(kErrBadResponse);
  } else if (status == kHttpOk) {
    // The connection ended before the announced length or the closing chunk: a reply cut short
    // is never taken for a whole one.
    out = failure(kErrConnectionAborted);
  } else if (socketError != QAbstractSocket::UnknownSocketError || sslTrouble) {
    out = failure(codeOf(socketError, sslTrouble));
  } else {
    out = failure(ended ? kErrConnectionAborted : kErrBadResponse);
  }
  return out;
}

Reply post(const Request& request) {
  Transfer t;
  return t.post(request);
}

}  // namespace net
