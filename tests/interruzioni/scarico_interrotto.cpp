// scarico_interrotto <tabelle|registro|aziende> <file of the reply>
// One download into the program folder VESTRAMIL_HOME names (an installation's settings already
// there), as the program runs it, against the fake region server in this process, which answers
// with the reply's bytes. Meant to run under guasti_preload: the folder is set up first, then the
// library is armed, so that it counts and breaks the download's own steps only. Prints each
// message box ("box: " and its text on one line) and, at the end, "passi: " and the steps the
// library met.
//
// scarico_interrotto estrai <tabelle|registro|aziende> <file of the reply>
// The download's own work on a reply as received, without the network (EstraiTabelle,
// EstraiRegistro, EstraiAziende), so that several may run at once in one folder; an error it
// raises is printed as a box.
//
// scarico_interrotto pronto
// Prints "pronto": the program and its libraries load.
//
// PROVA_UMASK (octal), when set, is the umask of the run, as an account's own would be.
//
// scarico_interrotto sguardo <program folder>
// The start's look alone (the settings check and Inizializza) in one folder, then what the folder
// holds, as "avvio" prints it; the library armed to count only, so that GUASTI_LENTO slows its
// renames.
//
// scarico_interrotto azione <backup-db|copia-riserva|backup-zip|assistenza|copia-trasmissione> <program folder>
// One step of a running program in a started installation's folder (its settings name the
// database, which is not opened first): the safety copy before an update (Crea_DB_Backup), the exit
// copy (CopiaRiservaDB), the zip backup into the folder (EseguiBackup, "copia.zip"), the support
// archive (ZippaBaseDati), the transmission file's copy into TrasmissioniVESTRAMIL (the step of the
// copy that reads the file, of "A1230001.txt"). Prints each box; an error it raises as a box.
//
// scarico_interrotto avvio <program folder>...
// The next start of the program in each folder in turn, as far as its table load: the settings
// check and Inizializza (what a stopped download left finished or undone, the leftovers removed,
// the database opened), then what the folder holds ("file <name> <content in base64>", "cartella
// <name>", and so the entries of each folder in it, as "<folder>/<name>"), then the start-up's table load and the rows of the tables the downloads bring ("riga
// <table> <values>"), each folder's lines after "avvio <folder>". One process for every folder,
// since a start of the program costs more than the steps it checks.
#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

#include "dataupdate/caricamento_tabelle.h"
#include "dataupdate/scarico_installazione.h"
#include "platform/db/recordset.h"
#include "platform/ini/profile.h"
#include "platform/runtime_error.h"
#include "platform/ui/program_end.h"
#include "platform/ui/scripted_interaction.h"
#include "shared/avvio_stato.h"
#include "shared/chiavi_installazione.h"
#include "shared/db_backup.h"
#include "shared/de.h"
#include "shared/file_helpers.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shell/backup_dati.h"
#include "shell/copia_riserva.h"
#include "shell/richiesta_assistenza.h"
#include "startup/avvio_sequenza.h"
#include "support/fake_region_server.h"
#include "transmission/canale_server.h"

namespace {

template <typename F>
F Funzione(const char* nome) {
  return reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, nome));
}

// The company download from the reply as the database-update command takes it.
void ScaricaAziende() {
  CanaleServer inet(StileErrore::FrmInet);
  inet.RichiestaServer(Scambio::Aziende, "g=A&c=101");
  if (!inet.Risposto(Scambio::Aziende)) {
    ui::MsgBox(QStringLiteral("Lo scarico non è andata a buon fine."));
    return;
  }
  try {
    const QStringList scritti = EstraiAziende(inet.PrendiRisposta());
    std::printf("scritti: %s\n", qPrintable(scritti.join(u' ')));
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + u' ' + e.description());
  }
}

class SenzaFinestra : public IAvanzamentoCaricamento {
 public:
  void impostaEtichetta(const QString&, const QString&) override {}
};

