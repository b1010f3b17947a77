/*
 * Builds a throwaway installation for a test and takes it down again. Both home and ui are built
 * before the constructor body runs, so VESTRAMIL_HOME already names the temporary folder when the
 * program folder is set and gIni() is given its file. Files are written through home but looked up
 * through gPathApp, so the two must name the same folder. On the way out CorsiDB is closed first,
 * then ui checks for unused prompts, and home goes last.
 */
#pragma once
// A temporary program folder of an installation: settings file, empty database, help file.
#include <QDir>
#include <QFile>

#include "platform/text/line_io.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shared/schema_database.h"
#include "support/fake_region_server.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

namespace test {

class InstallazioneProva {
 public:
  InstallazioneProva() {
    CorsiDB.close();
    ImpostaCartellaProgramma();
    gIni().setNomeFile(gPathApp + QStringLiteral("VESTRAMIL.INI"));
  }
  ~InstallazioneProva() { CorsiDB.close(); }

  // The name is simply appended, so gPathApp must already end with a separator.
  QString percorso(const QString& nome) const { return gPathApp + nome; }
  bool esiste(const QString& nome) const { return QFile::exists(percorso(nome)); }
  QString database() const { return percorso(QStringLiteral("VESTRAMIL.mdb")); }
  // The settings file, lines joined with CR LF.
  void impostazioni(const QStringList& righe) {
    // Each call replaces the whole file; the join puts line ends only between lines, so the last
    // one gets its own here.
    home.write(QStringLiteral("VESTRAMIL.INI"), righe.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  }
  // A complete settings file of a started installation.
  void impostazioniComplete(const QString& tipo, const QString& versione, const QStringList& connessione = {}) {
    QStringList righe = {QStringLiteral("[Installazione]"), QStringLiteral("Tipo=") + tipo,
                         QStringLiteral("Versione=") + versione, QStringLiteral("PROVIDER=SQLCipher"),
                         QStringLiteral("[BaseDati]"), QStringLiteral("Database=") + database(),
                         QStringLiteral("NFileDB=VESTRAMIL.mdb"), QStringLiteral("NumDoma=0"),
                         QStringLiteral("[Help]"), QStringLiteral("FILEHELP=VESTRAMIL.html"),
                         QStringLiteral("[CONNESSIONE]")};
    // The caller's lines fall under [CONNESSIONE] because that section closes the list; a section
    // added after it would take them over.
    impostazioni(righe + connessione);
  }
  void creaDatabase() { CreaDatabaseVuoto(database(), PasswordDB()); }
  // A started SERVER installation (database, help file, settings) whose two installation
  // downloads go to the fake region server, trusted through its certificate.
  bool scarichiDa(FakeRegionServer& server) {
    // On failure this returns before the database, help file and settings are made.
    if (!server.start() || !server.writeTrust(QDir(gPathApp).path())) return false;
    creaDatabase();
    creaAiuto();
    impostazioniComplete(QStringLiteral("Multiutenza"), QStringLiteral("SERVER"),
                         {QStringLiteral("AGGIORNATABELLE=") + server.url(FakeRegionServer::kTabelle),
                          QStringLiteral("AGGIORNADB=") + server.url(FakeRegionServer::kAnagrafica)});
    return true;
  }
  void creaAiuto() { home.write(QStringLiteral("VESTRAMIL.html"), "<html><body><a name=\"15000\"></a></body></html>"); }
  QString leggi(const QString& sezione, const QString& chiave) {
    cFileINI ini;
    ini.setNomeFile(percorso(QStringLiteral("VESTRAMIL.INI")));
    ini.setSezione(sezione);
    return ini.Leggi(chiave, QStringLiteral("<assente>"));
  }
  qint64 conta(const QString& tabella) {
    return CorsiDB.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabella)).toLongLong();
  }

  TempHome home;
  ScriptedScope ui;
};

}  // namespace test
