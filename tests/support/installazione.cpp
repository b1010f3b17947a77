/*
 * Builds a test's program folder piece by piece and keeps the program's globals in step with it.
 * The constructor sets the globals; the database and the fake server are made when db() or
 * server() is first called, and their pointers tell the other methods whether they exist. Server
 * addresses and overrides are kept in connessione_, so they can be written back after the settings
 * file is rebuilt. The last part forks a child that holds a second database connection, with one
 * pipe for its answer and one for its release.
 */
#include "support/installazione.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/recordset.h"
#include "platform/ini/profile.h"
#include "platform/text/cp1252.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/decodifica_xor.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "support/stato.h"

namespace test {

namespace {
const QString kImpostazioni = QStringLiteral("VESTRAMIL.INI");
}

void makeDatabase(const QString& path, const QString& script, const QString& key) {
  db::Connection::create(path, key);
  db::Connection c;
  c.open(path, key);
  c.executeScript(script);
  c.close();
}

Installazione::Installazione() { impostaGlobali(); }

// The folder call comes first because the paths below are built from gPathApp.
void Installazione::impostaGlobali() {
  ImpostaCartellaProgramma();
  gIni().setNomeFile(gPathApp + kImpostazioni);
  gPathDB = gPathApp + QStringLiteral("VESTRAMIL.mdb");
  gNomeFileDB = QStringLiteral("VESTRAMIL.mdb");
  gTipoInstallazione = QStringLiteral("Multiutenza");
  // A state reset also concerns the credentials, and server() sets them just once, when it starts;
  // ricomincia() and riavvia() depend on this line to give them back.
  if (server_) gCredenzialiServer = QString::fromLatin1(FakeRegionServer::kAccount) + QLatin1Char('@');
}

// The order matters: db_.reset() closes the fixture's connection before the file is removed, and
// the file must be gone because DatabaseVuoto throws when its target exists.
void Installazione::ricomincia() {
  AzzeraStato();
  db_.reset();
  QFile::remove(percorso(QStringLiteral("VESTRAMIL.mdb")));
  impostaGlobali();
}

void Installazione::riavvia() {
  AzzeraStato();
  impostaGlobali();
}

Installazione::~Installazione() {
  if (server_) {
    // The accounts never reach the user.
    for (const auto& call : ui->calls()) {
      EXPECT_FALSE(call.text.contains(QLatin1String("Segreto"))) << call.text.toStdString();
      EXPECT_FALSE(call.title.contains(QLatin1String("Segreto"))) << call.title.toStdString();
    }
  }
  // Windows, connection and hooks let go of the folder before it goes.
  AzzeraStato();
  db_.reset();
}

bool Installazione::esiste(const QString& nome) const { return QFileInfo::exists(percorso(nome)); }

// gPathDB is read when the object is made; changing it later does not move an existing FixtureDb.
FixtureDb& Installazione::db() {
  if (!db_) db_ = std::make_unique<FixtureDb>(gPathDB);
  return *db_;
}

// Calling db() first makes the database if the test has not done so yet. A later riga() opens the
// fixture's own connection again, beside CorsiDB.
void Installazione::apri() {
  db().chiudi();
  ApriConnessione();
}

// A row holding 1, Null and "A" becomes "1|<null>|A"; an empty text leaves nothing between the
// bars, so it differs from Null.
QStringList Installazione::righe(const QString& sql, const QVariantList& parametri) {
  db::Recordset rs(&CorsiDB);
  rs.open(sql, parametri);
  QStringList out;
  for (; !rs.eof(); rs.moveNext()) {
    QStringList campi;
    for (int i = 0; i < rs.fieldCount(); ++i)
      campi << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
    out << campi.join(QLatin1Char('|'));
  }
  return out;
}

qint64 Installazione::conta(const QString& tabella) {
  return CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabella)).toLongLong();
}

QVariant Installazione::valore(const QString& sql, const QVariantList& parametri) {
  return CorsiDB.scalar(sql, parametri);
}