// What a folder holds, and what each folder in it holds, each name after `prima`.
void Elenca(const QString& percorso, const QString& prima = QString()) {
  for (const QFileInfo& voce : QDir(percorso).entryInfoList(
           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString nome = prima + voce.fileName();
    if (voce.isDir() && !voce.isSymLink()) {
      std::printf("cartella %s\n", qPrintable(nome));
      if (prima.isEmpty()) Elenca(voce.filePath(), nome + u'/');
      continue;
    }
    QFile f(voce.filePath());
    f.open(QIODevice::ReadOnly);
    std::printf("file %s %s\n", qPrintable(nome), f.readAll().toBase64().constData());
  }
}

// The start as far as its look, and what the folder then holds.
void Sguardo(const QString& cartellaProgramma) {
  qputenv("VESTRAMIL_HOME", QFile::encodeName(cartellaProgramma));
  ImpostaCartellaProgramma();
  AzzeraStatoAvvio();
  std::printf("avvio %s\n", qPrintable(cartellaProgramma));
  ControllaImpostazioni();
  Inizializza();
  Elenca(gPathApp);
}

int Avvio(const QString& cartellaProgramma) {
  Sguardo(cartellaProgramma);
  SenzaFinestra avanzamento;
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, avanzamento);
  for (const char* sql : {"SELECT 'Province', PROV, DesProv FROM Province", "SELECT 'Orari', CodOra, DesOra FROM Orari",
                          "SELECT 'Regioni', REGIONE, DesRegione FROM Regioni",
                          "SELECT 'Operatori', GrupOpe, Operatore, Denominazione FROM Operatori"}) {
    db::Recordset rs(&CorsiDB);
    rs.open(QString::fromLatin1(sql) + QStringLiteral(" ORDER BY 2, 3"));
    for (; !rs.eof(); rs.moveNext()) {
      QStringList campi;
      for (int i = 1; i < rs.fieldCount(); ++i) campi << rs.value(i).toString();
      std::printf("riga %s %s\n", qPrintable(rs.value(0).toString()), qPrintable(campi.join(u'|')));
    }
  }
  return 0;
}

void Azione(const QByteArray& nome, const QString& cartellaProgramma) {
  qputenv("VESTRAMIL_HOME", QFile::encodeName(cartellaProgramma));
  ImpostaCartellaProgramma();
  gIni().setNomeFile(gPathApp + QStringLiteral("VESTRAMIL.INI"));
  gIni().setSezione(QStringLiteral("BaseDati"));
  ImpostaPercorsoBaseDati(gIni().Leggi(QStringLiteral("Database"), QString()));
  try {
    if (nome == "backup-db") {
      Crea_DB_Backup(gPathDB);
    } else if (nome == "copia-riserva") {
      CopiaRiservaDB();
    } else if (nome == "backup-zip") {
      QString motivo;
      if (!EseguiBackup(gPathDB, PasswordDB(), gPathApp + QStringLiteral("copia.mdb"), &motivo)) ui::MsgBox(motivo);
    } else if (nome == "assistenza") {
      ZippaBaseDati();
    } else if (nome == "copia-trasmissione") {
      CreaCartella(gPathApp + QStringLiteral("TrasmissioniVESTRAMIL"));
      CopiaIntera(gPathApp + QStringLiteral("A1230001.txt"), gPathApp + QStringLiteral("TrasmissioniVESTRAMIL/A1230001.txt"),
                  txt::FileMode::GroupOnly);
    } else {
      ui::MsgBox(QStringLiteral("azione sconosciuta: ") + QString::fromLatin1(nome));
    }
  } catch (const plat::RuntimeError& e) {
    ui::MsgBox(QStringLiteral("Errore ") + QString::number(e.number()) + u' ' + e.description());
  }
}

int Estrai(const QByteArray& tipo, const QString& risposta) {
  QFile file(risposta);
  if (!file.open(QIODevice::ReadOnly)) return 2;
  const QByteArray byte = file.readAll();
  if (auto arma = Funzione<void (*)()>("guasti_arma")) arma();
  try {
    const QStringList scritti = tipo == "tabelle"    ? EstraiTabelle(byte)
                                : tipo == "registro" ? EstraiRegistro(byte)
                                                     : EstraiAziende(byte);
    std::printf("scritti: %s\n", qPrintable(scritti.join(u' ')));
  } catch (const plat::RuntimeError& e) {
    std::printf("box: Errore %d %s\n", e.number(), qPrintable(e.description()));
  }
  return 0;
}

