/*
 * Plays the regional server over HTTPS on the loopback address. onReadable() gathers a
 * connection's bytes until head and body are whole and records the request; answer() then replies
 * as the path's mode says or, in Normal mode, by path and account. Packages, reply functions and
 * the upload folder are read when a request comes, so a test may change them while the server
 * runs, but numberFile must be set before start(), which takes its lock. Long replies are written
 * in pieces as the socket drains, so the event loop has to turn.
 */
#include "support/fake_region_server.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <sys/socket.h>
#include <zlib.h>
#include <unistd.h>

#include "platform/text/safe_file.h"
#include "support/held_lock.h"

namespace test {

// Compared with the request's target as it came, query included; only the support page is matched
// by its beginning, up to the '?'.
const char* const FakeRegionServer::kVersione = "/servizi/versione";
const char* const FakeRegionServer::kNumeroDomanda = "/servizi/nreg";
const char* const FakeRegionServer::kAssistenza = "/servizi/assistenza";
const char* const FakeRegionServer::kAziende = "/servizi/aziende";
const char* const FakeRegionServer::kAnagrafica = "/servizi/aggiornadb";
const char* const FakeRegionServer::kTabelle = "/servizi/aggiornatabelle";
const char* const FakeRegionServer::kUpload = "/cgi-bin/tavra/upload/allegati_tavra_upload";
const char* const FakeRegionServer::kPaginaAssistenza = "/cgi-bin/tavra/upload/form_allegato_bin_upload.cgi";
// Both accounts have the "user:password" form of decoded Basic credentials, so answer() compares
// them whole.
const char* const FakeRegionServer::kAccount = "operatore:Segreto1";
const char* const FakeRegionServer::kAccountUpload = "caricatore:Segreto2";

namespace {

// A non-empty error means that the other two members are not usable; start() reports it.
struct Identity {
  QSslCertificate certificate;
  QSslKey key;
  QString error;
};

// One key and certificate per process, made with the openssl command.
const Identity& identity() {
  // A local static: made at the first use and shared by the servers of the process, FakeProxy's
  // TLS listener among them.
  static const Identity id = [] {
    Identity out;
    QTemporaryDir dir;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The key has no passphrase, as QSslKey is given none below, and its kind must agree with
    // QSsl::Ec there. The address is in subjectAltName because clients check the host they called
    // against it.
    p.start(QStringLiteral("openssl"),
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem"), "-days", "30",
             "-subj", "/CN=127.0.0.1/O=Server regionale di prova", "-addext",
             "subjectAltName=IP:127.0.0.1"});
    // A missing openssl command ends here as well. With the channels merged, the error carries
    // what the command wrote on its standard error.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      out.error = QStringLiteral("openssl: ") + QString::fromLocal8Bit(p.readAll());
      return out;
    }
    QFile c(dir.filePath("cert.pem")), k(dir.filePath("key.pem"));
    c.open(QIODevice::ReadOnly);
    k.open(QIODevice::ReadOnly);
    // Both are read into memory before the temporary folder goes with the end of this function. A
    // file that did not open leaves a null object, caught just below.
    out.certificate = QSslCertificate(c.readAll(), QSsl::Pem);
    out.key = QSslKey(k.readAll(), QSsl::Ec, QSsl::Pem);
    if (out.certificate.isNull() || out.key.isNull()) out.error = QStringLiteral("certificate not readable");
    return out;
  }();
  return id;
}

// A file without lines still goes out as its name and its EOF line: this package names six files,
// two of them with a row.
QByteArray defaultRegister() {
  return FakeRegionServer::package({
      {"oper.tx1", {"#A#,#123#,#ENTE DI PROVA#,##,#01234567890#"}},
      {"compo.tx1", {"#A#,#123#,#1#,#SL#,#SEDE LEGALE#"}},
      {"sediocc.tx1", {}},
      {"sediutil.tx1", {}},
      {"corsipre.tx1", {}},
      {"percmod.tx1", {}},
  });
}

QByteArray defaultTables() {
  return FakeRegionServer::package({{"Province.txt", {"#I#", "#001#,#TORINO#,#TO#"}},
                                    {"installa.tab", {"#Installazione#"}}});
}

