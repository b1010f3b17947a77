#pragma once
// A company's proxy on 127.0.0.1 for the tests: an HTTP proxy answering CONNECT requests, opening
// the tunnel to the address asked for once it has the account it wants (Basic), or refusing every
// request with 407, offering NTLM or Negotiate only, or answering every CONNECT with the bytes a test
// gives (silence, a refusal that never ends, a status that does not read); or a SOCKS5 proxy, with
// the account it wants or none. It counts the tunnels asked for and keeps the accounts given and the
// hosts named.
// FakePacHost serves the PAC script a setting names, or holds it back; ProxyEnvironment points the
// system's proxy setting of this process at either.
#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace test {

class FakeProxy : public QObject {
  Q_OBJECT
 public:
  enum class Auth {
    None,           // every tunnel opened
    Basic,          // a tunnel for the Basic account `account` only, 407 otherwise
    NtlmOnly,       // 407 to every request, offering NTLM
    NegotiateOnly,  // 407 to every request, offering Negotiate
    Socks5,         // SOCKS5: with the user name and password of `account` only, or with none when empty
    Socks4a,        // SOCKS4a or SOCKS4: with the user id `account` only (any when empty)
    Unauthorized,   // 401 to every CONNECT, as a proxy that answers a wrong account so
  };

  explicit FakeProxy(Auth auth = Auth::None, const QByteArray& account = QByteArray(), QObject* parent = nullptr);

  // What follows the bytes of answerConnect.
  enum class Then {
    Close,          // the connection closed
    Wait,           // nothing more, the connection left open
    Endless,        // bytes without end, as fast as the connection takes them
    EndlessChunks,  // chunks of a chunked body without end, as fast as the connection takes them
  };
  // Every CONNECT answered with these bytes (none: it is never answered), then `then`, in place of
  // the proxy's own answer.
  void answerConnect(const QByteArray& bytes, Then then);
  // The bytes the endless answers have handed to the connections.
  qint64 endlessSent = 0;
  // Listens on 127.0.0.1; with tls, an HTTP proxy reached over TLS with the fake region server's
  // certificate ("https://").
  bool start(bool tls = false);
  quint16 port() const;
  // "http://[account@]127.0.0.1:<port>" ("https://" over TLS, "socks5://", "socks4a://"): the
  // account as it goes in the environment, encoded.
  QString url(const QString& user = QString(), const QString& password = QString()) const;

  // The tunnels asked for (CONNECT requests, SOCKS5 connections).
  int connects = 0;
  // The Proxy-Authorization of each CONNECT, "" where none came, or the SOCKS5 "user:password"
  // given; every other header line the CONNECT requests carried; the host each tunnel was asked to.
  QByteArrayList authorizations;
  QByteArrayList otherHeaders;
  QByteArrayList hosts;

 private:
  void onConnection();
  void onReadable(QTcpSocket* client);
  // One step of a SOCKS5 connection, from what came of it.
  void onSocks(QTcpSocket* client, QByteArray& came);
  // A SOCKS4a request, once it came whole.
  void onSocks4a(QTcpSocket* client, QByteArray& came);
  // The tunnel to host:port, `opened` said to the client once it stands.
  void tunnel(QTcpSocket* client, const QByteArray& host, quint16 port, const QByteArray& ahead,
              const QByteArray& opened);

  // The scripted answer to a CONNECT.
  void answerScripted(QTcpSocket* client);

  QTcpServer* server_;
  bool scripted_ = false;
  QByteArray scriptedBytes_;
  Then then_ = Then::Wait;
  QHash<QTcpSocket*, QByteArray> heads_;  // what came of each connection's next request
  QHash<QTcpSocket*, int> steps_;         // where each SOCKS5 connection stands
  Auth auth_;
  QByteArray account_;
  bool tls_ = false;
};

// A host that serves a PAC script (the company's WPAD) on 127.0.0.1, or that takes every request
// and keeps it unanswered until release(). It counts the requests that came.
class FakePacHost : public QObject {
  Q_OBJECT
 public:
  explicit FakePacHost(bool answers, QObject* parent = nullptr);
  bool start();
  // "pac+http://127.0.0.1:<port>/wpad.dat", the setting that points the system's lookup at it.
  QString setting() const;
  // The setting as a failure names it, "pac+http://127.0.0.1:<port>".
  QString shown() const;
  // The requests held so far are answered, and every later one.
  void release();
  int requests = 0;

 private:
  void answer(QTcpSocket* client);
  QTcpServer* server_;
  bool answers_;
  QList<QPointer<QTcpSocket>> held_;
};

// The system's proxy setting of this process, for the life of the object: https_proxy as given
// ("" for none) and no exceptions (no_proxy); the variables as they were afterwards.
class ProxyEnvironment {
 public:
  explicit ProxyEnvironment(const QString& httpsProxy, const QString& noProxy = QString());
  ~ProxyEnvironment();
  ProxyEnvironment(const ProxyEnvironment&) = delete;
  ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

 private:
  struct Variable {
    const char* name;
    bool set;
    QByteArray value;
  };
  QList<Variable> before_;
};

}  // namespace test
