/*
 * Plays a proxy on the loopback address for tests, speaking HTTP CONNECT, SOCKS5 or SOCKS4a on raw
 * sockets. A client's bytes gather in heads_ until a request or handshake step is whole; the
 * request is then refused, given a scripted reply or handed to tunnel(), which takes the client
 * from the proxy's own reader and copies both ways. start() creates the listening server, so it
 * comes before port() and url(). Work is done in signal handlers, so the thread's event loop has
 * to turn. A small PAC host and a guard on the proxy environment variables complete the set.
 */
#include "support/fake_proxy.h"

#include "support/fake_region_server.h"

#include <QHostAddress>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QtEndian>

#include <utility>

namespace test {

FakeProxy::FakeProxy(Auth auth, const QByteArray& account, QObject* parent)
    : QObject(parent), server_(nullptr), auth_(auth), account_(account) {}

// QSslServer is a QTcpServer, so the handlers see one socket type and read bytes already
// decrypted. No port is passed to listen(): the system picks a free one.
bool FakeProxy::start(bool tls) {
  tls_ = tls;
  if (tls) {
    auto* sicuro = new QSslServer(this);
    sicuro->setSslConfiguration(FakeRegionServer::tlsConfiguration());
    server_ = sicuro;
  } else {
    server_ = new QTcpServer(this);
  }
  // This signal comes once the connection is in the pending queue, after the handshake when TLS is
  // used; newConnection can come before nextPendingConnection() has anything to give.
  connect(server_, &QTcpServer::pendingConnectionAvailable, this, &FakeProxy::onConnection);
  return server_->listen(QHostAddress::LocalHost);
}

quint16 FakeProxy::port() const { return server_->serverPort(); }

QString FakeProxy::url(const QString& user, const QString& password) const {
  QUrl u;
  u.setScheme(auth_ == Auth::Socks5    ? QStringLiteral("socks5")
              : auth_ == Auth::Socks4a ? QStringLiteral("socks4a")
              : tls_                   ? QStringLiteral("https")
                                       : QStringLiteral("http"));
  u.setHost(QStringLiteral("127.0.0.1"));
  u.setPort(port());
  u.setUserName(user);
  u.setPassword(password);
  return u.toString(QUrl::FullyEncoded);
}

// Applies to HTTP alone: the two SOCKS readers do not look at scripted_.
void FakeProxy::answerConnect(const QByteArray& bytes, Then then) {
  scripted_ = true;
  scriptedBytes_ = bytes;
  then_ = then;
}

void FakeProxy::answerScripted(QTcpSocket* client) {
  disconnect(client, &QTcpSocket::readyRead, this, nullptr);
  // This ends the buffer that onReadable() holds by reference, which is why that method returns
  // right after calling here.
  heads_.remove(client);
  client->write(scriptedBytes_);
  if (then_ == Then::Close) {
    client->disconnectFromHost();
    return;
  }
  if (then_ == Then::Wait) return;
  // Never more than a little waiting to go: the connection's pace is the reader's.
  const QByteArray piece = then_ == Then::Endless ? QByteArray(16 * 1024, 'x')
                                                  : "4000\r\n" + QByteArray(16 * 1024, 'x') + "\r\n";
  // Tops the queue up to about 64 KiB: with 60 KiB waiting one more piece goes, with 64 none. A
  // chunk's size line, 4000 in hexadecimal, is its 16384 bytes. endlessSent counts the framing
  // too.
  const auto more = [this, client, piece] {
    while (client->state() == QAbstractSocket::ConnectedState && client->bytesToWrite() < 64 * 1024) {
      client->write(piece);
      endlessSent += piece.size();
    }
  };
  connect(client, &QTcpSocket::bytesWritten, client, more);
  more();
}

void FakeProxy::onConnection() {
  while (QTcpSocket* client = server_->nextPendingConnection()) {
    // Both maps are keyed by the socket's address, so entries left behind could pass to a later
    // socket at the same address. deleteLater() because the socket is still emitting its signal.
    connect(client, &QTcpSocket::disconnected, this, [this, client] {
      heads_.remove(client);
      steps_.remove(client);
      client->deleteLater();
    });
    connect(client, &QTcpSocket::readyRead, this, [this, client] { onReadable(client); });
  }
}

// The buffer is a reference into heads_, valid until the client's entry is removed; paths that
// remove it copy what they need first and return.
void FakeProxy::onReadable(QTcpSocket* client) {
  // Requests one after the other on one connection, until a tunnel takes it.
  QByteArray& buffer = heads_[client];
  buffer += client->readAll();
  if (auth_ == Auth::Socks5) {
    onSocks(client, buffer);
    return;
  }
  if (auth_ == Auth::Socks4a) {
    onSocks4a(client, buffer);
    return;
  }
  for (qsizetype end; (end = buffer.indexOf("\r\n\r\n")) >= 0;) {
    const QByteArrayList lines = buffer.left(end).split('\n');
    // Bytes after the blank line may already belong to the tunnel, or be the next request: they go
    // to tunnel(), or back into the buffer after a 401 or 407 so that the client can retry on this
    // connection.
    const QByteArray ahead = buffer.mid(end + 4);
    buffer.clear();
    const QByteArrayList request = lines.value(0).trimmed().split(' ');
    QByteArray authorization;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      // Header names match in either case; the value keeps its own, since base64 depends on it.
      if (line.toLower().startsWith("proxy-authorization:")) authorization = line.mid(line.indexOf(':') + 1).trimmed();
      else otherHeaders << line;
    }
    // Comes before the account is judged, but still adds to connects and authorizations so that
    // the two stay in step.
    if (scripted_ && request.value(0) == "CONNECT") {
      ++connects;
      authorizations << authorization;
      answerScripted(client);
      return;
    }
    if (request.value(0) != "CONNECT") {
      client->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      client->disconnectFromHost();
      return;
    }
    ++connects;
    authorizations << authorization;
    // The whole header value must match: for the account "u:p" that is "Basic dTpw".
    const bool allowed = auth_ == Auth::None || (auth_ == Auth::Basic && authorization == "Basic " + account_.toBase64());
    if (allowed) {
      const QByteArray target = request.value(1);
      const qsizetype colon = target.lastIndexOf(':');
      heads_.remove(client);
      tunnel(client, target.left(colon), quint16(target.mid(colon + 1).toUInt()), ahead,
             "HTTP/1.1 200 Connection established\r\n\r\n");
      return;
    }
    if (auth_ == Auth::Unauthorized) {
      client->write("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n");
      buffer = ahead;
      continue;
    }
    // Auth::None never reaches this point, so the last branch serves a Basic proxy whose account
    // was absent or wrong.
    const char* offered = auth_ == Auth::NtlmOnly        ? "NTLM"
                          : auth_ == Auth::NegotiateOnly ? "Negotiate"
                                                         : "Basic realm=\"Ditta\"";
    client->write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: " + QByteArray(offered) +
                  "\r\nContent-Length: 0\r\n\r\n");
    buffer = ahead;
  }
}