void Installazione::impostazioni(const QStringList& righe) {
  home.write(kImpostazioni, txt::encode1252(righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  scriviConnessione();
}

// [CONNESSIONE] stays last so that the caller's lines fall inside it. impostazioni() then writes
// the keys of connessione_ into the same section.
void Installazione::impostazioniComplete(const QString& tipo, const QString& versione,
                                         const QStringList& connessione) {
  impostazioni(QStringList{QStringLiteral("[Installazione]"), QStringLiteral("Tipo=") + tipo,
                           QStringLiteral("Versione=") + versione, QStringLiteral("PROVIDER=SQLCipher"),
                           QStringLiteral("[BaseDati]"), QStringLiteral("Database=") + gPathDB,
                           QStringLiteral("NFileDB=") + gNomeFileDB, QStringLiteral("NumDoma=0"),
                           QStringLiteral("[Help]"), QStringLiteral("FILEHELP=VESTRAMIL.html"),
                           QStringLiteral("[CONNESSIONE]")} +
               connessione);
}

QString Installazione::leggi(const QString& sezione, const QString& chiave) {
  QString valore;
  return ini::readKey(percorso(kImpostazioni), sezione, chiave, valore) ? valore : QStringLiteral("<assente>");
}

void Installazione::creaAiuto() {
  home.write(QStringLiteral("VESTRAMIL.html"), "<html><body><a name=\"15000\"></a></body></html>");
}

ui::ScriptedInteraction::Calls Installazione::messaggi() {
  std::vector<ui::ScriptedInteraction::Call> m;
  for (const auto& c : ui->calls())
    if (c.kind == "message") m.push_back(c);
  return ui::ScriptedInteraction::Calls::own(std::move(m), ui->onUnexpected);
}

const QList<RispostaDiErrore>& RisposteDiErrore() {
  static const QList<RispostaDiErrore> risposte = {
      {503, "Service Unavailable", "<html><body>Servizio in manutenzione fino alle 14:00</body></html>"},
      {500, "Internal Server Error", "<HTML><BODY>Errore interno: riprovare</BODY></HTML>"},
      {502, "Bad Gateway", ""},
  };
  return risposte;
}

// The old ErrServer.html goes first, so that verificaPaginaServer() judges this reply and not an
// earlier one. The interaction is cleared before the new boxes are queued.
void Installazione::preparaRispostaDiErrore(const char* percorso, const RispostaDiErrore& risposta, int messaggi) {
  QFile::remove(home.file(QStringLiteral("ErrServer.html")));
  server().setMode(percorso, FakeRegionServer::Mode::Raw,
                   FakeRegionServer::reply(risposta.stato, risposta.motivo, risposta.pagina));
  ui->clear();
  for (int i = 0; i < messaggi; ++i) ui->expectMessage(ui::vbOK);
}

QString Installazione::testoPaginaServer(const QString& servizio) {
  return QStringLiteral("Si è verificato un errore sul server 127.0.0.1:") + QString::number(server().port()) +
         QStringLiteral(" (servizio: ") + servizio +
         QStringLiteral("), cliccando su OK il sistema cercherà di visualizzare ulteriori informazioni sull'errore. "
                        "Contattare il servizio assistenza ORVEK riportando questo messaggio e le informazioni "
                        "visualizzate");
}

// An empty page, as in the 502 reply, must leave no viewer call and no file. Otherwise the list
// comparison demands exactly one viewer call, on this file.
void Installazione::verificaPaginaServer(const QByteArray& pagina) {
  const QString file = home.file(QStringLiteral("ErrServer.html"));
  if (pagina.isEmpty()) {
    EXPECT_TRUE(ui->callsOf(QStringLiteral("textfile")).isEmpty());
    EXPECT_FALSE(QFile::exists(file));
    return;
  }
  const auto riquadri = messaggi();
  ASSERT_FALSE(riquadri.empty());
  EXPECT_EQ(riquadri.front().title, QStringLiteral("ERRORE"));
  EXPECT_EQ(ui->callsOf(QStringLiteral("textfile")), QStringList{file});
  EXPECT_EQ(home.read(QStringLiteral("ErrServer.html")), pagina + "\r\n");
}

// The checks are EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
// returns a value; after a failed start the method still goes on and returns the server.
FakeRegionServer& Installazione::server() {
  if (server_) return *server_;
  server_ = std::make_unique<FakeRegionServer>();
  EXPECT_TRUE(server_->start()) << server_->error().toStdString();
  EXPECT_TRUE(server_->writeTrust(home.path()));
  using S = FakeRegionServer;
  // The start-up reads PWD into gCredenzialiServer; a test starts after it.
  gCredenzialiServer = QString::fromLatin1(S::kAccount) + QLatin1Char('@');
  for (const auto& [chiave, indirizzo] : server_->addresses()) connessione_[chiave] = indirizzo;
  // The stored form is made with the decoding routine itself, which relies on decoding it a second
  // time giving the account back.
  connessione_[QStringLiteral("PWD")] = DecodificaXor(gCredenzialiServer, ChiaveXor());
  connessione_[QStringLiteral("PWDUPLOAD")] =
      DecodificaXor(QString::fromLatin1(S::kAccountUpload) + QLatin1Char('@'), ChiaveXor());
  scriviConnessione();
  return *server_;
}

// Call server() before overriding one of its addresses: its first call assigns the same keys and
// would replace the override.
void Installazione::impostaConnessione(const QString& chiave, const QString& valore) {
  connessione_[chiave] = valore;
  scriviConnessione();
}

// Has an effect only after server() has first run, since that call writes the trusted root; later
// calls return early and do not restore it.
void Installazione::nonFidato() { QFile::remove(percorso(QStringLiteral("CA_ROOT.DER"))); }

void Installazione::scriviConnessione() {
  for (auto it = connessione_.cbegin(); it != connessione_.cend(); ++it)
    EXPECT_TRUE(ini::writeKey(percorso(kImpostazioni), QStringLiteral("CONNESSIONE"), it.key(), it.value()))
        << it.key().toStdString();
}

ConnectionInOtherProcess::ConnectionInOtherProcess(const QString& path, db::OpenMode mode, const QString& key) {
  int toParent[2], toChild[2];
  if (::pipe(toParent) != 0 || ::pipe(toChild) != 0) return;
  pid_ = ::fork();
  // The child closes its copy of the parent's writing end; while that copy stayed open, its read
  // below would never see the end of the pipe.
  if (pid_ == 0) {
    ::close(toParent[0]);
    ::close(toChild[1]);
    char answer = 'E';
    {
      // The inner block destroys the connection before _exit, which unwinds nothing. _exit also
      // skips static destructors, so the child does not delete temporary folders that belong to
      // the parent.
      db::Connection c;
      try {
        c.open(path, key, mode);
        answer = 'O';
      } catch (...) {
      }
      (void)!::write(toParent[1], &answer, 1);
      // No byte is ever sent: the read returns when the parent closes its end, in stop() or by
      // dying.
      char go;
      (void)!::read(toChild[0], &go, 1);  // until the parent stops us
    }
    ::_exit(0);
  }
  ::close(toParent[1]);
  ::close(toChild[0]);
  stop_ = toChild[1];
  char answer = 'E';
  // Blocks until the child answers. If the child dies first, the read meets the end of the pipe
  // and opened_ stays false.
  if (::read(toParent[0], &answer, 1) == 1) opened_ = answer == 'O';
  ::close(toParent[0]);
}

// Closing the pipe releases the child, and waitpid makes sure it has ended, its connection with
// it, before this returns. Resetting pid_ lets the destructor call stop() again without effect.
void ConnectionInOtherProcess::stop() {
  if (pid_ <= 0) return;
  ::close(stop_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace test
