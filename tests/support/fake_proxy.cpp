#include "support/fake_proxy.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace test {

FakeProxy::FakeProxy(Auth auth, const QByteArray& account, QObject* parent)
    : QObject(parent), server_(new QTcpServer(this)), auth_(auth), account_(account) {
  connect(server_, &QTcpServer::newConnection, this, &FakeProxy::onConnection);
}

bool FakeProxy::start() { return server_->listen(QHostAddress::LocalHost); }

quint16 FakeProxy::port() const { return server_->serverPort(); }

QString FakeProxy::url(const QString& user, const QString& password) const {
  QUrl u;
  u.setScheme(QStringLiteral("http"));
  u.setHost(QStringLiteral("127.0.0.1"));
  u.setPort(port());
  u.setUserName(user);
  u.setPassword(password);
  return u.toString(QUrl::FullyEncoded);
}

void FakeProxy::onConnection() {
  while (QTcpSocket* client = server_->nextPendingConnection()) {
    connect(client, &QTcpSocket::disconnected, this, [this, client] {
      heads_.remove(client);
      client->deleteLater();
    });
    connect(client, &QTcpSocket::readyRead, this, [this, client] { onReadable(client); });
  }
}

void FakeProxy::onReadable(QTcpSocket* client) {
  // Requests one after the other on one connection, until a tunnel takes it.
  QByteArray& buffer = heads_[client];
  buffer += client->readAll();
  for (qsizetype end; (end = buffer.indexOf("\r\n\r\n")) >= 0;) {
    const QByteArrayList lines = buffer.left(end).split('\n');
    const QByteArray ahead = buffer.mid(end + 4);
    buffer.clear();
    const QByteArrayList request = lines.value(0).trimmed().split(' ');
    QByteArray authorization;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      if (line.toLower().startsWith("proxy-authorization:")) authorization = line.mid(line.indexOf(':') + 1).trimmed();
      else otherHeaders << line;
    }
    if (request.value(0) != "CONNECT") {
      client->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      client->disconnectFromHost();
      return;
    }
    ++connects;
    authorizations << authorization;
    const bool allowed = auth_ == Auth::None || (auth_ == Auth::Basic && authorization == "Basic " + account_.toBase64());
    if (allowed) {
      heads_.remove(client);
      tunnel(client, request.value(1), ahead);
      return;
    }
    client->write("HTTP/1.1 407 Proxy Authentication Required\r\n" +
                  QByteArray(auth_ == Auth::NtlmOnly ? "Proxy-Authenticate: NTLM\r\n"
                                                     : "Proxy-Authenticate: Basic realm=\"Ditta\"\r\n") +
                  "Content-Length: 0\r\n\r\n");
    buffer = ahead;
  }
}

void FakeProxy::tunnel(QTcpSocket* client, const QByteArray& target, const QByteArray& ahead) {
  disconnect(client, &QTcpSocket::readyRead, this, nullptr);
  auto* upstream = new QTcpSocket(client);
  const qsizetype colon = target.lastIndexOf(':');
  connect(upstream, &QTcpSocket::connected, client, [client, upstream, ahead] {
    client->write("HTTP/1.1 200 Connection established\r\n\r\n");
    if (!ahead.isEmpty()) upstream->write(ahead);
    upstream->write(client->readAll());
  });
  connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
    if (upstream->state() == QAbstractSocket::ConnectedState) upstream->write(client->readAll());
  });
  connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
  // Either end's close closes the other, once what came is passed on.
  connect(upstream, &QTcpSocket::disconnected, client, [client, upstream] {
    client->write(upstream->readAll());
    client->disconnectFromHost();
  });
  connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
  connect(upstream, &QTcpSocket::errorOccurred, client, [client, upstream](QAbstractSocket::SocketError e) {
    if (e == QAbstractSocket::RemoteHostClosedError) return;
    if (upstream->state() != QAbstractSocket::ConnectedState)
      client->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    client->disconnectFromHost();
  });
  upstream->connectToHost(QString::fromLatin1(target.left(colon)), quint16(target.mid(colon + 1).toUInt()));
}

namespace {
const char* const kVariabili[] = {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy",
                                  "ALL_PROXY",   "no_proxy",    "NO_PROXY"};
}  // namespace

ProxyEnvironment::ProxyEnvironment(const QString& httpsProxy, const QString& noProxy) {
  for (const char* nome : kVariabili) {
    before_.append({nome, qEnvironmentVariableIsSet(nome), qgetenv(nome)});
    qunsetenv(nome);
  }
  if (!httpsProxy.isEmpty()) qputenv("https_proxy", httpsProxy.toUtf8());
  if (!noProxy.isEmpty()) qputenv("no_proxy", noProxy.toUtf8());
}

ProxyEnvironment::~ProxyEnvironment() {
  for (const Variable& v : before_) {
    if (v.set) qputenv(v.name, v.value);
    else qunsetenv(v.name);
  }
}

}  // namespace test