// Step 0 is the greeting, 1 the account, 2 the request. A step that lacks bytes returns without
// consuming any and is tried again at the next read; one call can pass through several steps when
// the client sent them together.
void FakeProxy::onSocks(QTcpSocket* client, QByteArray& came) {
  int& step = steps_[client];
  const auto refuse = [client](const char* reply) {
    client->write(reply, 2);
    client->disconnectFromHost();
  };
  for (;;) {
    if (step == 0) {
      // 05, the number of methods, the methods: none (00), or a user name and password (02).
      if (came.size() < 2 || came.size() < 2 + uchar(came[1])) return;
      const QByteArray methods = came.mid(2, uchar(came[1]));
      came.remove(0, 2 + uchar(came[1]));
      // One method is acceptable, set by whether an account is wanted: with one, the greeting 05
      // 02 00 02 is answered 05 02 and leads to step 1.
      const char wanted = account_.isEmpty() ? '\x00' : '\x02';
      if (!methods.contains(wanted)) return refuse("\x05\xff");
      client->write(QByteArray("\x05", 1) + wanted);
      step = wanted ? 1 : 2;
    } else if (step == 1) {
      // 01, the user name and the password, each after its length.
      const int user = came.size() > 1 ? uchar(came[1]) : -1;
      // -1 stands for a length not yet received. For 01 01 'u' 01 'p' both lengths are 1 and 3 + 1
      // + 1 = 5 bytes are needed.
      const int password = user >= 0 && came.size() > 2 + user ? uchar(came[2 + user]) : -1;
      if (password < 0 || came.size() < 3 + user + password) return;
      authorizations << came.mid(2, user) + ':' + came.mid(3 + user, password);
      came.remove(0, 3 + user + password);
      if (authorizations.last() != account_) return refuse("\x01\x01");
      // The length is explicit because the reply holds a zero byte, where a plain C string would
      // end.
      client->write("\x01\x00", 2);
      step = 2;
    } else {
      // 05 01 00, the address (01 four bytes, 03 a name after its length), the port.
      if (came.size() < 5) return;
      const bool name = came[3] == '\x03';
      // Counts the name's length byte too: a four-letter name gives 5, so the request is 4 + 5 + 2
      // = 11 bytes.
      const qsizetype length = name ? 1 + uchar(came[4]) : 4;
      if (came.size() < 4 + length + 2) return;
      const QByteArray host = name ? came.mid(5, length - 1)
                                   : QHostAddress(qFromBigEndian<quint32>(came.constData() + 4)).toString().toLatin1();
      const quint16 port = qFromBigEndian<quint16>(came.constData() + 4 + length);
      ++connects;
      hosts << host;
      const QByteArray ahead = came.mid(4 + length + 2);
      // Ends the references came and step, hence the copies above and the return below.
      heads_.remove(client);
      steps_.remove(client);
      tunnel(client, host, port, ahead, QByteArray("\x05\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10));
      return;
    }
  }
}

void FakeProxy::onSocks4a(QTcpSocket* client, QByteArray& came) {
  // 04 01, the port, 0.0.0.x, the user id and 00, the host's name and 00; or, as SOCKS4, the
  // host's address in place of 0.0.0.x and no name.
  if (came.size() < 9) return;
  const bool perNome = came[4] == '\0' && came[5] == '\0' && came[6] == '\0' && came[7] != '\0';
  const qsizetype finePersona = came.indexOf('\0', 8);
  // Without a name the request ends at the user id's zero. With user "u" and name "h" the zeros
  // are at 9 and 11, and the host is the one byte at 10.
  const qsizetype fineNome = finePersona < 0 || !perNome ? finePersona : came.indexOf('\0', finePersona + 1);
  if (fineNome < 0) return;
  const quint16 port = qFromBigEndian<quint16>(came.constData() + 2);
  const QByteArray persona = came.mid(8, finePersona - 8);
  const QByteArray host = perNome ? came.mid(finePersona + 1, fineNome - finePersona - 1)
                                  : QHostAddress(qFromBigEndian<quint32>(came.constData() + 4)).toString().toLatin1();
  const QByteArray ahead = came.mid(fineNome + 1);
  const bool connessione = came[0] == '\x04' && came[1] == '\x01';
  authorizations << persona;
  heads_.remove(client);  // came with it
  // The user id is recorded even when refused; connects and hosts grow only for a granted request.
  if (!connessione || (!account_.isEmpty() && persona != account_)) {
    client->write(QByteArray("\x00\x5b\x00\x00\x00\x00\x00\x00", 8));
    client->disconnectFromHost();
    return;
  }
  ++connects;
  hosts << host;
  tunnel(client, host, port, ahead, QByteArray("\x00\x5a\x00\x00\x00\x00\x00\x00", 8));
}

void FakeProxy::tunnel(QTcpSocket* client, const QByteArray& host, quint16 port, const QByteArray& ahead,
                       const QByteArray& opened) {
  // The SOCKS readers have added the host already; adding it here as well would list it twice.
  if (auth_ != Auth::Socks5 && auth_ != Auth::Socks4a) hosts << host;
  // Otherwise the tunnelled bytes would also be parsed as requests.
  disconnect(client, &QTcpSocket::readyRead, this, nullptr);
  auto* upstream = new QTcpSocket(client);
  // The order keeps the client's stream intact: the reply first, then what came with the request,
  // then what arrived while the upstream was connecting.
  connect(upstream, &QTcpSocket::connected, client, [client, upstream, ahead, opened] {
    client->write(opened);
    if (!ahead.isEmpty()) upstream->write(ahead);
    upstream->write(client->readAll());
  });
  connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
    // Until the upstream stands, the bytes stay in the client's own buffer, which the handler
    // above empties.
    if (upstream->state() == QAbstractSocket::ConnectedState) upstream->write(client->readAll());
  });
  connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
  // Either end's close closes the other, once what came is passed on.
  connect(upstream, &QTcpSocket::disconnected, client, [client, upstream] {
    client->write(upstream->readAll());
    client->disconnectFromHost();
  });
  connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
  const QByteArray failed = auth_ == Auth::Socks5    ? QByteArray("\x05\x05\x00\x01\x00\x00\x00\x00\x00\x00", 10)
                           : auth_ == Auth::Socks4a ? QByteArray("\x00\x5b\x00\x00\x00\x00\x00\x00", 8)
                                                    : QByteArray("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  connect(upstream, &QTcpSocket::errorOccurred, client, [client, upstream, failed](QAbstractSocket::SocketError e) {
    // An ordinary close is left to the disconnected handler, which passes on the last bytes.
    if (e == QAbstractSocket::RemoteHostClosedError) return;
    if (upstream->state() != QAbstractSocket::ConnectedState) client->write(failed);
    client->disconnectFromHost();
  });
  upstream->connectToHost(QString::fromLatin1(host), port);
}

