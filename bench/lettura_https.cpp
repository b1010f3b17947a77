#include "lettura_https.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <algorithm>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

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
  // Bytes already buffered are taken before any wait, so what came in ahead of the close is not
  // lost. The wait gives up when the server closes the connection or after 60 seconds of silence.
  while (socket.bytesAvailable() > 0 || socket.waitForReadyRead(kAttesaMs)) {
    const qint64 n = socket.bytesAvailable();
    // At least doubles the room: with capacity 1000, size 900 and 300 bytes to come, it reserves
    // 2000 rather than 1200, which keeps the copying down before the length is known.
    if (risposta.capacity() - risposta.size() < n) risposta.reserve(std::max(2 * risposta.capacity(), risposta.size() + n));
    const qsizetype dove = risposta.size();
    risposta.resize(dove + n);
    // Cuts the buffer back to what was really read; a failed read, -1, counts as 0.
    risposta.resize(dove + qMax<qint64>(socket.read(risposta.data() + dove, n), 0));
    // The headers whole: the room for the body is made once.
    const qsizetype fine = misurata ? -1 : risposta.indexOf("\r\n\r\n");
    if (fine < 0) continue;
    misurata = true;
    const qsizetype lunghezza = risposta.indexOf("Content-Length: ");
    // A match past the blank line would belong to the body, not to the headers.
    if (lunghezza >= 0 && lunghezza < fine) {
      const qsizetype da = lunghezza + 16;
      // 16 is the length of "Content-Length: ", 4 that of the blank line's bytes: headers ending
      // at 120 and a length of 5000 reserve 5124.
      risposta.reserve(fine + 4 + risposta.mid(da, risposta.indexOf('\r', da) - da).toLongLong());
    }
  }
  return risposta;
}

double ComandoCurl(quint16 porta, const QByteArray& percorso, const QByteArray& account, const QByteArray& corpo,
                   const QString& caPem, const QString& uscita) {
  const QByteArray indirizzo = "https://127.0.0.1:" + QByteArray::number(porta) + percorso;
  // With --fail an HTTP error status makes curl exit with a code other than 0, which ends below as
  // -1.
  std::vector<QByteArray> parole = {"curl", "-sS", "--fail", "--http1.1", "--noproxy", "*", "--cacert",
                                    QFile::encodeName(caPem), "-o", QFile::encodeName(uscita), "-H",
                                    "Content-Type: application/x-www-form-urlencoded", "--data-binary", corpo};
  if (!account.isEmpty()) parole.insert(parole.end(), {"-u", account});
  parole.push_back(indirizzo);
  std::vector<char*> argv;
  for (QByteArray& p : parole) argv.push_back(p.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int stato = 0;
  rusage uso{};
  // wait4 reports the usage of this one child, so other children of the process do not enter the
  // figure.
  if (::wait4(pid, &stato, 0, &uso) != pid || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0) return -1;
  const auto secondi = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return secondi(uso.ru_utime) + secondi(uso.ru_stime);
}
