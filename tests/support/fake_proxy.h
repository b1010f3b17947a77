#pragma once
// A company's proxy on 127.0.0.1 for the tests: it answers CONNECT requests, opening the tunnel to
// the address asked for once it has the account it wants (Basic), or refusing every request with
// 407, offering NTLM only. It counts the CONNECT requests and keeps their proxy authorisations.
// ProxyEnvironment points the system's proxy setting of this process at it.
#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace test {

class FakeProxy : public QObject {
  Q_OBJECT
 public:
  enum class Auth {
    None,      // every tunnel opened
    Basic,     // a tunnel for the Basic account `account` only, 407 otherwise
    NtlmOnly,  // 407 to every request, offering NTLM
  };

  explicit FakeProxy(Auth auth = Auth::None, const QByteArray& account = QByteArray(), QObject* parent = nullptr);
  bool start();
  quint16 port() const;
  // "http://[account@]127.0.0.1:<port>": the account as it goes in the environment, encoded.
  QString url(const QString& user = QString(), const QString& password = QString()) const;

  int connects = 0;
  // The Proxy-Authorization of each CONNECT, "" where none came, and every other header line the
  // CONNECT requests carried.
  QByteArrayList authorizations;
  QByteArrayList otherHeaders;

 private:
  void onConnection();
  void onReadable(QTcpSocket* client);
  void tunnel(QTcpSocket* client, const QByteArray& target, const QByteArray& ahead);

  QTcpServer* server_;
  QHash<QTcpSocket*, QByteArray> heads_;  // what came of each connection's next request
  Auth auth_;
  QByteArray account_;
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