QByteArray defaultCompanies() {
  return FakeRegionServer::package({{"Operatori.txt", {"#AGGIORNAMENTO#", "#A#,#123#,#ENTE DI PROVA#,#ENT#,#01234567890#,#01234567890#,#1#"}}});
}

}  // namespace

// One file "a.txt" with the line "x" becomes "a.txt", "x" and "EOF", each ended by CR LF. The text
// goes out as Latin-1, so a character outside it is lost.
QByteArray FakeRegionServer::package(const QList<QPair<QString, QStringList>>& files) {
  QByteArray out;
  for (const auto& f : files) {
    out += f.first.toLatin1() + "\r\n";
    for (const QString& line : f.second) out += line.toLatin1() + "\r\n";
    out += "EOF\r\n";
  }
  return out;
}

FakeRegionServer::FakeRegionServer(QObject* parent) : QObject(parent), server_(new QSslServer(this)) {
  tablesPackage = defaultTables();
  registerPackage = defaultRegister();
  companyPackage = defaultCompanies();
  connect(server_, &QSslServer::pendingConnectionAvailable, this, &FakeRegionServer::onConnection);
}

FakeRegionServer::~FakeRegionServer() {
  // keys() is a copy, which the loop needs: abort() emits disconnected, and that handler removes
  // the socket from pending_.
  for (QSslSocket* s : pending_.keys()) s->abort();
}

// The lock comes first, so a second server on the same number file is turned away before it
// listens. Each failure leaves its reason in error_.
bool FakeRegionServer::start(quint16 port) {
  if (!lockNumberFile()) return false;
  const Identity& id = identity();
  if (!id.error.isEmpty()) {
    error_ = id.error;
    return false;
  }
  server_->setSslConfiguration(tlsConfiguration());
  if (!server_->listen(QHostAddress::LocalHost, port)) {
    error_ = server_->errorString();
    return false;
  }
  return true;
}

quint16 FakeRegionServer::port() const { return server_->serverPort(); }

// The account is inserted as given, without encoding: characters that have a meaning in a URL must
// come already encoded.
QString FakeRegionServer::url(const QString& path, const QString& account) const {
  return QStringLiteral("https://") + (account.isEmpty() ? QString() : account + '@') +
         QStringLiteral("127.0.0.1:") + QString::number(port()) + path;
}

// To be called after start(), since the entries carry the port in use. The last is a bare host and
// port, without scheme or path.
QList<QPair<QString, QString>> FakeRegionServer::addresses() const {
  return {{QStringLiteral("VERSIONE"), url(kVersione)},         {QStringLiteral("NREG"), url(kNumeroDomanda)},
          {QStringLiteral("ASSISTENZA"), url(kAssistenza)},     {QStringLiteral("AZIENDE"), url(kAziende)},
          {QStringLiteral("AGGIORNADB"), url(kAnagrafica)},     {QStringLiteral("AGGIORNATABELLE"), url(kTabelle)},
          {QStringLiteral("UPLOAD"), url(kUpload)},             {QStringLiteral("CERTIFICATO"), url("/certificato")},
          // The support request's page too: never a host outside.
          {QStringLiteral("HOSTASSISTENZA"), QStringLiteral("127.0.0.1:") + QString::number(port())}};
}

QSslConfiguration FakeRegionServer::tlsConfiguration() {
  QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
  conf.setLocalCertificate(identity().certificate);
  conf.setPrivateKey(identity().key);
  // The server asks its clients for no certificate; it does not affect how a client checks this
  // one.
  conf.setPeerVerifyMode(QSslSocket::VerifyNone);
  return conf;
}

QByteArray FakeRegionServer::certificateDer() const { return identity().certificate.toDer(); }

// Written in binary DER form, not PEM. An empty certificate writes no bytes and so counts as a
// failure.
bool FakeRegionServer::writeTrust(const QString& folder, const QString& fileName) const {
  QFile f(QDir(folder).filePath(fileName));
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(certificateDer()) > 0;
}

// Holds for later requests to that exact path until set again. The modes that do not send bytes of
// the test's own ignore custom.
void FakeRegionServer::setMode(const QString& path, Mode mode, const QByteArray& custom) {
  modes_[path] = {mode, custom};
}

