#pragma once
// The test installation: one program folder per test, holding what a part of the program needs,
// each piece made on first use.
//
//   class MioTest : public test::InstallazioneTest {};
//   TEST_F(MioTest, ...) {
//     db().decodifiche().registro().domanda(1);               // the database and its rows
//     db().riga("CorsiProp", {{"NumDoma", 1}, {"GrupOpe", "A"}, ...});
//     apri();                                                  // CorsiDB opens it, as the program does
//     server().nextNumber = 7;                                 // the fake region server
//     ui->expectMessage(ui::vbOK, "Domanda inserita");         // the scripted interaction
//     ...
//     EXPECT_EQ(conta("Installazione"), 2);
//   }
//
// What it sets up: a temporary program folder (VESTRAMIL_HOME and XDG_CONFIG_HOME point into it,
// so the per-user values are the test's own), gPathApp, the settings file VESTRAMIL.INI as the
// settings object's file, gPathDB and gNomeFileDB ("VESTRAMIL.mdb" in the folder), gTipoInstallazione
// "Multiutenza" (so a second connection can open the database), and a scripted interaction service
// that fails the test on any prompt it was not told to expect.
//
// Rows: db() makes the database from the schema on first use and keeps its own connection for the
// rows (riga, esegui, and the shared sets decodifiche, registro, domanda, corso); apri() closes that
// connection and opens CorsiDB on the file. A test that lets the program open the database itself
// calls db().chiudi() first.
//
// The fake server: server() starts it on first use on 127.0.0.1, trusts its certificate through
// CA_ROOT.DER in the program folder, gives gCredenzialiServer the account it asks for, and writes
// every address of section CONNESSIONE of the settings file to point at it, as an installation's
// settings do (impostazioni() keeps that section).
//
// Between tests the test main puts every context global, shared recordset and hook back as a fresh
// program has it (support/stato.h): a test sets only what it needs.
#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <sys/types.h>
#include <memory>
#include <vector>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "support/fake_region_server.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

namespace test {

// The installation's default database key.
inline constexpr const char* kTestKey = "QX47MBTRE";

// Puts an empty installation database at `percorso` (which must not exist). With the default key
// the schema is made once per test process and copied, since building it each time is slow.
void DatabaseVuoto(const QString& percorso, const QString& chiave = QString::fromLatin1(kTestKey));
// A bare database of the data layer's own tests: created at `path` with the script run on it.
void makeDatabase(const QString& path, const QString& script, const QString& key = QString::fromLatin1(kTestKey));

// A failing server's replies: its own HTML page sent with 503 (maintenance) and with 500, and a 502
// without a body.
struct RispostaDiErrore {
  int stato;
  QByteArray motivo;
  QByteArray pagina;  // "" when none
};
const QList<RispostaDiErrore>& RisposteDiErrore();

// The installation's database, with the rows a test gives in a few lines.
class FixtureDb {
 public:
  static const QString kChiave;  // kTestKey

  // Makes the empty database at `percorso` (which must not exist) and keeps a connection open.
  explicit FixtureDb(const QString& percorso, const QString& chiave = kChiave);
  ~FixtureDb();
  FixtureDb(const FixtureDb&) = delete;
  FixtureDb& operator=(const FixtureDb&) = delete;

  // Adds one row; the columns not named take their defaults (Null when none). Values are bound.
  FixtureDb& riga(const QString& tabella, std::initializer_list<std::pair<QString, QVariant>> valori);
  // Runs one statement with bound parameters.
  FixtureDb& esegui(const QString& sql, const QVariantList& parametri = {});

  // Decoding tables: province "001" (TR, region "01") and "002" (BV, another region), their
  // municipalities "001001" BORGO and "002001" VALLE, site types SL/UL/UO, operator types of
  // group A, one economic activity (ID_ATECO 10), directives 1 and 2, axis "1" / activity "1" /
  // action "1" with typology 10, recipient 1, schooling 1, timetable 1, the ceilings of the cost
  // rules for that action, check items 1 (province TR) and 2 (BV), the expense catalogue.
  FixtureDb& decodifiche();
  // Register: operator A/123 "ENTE DI PROVA" with its legal seat 1 (SL, BORGO) and component 2
  // (UL, VALLE); operator A/124 "SECONDO ENTE" with legal seat 1; occasional site 1000 "AULA
  // ESTERNA" in BORGO used by A/123 through component 1; both operators in the company register.
  FixtureDb& registro();
  // The application `numDoma` of A/123 (progressive `domanda`), its operator block copied from
  // the register row by position as a new application does.
  FixtureDb& domanda(int numDoma = 1, int domanda = 1, const QString& grupOpe = QStringLiteral("A"),
                     int operatore = 123);
  // A main course of an application at a site, with its year-1 cost row.
  FixtureDb& corso(int numDoma, int sede, const QString& corso, const QString& grupOpe = QStringLiteral("A"),
                   int operatore = 123);

