#pragma once
// A real HTTPS server on 127.0.0.1 that plays the region's server for tests and for the demo. It
// answers the program's exchanges with the reply formats the program reads, checks the Basic
// account where the program sends one, records every request, and can refuse, fail, answer an HTML
// page, drop the connection, stall or send any raw reply (cut short, chunked, any status), per
// service. The certificate is made with the openssl command the first time a server starts; trust
// it by writing CA_ROOT.DER into the program folder.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSslConfiguration;
class QSslServer;
class QSslSocket;

namespace test {

class HeldLock;

class FakeRegionServer : public QObject {
  Q_OBJECT
 public:
  // Paths of the services (the settings' CONNESSIONE keys point at them).
  static const char* const kVersione;
  static const char* const kNumeroDomanda;
  static const char* const kAssistenza;
  static const char* const kAziende;
  static const char* const kAnagrafica;
  static const char* const kTabelle;
  static const char* const kUpload;
  // The support request's upload page, opened in the user's browser with its parameters.
  static const char* const kPaginaAssistenza;
  // Accounts the server requires, as the program puts them in the address.
  static const char* const kAccount;        // NREG, ASSISTENZA, AZIENDE
  static const char* const kAccountUpload;  // UPLOAD

  enum class Mode {
    Normal,   // the service's own reply
    Refuse,   // a reply holding "ERRORE"
    Html,     // an HTML error page as the service's answer (status 200)
    Drop,     // the connection is closed without a reply
    Stall,    // the request is read and never answered
    Custom,   // status 200 with the bytes given to setMode
    Trickle,  // status 200, then one byte every 50 ms of a chunked body that never ends
    Raw,      // the bytes given to setMode as they stand (status line, headers, body), then closed
    Broken,   // the same bytes, then an encrypted record that does not decrypt; the connection stays open
    Reset,    // the same bytes, then the connection reset (closed without lingering)
    Open,     // the same bytes, the connection left open
    Drip,     // the bytes given to setMode, one every kDripMs from the first, then closed
    Trailers, // status 200, chunked, the bytes given as its body, then trailers that do not end
              // (lines as the connection takes them, up to kMostTrailers), the connection left open
  };
  static constexpr int kDripMs = 50;
  // Where the trailers of Mode::Trailers stop: far past any limit of the transfer.
  static constexpr qint64 kMostTrailers = qint64(256) << 20;
  // The bytes of trailers Mode::Trailers has handed to the connection.
  qint64 trailersSent = 0;

  struct Received {
    QString path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    QString account;                        // decoded Basic account, "" when none
  };

  explicit FakeRegionServer(QObject* parent = nullptr);
  ~FakeRegionServer() override;

  // Listens on 127.0.0.1 (port 0: any free port). False, with error(), when it cannot.
  bool start(quint16 port = 0);
  quint16 port() const;
  QString error() const { return error_; }
  // "https://127.0.0.1:<port><path>", with "account@" after the "//" when given.
  QString url(const QString& path, const QString& account = QString()) const;
  // The keys of the settings section CONNESSIONE that point an installation at this server, with
  // their addresses (the accounts PWD and PWDUPLOAD go in scrambled by the installation's key).
  QList<QPair<QString, QString>> addresses() const;
  // The server's certificate, DER; written as CA_ROOT.DER into a folder to trust it.
  QByteArray certificateDer() const;
  bool writeTrust(const QString& folder, const QString& fileName = QStringLiteral("CA_ROOT.DER")) const;

  void setMode(const QString& path, Mode mode, const QByteArray& custom = QByteArray());
  void resetModes() { modes_.clear(); }

  // Service data.
  QByteArray versionReply = "1.0.0#1.0.0#X#";
  int nextNumber = 101;
  // When set, the next application number is kept in this file, so that a server started again on
  // it hands out no number twice. Only a missing file starts at nextNumber: a file that does not
  // read as a whole number, a count past the last application number and a count that cannot be
  // written are refused with status 500, the file left as it was. start() locks the file for the
  // server's life, so that a second server on it does not start; where the lock cannot be made
  // (a read-only folder, a full disk) the server does not start either, and says so.
  QString numberFile;
  // Application numbers are 16-bit in the program.
  static constexpr int kLastNumber = 32767;
  QByteArray tablesPackage;
  QByteArray registerPackage;
  QByteArray companyPackage;
  // When set, the register and company downloads are answered from the request's body in place of
  // the two packages above (the demo server hands out only what was asked).
  std::function<QByteArray(const QByteArray& body)> registerReply;
  std::function<QByteArray(const QByteArray& body)> companyReply;
  QByteArray supportReply = "Richiesta di assistenza registrata";
  // When set, each upload the server confirms is kept there under the file name that opens its
  // body (the lines that follow, as received); a name that is not a plain file name is refused.
  QString uploadFolder;

  QList<Received> received;

  // The bytes of a text package carrying the given files (name, lines), CR LF lines.
  static QByteArray package(const QList<QPair<QString, QStringList>>& files);
  // Whole replies for Mode::Raw: status line, headers and body, the body's length announced. Cut
  // the end off to make a reply shorter than it announces.
  static QByteArray reply(int status, const QByteArray& reason, const QByteArray& body,
                          const QByteArray& extraHeaders = QByteArray());
  // A status 200 reply in chunked transfer encoding, without its closing chunk unless `ended`.
  static QByteArray chunked(const QByteArray& body, bool ended);
  // The bytes compressed as a gzip stream (the gzip command's).
  static QByteArray gzip(const QByteArray& bytes);
  // The opening of a gzip stream that decodes to exactly the bytes given and stops there, without
  // its last block and its check: a stream cut short at a byte a decoder can reach.
  static QByteArray gzipOpen(const QByteArray& bytes);
  // The server's key and certificate, for another server of the tests that speaks TLS as it does.
  static QSslConfiguration tlsConfiguration();

 private:
  struct Pending {
    QByteArray buffer;
  };
  void onConnection();
  // Keeps an upload in uploadFolder; false when its name is not a plain file name or it cannot be
  // written.
  bool keepUpload(const QByteArray& body) const;
  // The next application number, taken: 0, with the reason on stderr, when numberFile cannot be
  // read or cannot keep the one after it, or no number is left.
  int takeNumber();
  bool lockNumberFile();
  void onReadable(QSslSocket* socket);
  void answer(QSslSocket* socket, const Received& request);
  void send(QSslSocket* socket, int status, const QByteArray& reason, const QByteArray& body,
            const QByteArray& extraHeaders = QByteArray());

  QSslServer* server_;
  QHash<QSslSocket*, Pending> pending_;
  QMap<QString, QPair<Mode, QByteArray>> modes_;
  QString error_;
  std::unique_ptr<HeldLock> numberLock_;
};

}  // namespace test