void FakeRegionServer::onConnection() {
  while (server_->hasPendingConnections()) {
    auto* socket = qobject_cast<QSslSocket*>(server_->nextPendingConnection());
    if (!socket) continue;
    // Must come before any read, since onReadable() ignores a socket that is not in pending_.
    pending_.insert(socket, {});
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
      pending_.remove(socket);
      socket->deleteLater();
    });
    // Bytes that came before the handler was connected have had their signal already, and the
    // request could wait for another that never comes.
    if (socket->bytesAvailable()) onReadable(socket);
  }
}

void FakeRegionServer::onReadable(QSslSocket* socket) {
  // Without this, the lookup below would create a new entry for a socket already removed.
  if (!pending_.contains(socket)) return;
  QByteArray& buf = pending_[socket].buffer;
  buf += socket->readAll();
  const qsizetype headEnd = buf.indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  const QList<QByteArray> lines = buf.left(headEnd).split('\n');
  Received req;
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  // "POST /servizi/versione HTTP/1.1" splits in three and the second part is the path. The method
  // is not looked at.
  req.path = QString::fromLatin1(first.value(1));
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) req.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
  }
  const qsizetype length = req.headers.value("content-length", "0").toLongLong();
  // The 4 is the blank line's CR LF CR LF: with the head ending at 100 and 46 bytes announced, the
  // request is whole at 150. Without a content-length the body is taken as empty.
  if (buf.size() - headEnd - 4 < length) return;
  req.body = buf.mid(headEnd + 4, length);
  // Done before answer(), which may abort the socket: its disconnected handler then removes the
  // entry that buf refers to.
  buf.clear();
  const QByteArray auth = req.headers.value("authorization");
  if (auth.startsWith("Basic ")) req.account = QString::fromLatin1(QByteArray::fromBase64(auth.mid(6)));
  // Recorded before the reply, so a test sees requests that are stalled, dropped or refused too.
  received.append(req);
  answer(socket, req);
}