  db::Connection& connessione() { return aperta(); }
  const QString& percorso() const { return percorso_; }
  const QString& chiave() const { return chiave_; }
  // Closes the connection (the file stays); riga() and the data sets reopen it.
  void chiudi();

 private:
  db::Connection& aperta();

  QString percorso_;
  QString chiave_;
  db::Connection c_;
};

class Installazione {
 public:
  Installazione();
  ~Installazione();
  // A fresh installation in the same folder, for the next case of a table: the program state reset,
  // the database gone (the next db() makes it anew), the settings and the server kept.
  void ricomincia();
  // The program state of a fresh start in this installation: reset, and the installation's globals
  // set again; the folder, the database and the server stay as they are.
  void riavvia();
  Installazione(const Installazione&) = delete;
  Installazione& operator=(const Installazione&) = delete;

  // A file of the program folder.
  QString percorso(const QString& nome) const { return home.file(nome); }
  bool esiste(const QString& nome) const;

  // The database at gPathDB.
  FixtureDb& db();
  // CorsiDB opens the database as the program does (shared or exclusive by gTipoInstallazione),
  // the named commands bound to it.
  void apri();
  // Through CorsiDB: rows of a query as their values joined by "|" (Null as "<null>"), a count, a
  // single value.
  QStringList righe(const QString& sql, const QVariantList& parametri = {});
  qint64 conta(const QString& tabella);
  QVariant valore(const QString& sql, const QVariantList& parametri = {});

  // The settings file: these lines (CR LF), then the section CONNESSIONE of the fake server when
  // it runs.
  void impostazioni(const QStringList& righe);
  // The settings of a started installation of that type and version; the lines given end the
  // section CONNESSIONE.
  void impostazioniComplete(const QString& tipo = QStringLiteral("Multiutenza"),
                            const QString& versione = QStringLiteral("SERVER"), const QStringList& connessione = {});
  // A key of the settings file, "<assente>" when missing.
  QString leggi(const QString& sezione, const QString& chiave);
  // The help file the settings name, with the anchors the windows open.
  void creaAiuto();
  // The message boxes shown so far, as the scripted interaction recorded them.
  ui::ScriptedInteraction::Calls messaggi();
  // A failing server's reply to the service at `percorso` (see RisposteDiErrore): ErrServer.html is
  // removed, the interaction cleared and `messaggi` boxes expected, each answered OK.
  void preparaRispostaDiErrore(const char* percorso, const RispostaDiErrore& risposta, int messaggi);
  // The "ERRORE" box that announces the server's page, for a service ("servizi/versione").
  QString testoPaginaServer(const QString& servizio);
  // What a window showed of a server's error page: with a page, its "ERRORE" box first and the page
  // (with CR LF) as ErrServer.html in the text viewer; without one, neither the viewer nor the file.
  void verificaPaginaServer(const QByteArray& pagina);

  // The fake region server (see the top of this file). impostaConnessione overrides one key of
  // section CONNESSIONE; nonFidato removes the trusted root, so its certificate is refused.
  FakeRegionServer& server();
  void impostaConnessione(const QString& chiave, const QString& valore);
  void nonFidato();

  TempHome home;  // first: the folder outlives everything in it
  ScriptedScope ui;

 private:
  void scriviConnessione();
  void impostaGlobali();

  QStringList impostazioni_;
  QMap<QString, QString> connessione_;
  std::unique_ptr<FixtureDb> db_;
  std::unique_ptr<FakeRegionServer> server_;
};

// The installation as a GoogleTest fixture.
class InstallazioneTest : public ::testing::Test, public Installazione {};

// A second process holding a connection to a database until it is stopped, as another
// workstation does; the constructor returns once the child has opened it (or failed to).
class ConnectionInOtherProcess {
 public:
  ConnectionInOtherProcess(const QString& path, db::OpenMode mode, const QString& key = QString::fromLatin1(kTestKey));
  ~ConnectionInOtherProcess() { stop(); }
  bool opened() const { return opened_; }
  void stop();

 private:
  pid_t pid_ = -1;
  int stop_ = -1;
  bool opened_ = false;
};

}  // namespace test
