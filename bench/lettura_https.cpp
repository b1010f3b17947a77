#include "lettura_https.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <algorithm>

QByteArray LetturaHttps(quint16 porta, const QByteArray& percorso, const QByteArray& account,
                        const QByteArray& corpo, const QString& ca) {
  constexpr int kAttesaMs = 60000;
  QFile certificato(ca);
  if (!certificato.open(QIODevice::ReadOnly)) return {};
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  tls.addCaCertificates(QSslCertificate::fromData(certificato.readAll(), QSsl::Der));
  QSslSocket socket;
  socket.setSslConfiguration(tls);
  socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), porta);
  if (!socket.waitForEncrypted(kAttesaMs)) return {};
  QByteArray richiesta = "POST " + percorso + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(porta) + "\r\n";
  if (!account.isEmpty()) richiesta += "Authorization: Basic " + account.toBase64() + "\r\n";
  richiesta += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
               QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
  socket.write(richiesta);

  QByteArray risposta;
  bool misurata = false;
  while (socket.bytesAvailable() > 0 || socket.waitForReadyRead(kAttesaMs)) {
    const qint64 n = socket.bytesAvailable();
    if (risposta.capacity() - risposta.size() < n) risposta.reserve(std::max(2 * risposta.capacity(), risposta.size() + n));
    const qsizetype dove = risposta.size();
    risposta.resize(dove + n);
    risposta.resize(dove + qMax<qint64>(socket.read(risposta.data() + dove, n), 0));
    // The headers whole: the room for the body is made once.
    const qsizetype fine = misurata ? -1 : risposta.indexOf("\r\n\r\n");
    if (fine < 0) continue;
    misurata = true;
    const qsizetype lunghezza = risposta.indexOf("Content-Length: ");
    if (lunghezza >= 0 && lunghezza < fine) {
      const qsizetype da = lunghezza + 16;
      risposta.reserve(fine + 4 + risposta.mid(da, risposta.indexOf('\r', da) - da).toLongLong());
    }
  }
  return risposta;
}