// A mode set for the path wins over everything else, the account check included; a path without
// one is Normal.
void FakeRegionServer::answer(QSslSocket* socket, const Received& req) {
  const auto mode = modes_.value(req.path, {Mode::Normal, QByteArray()});
  switch (mode.first) {
    case Mode::Stall: return;
    case Mode::Drop: socket->abort(); return;
    // An error page under status 200: only the body tells the client that the request failed.
    case Mode::Html:
      send(socket, 200, "OK",
           "<HTML><HEAD><TITLE>Errore interno</TITLE></HEAD><BODY><H1>Internal Server Error</H1></BODY></HTML>");
      return;
    case Mode::Refuse: send(socket, 200, "OK", "ERRORE: Errore nella richiesta, operatore non autorizzato"); return;
    case Mode::Custom: send(socket, 200, "OK", mode.second); return;
    // The bytes go out as they are, status line and headers included, whereas Custom wraps them in
    // a complete reply.
    case Mode::Raw:
      socket->write(mode.second);
      socket->disconnectFromHost();
      return;
    case Mode::Open: socket->write(mode.second); return;
    case Mode::Reset: {
      socket->write(mode.second);
      // abort() discards what is still queued, so the bytes are pushed out first.
      socket->flush();
      // Lingering on with a time of zero makes the close send a reset in place of an orderly end.
      const linger subito{1, 0};
      if (::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &subito, sizeof subito) != 0)
        qWarning() << "FakeRegionServer: the connection cannot be reset";
      socket->abort();
      return;
    }
    case Mode::Broken: {
      socket->write(mode.second);
      // The good records have to leave first: the write below goes round QSslSocket, straight to
      // the descriptor, and would overtake them.
      socket->flush();
      // Past the encryption: application data of 32 bytes that no key made.
      const QByteArray guasto = QByteArray("\x17\x03\x03\x00\x20", 5) + QByteArray(32, '\x5a');
      if (::write(int(socket->socketDescriptor()), guasto.constData(), size_t(guasto.size())) != guasto.size())
        qWarning() << "FakeRegionServer: the damaged record was not sent";
      return;
    }
    case Mode::Trickle: {
      // Chunked, announcing no length: only the time can end it.
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n");
      // A child of the socket, so the trickle stops when the connection goes. One byte of body
      // every 50 ms is 20 a second.
      auto* timer = new QTimer(socket);
      connect(timer, &QTimer::timeout, socket, [socket] { socket->write("1\r\nx\r\n"); });
      timer->start(50);
      return;
    }
    case Mode::Drip: {
      auto* timer = new QTimer(socket);
      // Shared because the count must outlive this call and change from one tick to the next.
      auto sent = std::make_shared<qsizetype>(0);
      const QByteArray bytes = mode.second;
      connect(timer, &QTimer::timeout, socket, [socket, timer, sent, bytes] {
        // The close takes a tick of its own: three bytes end the connection at the fourth.
        if (*sent == bytes.size()) {
          timer->stop();
          socket->disconnectFromHost();
          return;
        }
        socket->write(bytes.mid((*sent)++, 1));
      });
      timer->start(kDripMs);
      return;
    }
    case Mode::Trailers: {
      // The size is in hexadecimal, 26 bytes being "1a". The zero chunk is not followed by its
      // blank line, so the client reads what comes next as trailer lines.
      const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n" +
                              QByteArray::number(mode.second.size(), 16) + "\r\n" + mode.second + "\r\n0\r\n";
      socket->write(head);
      // A line at a time as the connection takes them, never more than a few waiting, in the
      // system's buffers too: what was sent stays near what the reader took, as the memory of
      // this process, which a test measures, holds the server's side as well.
      const int paced = 16 * 1024;
      if (::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_SNDBUF, &paced, sizeof paced) != 0)
        qWarning() << "FakeRegionServer: the trailers cannot be paced";
      const auto avanti = [this, socket] {
        static const QByteArray riga = "X-Coda: " + QByteArray(1000, 'c') + "\r\n";
        // A line is 8 + 1000 + 2 = 1010 bytes, and the total can pass kMostTrailers by less than
        // one. Plain and encrypted bytes are both counted, as a written line waits in either form.
        // No blank line follows the last, so the reply stays unfinished.
        while (trailersSent < kMostTrailers && socket->bytesToWrite() + socket->encryptedBytesToWrite() < 64 * 1024) {
          socket->write(riga);
          trailersSent += riga.size();
        }
      };
      // Starts again at each such request, so the count is that of the latest.
      trailersSent = 0;
      connect(socket, &QSslSocket::encryptedBytesWritten, socket, avanti);
      avanti();
      return;
    }
    case Mode::Normal: break;
  }
  // Paths not named here are served without an account. The 401 carries the Basic challenge, which
  // a client may wait for before it sends its credentials.
  QString needed;
  if (req.path == kNumeroDomanda || req.path == kAssistenza || req.path == kAziende) needed = kAccount;
  if (req.path == kUpload) needed = kAccountUpload;
  if (!needed.isEmpty() && req.account != needed) {
    send(socket, 401, "Authorization Required",
         "<html><head><title>401 Authorization Required</title></head><body>ERRORE di autorizzazione</body></html>",
         "WWW-Authenticate: Basic realm=\"Regione\"\r\n");
    return;
  }
  if (req.path == kVersione) send(socket, 200, "OK", versionReply);
  else if (req.path == kNumeroDomanda) {
    // Zero is takeNumber()'s refusal, never a number given. A good number travels between two
    // spaces, so the client has to trim it.
    if (const int numero = takeNumber()) send(socket, 200, "OK", " " + QByteArray::number(numero) + " ");
    else send(socket, 500, "Internal Server Error", "<html><body>Numero non disponibile</body></html>");
  }
  else if (req.path == kUpload) {
    // A refused upload is a 200 as well, told apart by its text.
    if (keepUpload(req.body)) send(socket, 200, "OK", "Trasmissione completata con successo");
    else send(socket, 200, "OK", "ERRORE: allegato non valido");
  }
  else if (req.path == kTabelle) send(socket, 200, "OK", tablesPackage);
  else if (req.path == kAnagrafica) send(socket, 200, "OK", registerReply ? registerReply(req.body) : registerPackage);
  else if (req.path == kAziende) send(socket, 200, "OK", companyReply ? companyReply(req.body) : companyPackage);
  else if (req.path == kAssistenza) send(socket, 200, "OK", supportReply);
  else if (req.path.startsWith(QLatin1String(kPaginaAssistenza) + '?'))
    send(socket, 200, "OK",
         "<html><head><title>Richiesta Assistenza</title></head><body><h1>Richiesta di assistenza</h1>"
         "<p>Server regionale di prova: la richiesta non viene inoltrata.</p></body></html>");
  else send(socket, 404, "Not Found", "<html><body>404 Not Found</body></html>");
}