// The end without the destructors of the server and the network, which take longer than the rest.
[[noreturn]] void Fine(int codice) {
  std::fflush(stdout);
  ::_exit(codice);
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* maschera = std::getenv("PROVA_UMASK")) ::umask(mode_t(std::strtoul(maschera, nullptr, 8)));
  // That it runs at all, where the tests put it for another account.
  if (argc == 2 && QByteArray(argv[1]) == "pronto") {
    std::printf("pronto\n");
    return 0;
  }
  auto scripted = std::make_unique<ui::ScriptedInteraction>();
  ui::ScriptedInteraction& messaggi = *scripted;
  ui::setService(std::move(scripted));
  const auto mostraMessaggi = [&messaggi] {
    for (const QString& testo : messaggi.messages())
      std::printf("box: %s\n", qPrintable(QString(testo).replace(u'\n', u' ').replace(u'\r', u' ')));
    messaggi.clear();
  };
  if (argc == 3 && QByteArray(argv[1]) == "sguardo") {
    QApplication app(argc, argv);
    if (auto arma = Funzione<void (*)()>("guasti_arma")) arma();
    try {
      Sguardo(QString::fromLocal8Bit(argv[2]));
    } catch (const ui::ProgramEnd&) {
      std::printf("fine del programma\n");
    }
    CorsiDB.close();
    mostraMessaggi();
    Fine(0);
  }
  if (argc == 4 && QByteArray(argv[1]) == "azione") {
    QApplication app(argc, argv);
    Azione(argv[2], QString::fromLocal8Bit(argv[3]));
    CorsiDB.close();
    mostraMessaggi();
    Fine(0);
  }
  if (argc >= 2 && QByteArray(argv[1]) == "avvio") {
    QApplication app(argc, argv);
    for (int i = 2; i < argc; ++i) {
      try {
        Avvio(QString::fromLocal8Bit(argv[i]));
      } catch (const ui::ProgramEnd&) {
        std::printf("fine del programma\n");
      }
      CorsiDB.close();
      mostraMessaggi();
    }
    Fine(0);
  }
  QCoreApplication app(argc, argv);
  ImpostaCartellaProgramma();
  const QByteArray tipo = argv[1];
  if (argc != 3 && !(argc == 4 && tipo == "estrai")) return 2;
  QFile file(QString::fromLocal8Bit(argv[argc - 1]));
  if (!file.open(QIODevice::ReadOnly)) return 2;
  const QByteArray risposta = file.readAll();

  gIni().setNomeFile(gPathApp + QStringLiteral("VESTRAMIL.INI"));
  if (tipo == "estrai") {
    const int codice = Estrai(argv[2], QFile::decodeName(argv[3]));
    mostraMessaggi();
    Fine(codice);
  }
  test::FakeRegionServer server;
  server.tablesPackage = server.registerPackage = server.companyPackage = risposta;
  if (!server.start() || !server.writeTrust(gPathApp)) return 2;
  for (const auto& [chiave, indirizzo] : server.addresses())
    ini::writeKey(gPathApp + QStringLiteral("VESTRAMIL.INI"), QStringLiteral("CONNESSIONE"), chiave, indirizzo);
  gCredenzialiServer = QString::fromLatin1(test::FakeRegionServer::kAccount) + u'@';

  if (auto arma = Funzione<void (*)()>("guasti_arma")) arma();
  const QStringList voci = {QStringLiteral("A      -   101")};
  if (tipo == "tabelle") {
    CanaleServer inet(StileErrore::Installazione);
    ScaricaTabelleDecodifica(inet, voci);
  } else if (tipo == "registro") {
    CanaleServer inet(StileErrore::Installazione);
    std::printf("riuscito: %d\n", ScaricaAnagrafica(inet, voci) ? 1 : 0);
  } else if (tipo == "aziende") {
    ScaricaAziende();
  } else {
    return 2;
  }
  mostraMessaggi();
  if (auto passi = Funzione<long (*)()>("guasti_passi")) std::printf("passi: %ld\n", passi());
  Fine(0);
}