FakePacHost::FakePacHost(bool answers, QObject* parent)
    : QObject(parent), server_(new QTcpServer(this)), answers_(answers) {}

bool FakePacHost::start() {
  connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
    while (QTcpSocket* client = server_->nextPendingConnection()) {
      connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QTcpSocket::readyRead, this, [this, client] {
        if (!client->readAll().contains("\r\n\r\n")) return;
        // Held requests count as well, so a test can wait for one to arrive before calling
        // release().
        ++requests;
        if (answers_) answer(client);
        else held_ << client;
      });
    }
  });
  return server_->listen(QHostAddress::LocalHost);
}

QString FakePacHost::setting() const { return shown() + QStringLiteral("/wpad.dat"); }

QString FakePacHost::shown() const { return QStringLiteral("pac+http://127.0.0.1:%1").arg(server_->serverPort()); }

void FakePacHost::release() {
  // Set before the held ones are answered, so later requests no longer queue. The list is emptied
  // as it is taken, and a client that was deleted meanwhile is a null QPointer and skipped.
  answers_ = true;
  for (const QPointer<QTcpSocket>& client : std::exchange(held_, {}))
    if (client) answer(client);
}

void FakePacHost::answer(QTcpSocket* client) {
  const QByteArray script = "function FindProxyForURL(url, host) { return \"DIRECT\"; }\n";
  client->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: " +
                QByteArray::number(script.size()) + "\r\nConnection: close\r\n\r\n" + script);
  client->disconnectFromHost();
}

namespace {
const char* const kVariabili[] = {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy",
                                  "ALL_PROXY",   "no_proxy",    "NO_PROXY"};
}  // namespace

ProxyEnvironment::ProxyEnvironment(const QString& httpsProxy, const QString& noProxy) {
  for (const char* nome : kVariabili) {
    // The flag is kept because qgetenv() gives an empty value both for an unset variable and for
    // an empty one.
    before_.append({nome, qEnvironmentVariableIsSet(nome), qgetenv(nome)});
    qunsetenv(nome);
  }
  if (!httpsProxy.isEmpty()) qputenv("https_proxy", httpsProxy.toUtf8());
  if (!noProxy.isEmpty()) qputenv("no_proxy", noProxy.toUtf8());
}

// Guards that overlap must end in reverse order, or an older one's values are overwritten by a
// newer one's.
ProxyEnvironment::~ProxyEnvironment() {
  for (const Variable& v : before_) {
    if (v.set) qputenv(v.name, v.value);
    else qunsetenv(v.name);
  }
}

}  // namespace test