// Without a number file there is nothing to share and no lock is needed; one already held is kept,
// so a repeated start() does not compete with itself.
bool FakeRegionServer::lockNumberFile() {
  if (numberFile.isEmpty() || numberLock_) return true;
  auto lock = std::make_unique<HeldLock>(numberFile + QStringLiteral(".lock"));
  switch (lock->tryLock()) {
    // Moved into the member, so the lock lasts beyond this call; in the other outcomes the object
    // ends here and error_ says why.
    case HeldLock::Outcome::Held: numberLock_ = std::move(lock); return true;
    case HeldLock::Outcome::HeldByOther:
      error_ = QStringLiteral("un altro server regionale di prova (processo %1) usa già questa cartella e il suo "
                              "contatore delle domande (%2): fermarlo prima di avviarne un altro.")
                   .arg(lock->holder())
                   .arg(QDir::toNativeSeparators(numberFile));
      break;
    case HeldLock::Outcome::Unreadable:
      error_ = QStringLiteral("il blocco %1 del contatore delle domande non si legge: toglierlo, se nessun server "
                              "regionale di prova usa questa cartella.")
                   .arg(QDir::toNativeSeparators(lock->path()));
      break;
    case HeldLock::Outcome::CannotWrite:
      error_ = QStringLiteral("la cartella %1 non si può scrivere (sola lettura o disco pieno): impossibile creare "
                              "il blocco del contatore delle domande (%2).")
                   .arg(QDir::toNativeSeparators(QFileInfo(numberFile).absolutePath()),
                        QDir::toNativeSeparators(lock->path()));
      break;
  }
  return false;
}

int FakeRegionServer::takeNumber() {
  // Without a file the count lives in memory and starts again with each server object.
  if (numberFile.isEmpty()) return nextNumber++;
  const auto rifiuta = [this](const QString& perche) {
    qWarning().noquote() << QStringLiteral("Numero di domanda non dato: %1 (%2)").arg(perche, numberFile);
    return 0;
  };
  // The file holds the next number to give, and the higher of it and nextNumber wins: with 5 here
  // and 12 in the file, 12 is given and 13 is written. A missing file leaves nextNumber as it is.
  int numero = nextNumber;
  if (QFileInfo::exists(numberFile)) {
    QFile file(numberFile);
    if (!file.open(QIODevice::ReadOnly)) return rifiuta(QStringLiteral("contatore illeggibile"));
    const QByteArray testo = file.readAll().trimmed();
    if (file.error() != QFileDevice::NoError) return rifiuta(QStringLiteral("contatore illeggibile"));
    // Digits alone, so a sign or a space within is refused; toInt() then clears the flag for a
    // value too large for an int. Zero is refused as well, being the failure value.
    bool intero = !testo.isEmpty() && std::all_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int letto = intero ? testo.toInt(&intero) : 0;
    if (!intero || letto < 1) return rifiuta(QStringLiteral("il contatore non contiene un numero intero"));
    numero = qMax(numero, letto);
  }
  // The last number is itself given; the file then holds one more, and the next request is refused
  // here.
  if (numero > kLastNumber)
    return rifiuta(QStringLiteral("numeri esauriti, l'ultimo è %1").arg(kLastNumber));
  // Written before the number is handed out, so that a restart does not give it twice. On failure
  // nextNumber stays as it was.
  if (!txt::replaceFile(numberFile, QByteArray::number(numero + 1) + '\n'))
    return rifiuta(QStringLiteral("impossibile scrivere il contatore"));
  nextNumber = numero + 1;
  return numero;
}

// The body is the file's name, a newline, then the contents: "a.zip", newline and "DATI" are 10
// bytes with the newline at 5, so 10 - 5 - 1 = 4 are stored. Without a folder any body is accepted
// unread.
bool FakeRegionServer::keepUpload(const QByteArray& body) const {
  if (uploadFolder.isEmpty()) return true;
  const qsizetype fine = body.indexOf('\n');
  const QString nome = QString::fromLatin1(body.left(fine));
  // Covers a missing newline (-1) and an empty name (0). The other tests keep the file directly
  // inside the folder and exclude "..".
  if (fine <= 0 || nome.contains('/') || nome.contains('\\') || nome.startsWith('.')) return false;
  QDir().mkpath(uploadFolder);
  QFile f(QDir(uploadFolder).filePath(nome));
  // The byte count is compared so that a short write is reported as a refusal. A second upload of
  // the same name replaces the first.
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(body.mid(fine + 1)) == body.size() - fine - 1;
}

// The content type follows from how the body begins. Each line in extraHeaders must bring its own
// CR LF, since the next header is joined straight on.
QByteArray FakeRegionServer::reply(int status, const QByteArray& reason, const QByteArray& body,
                                   const QByteArray& extraHeaders) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
  const bool pagina = body.left(5).toLower() == "<html";
  out += pagina ? "Content-Type: text/html; charset=windows-1252\r\n" : "Content-Type: text/plain; charset=windows-1252\r\n";
  out += extraHeaders;
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
  return out + body;
}

// Pieces of 64 bytes, sized in hexadecimal: a body of 150 gives 40, 40 and 16. With ended false
// the closing zero chunk is left out, so the client sees a body cut short.
QByteArray FakeRegionServer::chunked(const QByteArray& body, bool ended) {
  QByteArray out = "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=windows-1252\r\n"
                   "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  for (qsizetype i = 0; i < body.size(); i += 64) {
    const QByteArray part = body.mid(i, 64);
    out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
  }
  return ended ? out + "0\r\n\r\n" : out;
}

QByteArray FakeRegionServer::gzip(const QByteArray& bytes) {
  QProcess p;
  // -n leaves the name and time out of the header, so they do not vary the result.
  p.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
  p.write(bytes);
  p.closeWriteChannel();
  if (!p.waitForFinished(60000) || p.exitCode() != 0) qWarning() << "FakeRegionServer: gzip failed";
  return p.readAllStandardOutput();
}

// Gives a gzip stream that is valid as far as it goes but has no final block or checksum. An empty
// result means that zlib failed.
QByteArray FakeRegionServer::gzipOpen(const QByteArray& bytes) {
  z_stream z{};
  QByteArray out(int(compressBound(uLong(bytes.size()))) + 64, '\0');
  // Adding 16 to the window bits asks for a gzip wrapper in place of zlib's.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  z.avail_in = uInt(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  // Flushed to a byte's end: a decoder gives every byte so far, and waits for what never comes.
  const int r = deflate(&z, Z_SYNC_FLUSH);
  // Cut to what was produced, since the buffer was sized for the worst case.
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return r == Z_OK ? out : QByteArray();
}

void FakeRegionServer::send(QSslSocket* socket, int status, const QByteArray& reason, const QByteArray& body,
                            const QByteArray& extraHeaders) {
  // A piece at a time, as the connection takes them: the TLS socket handles one write of a large
  // reply slowly (it moves what is left of it again and again), which a measure of the program's
  // downloads would take for theirs.
  static constexpr qsizetype kPezzo = 256 * 1024;
  // Shared with the handler below, which goes on sending after this method has returned.
  const auto resto = std::make_shared<QByteArray>(reply(status, reason, body, extraHeaders));
  const auto scritti = std::make_shared<qsizetype>(0);
  const auto avanti = [socket, resto, scritti] {
    // The signal still comes while the last bytes drain; this keeps the close from being asked for
    // again.
    if (*scritti == resto->size()) return;
    // A new piece goes only while less than one waits, so a reply of 600 KiB leaves as 256, 256
    // and 88.
    while (*scritti < resto->size() && socket->bytesToWrite() + socket->encryptedBytesToWrite() < kPezzo) {
      const qsizetype n = std::min(kPezzo, resto->size() - *scritti);
      socket->write(resto->constData() + *scritti, n);
      *scritti += n;
    }
    // The close takes effect once the queued bytes are out, so the end of the reply is not lost.
    if (*scritti == resto->size()) socket->disconnectFromHost();
  };
  connect(socket, &QSslSocket::encryptedBytesWritten, socket, avanti);
  // The first piece is sent by hand: until something is written, no signal comes to start the
  // rest.
  avanti();
}

}  // namespace test
