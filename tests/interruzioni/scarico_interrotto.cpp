// scarico_interrotto <tabelle|registro|aziende> <file of the reply>
// One download into the program folder VESTRAMIL_HOME names (an installation's settings already
// there), as the program runs it, against the fake region server in this process, which answers
// with the reply's bytes. Meant to run under guasti_preload: the folder is set up first, then the
// library is armed, so that it counts and breaks the download's own steps only. Prints each
// message box ("box: " and its text on one line) and, at the end, "passi: " and the steps the
// library met.
//
// scarico_interrotto avvio <program folder>...
// The next start of the program in each folder in turn, as far as its table load: the settings
// check and Inizializza (what a stopped download left finished or undone, the leftovers removed,
// the database opened), then what the folder holds ("file <name> <content in base64>", "cartella
// <name>"), then the start-up's table load and the rows of the tables the downloads bring ("riga
// <table> <values>"), each folder's lines after "avvio <folder>". One process for every folder,
// since a start of the program costs more than the steps it checks.
#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <dlfcn.h>

#include "dataupdate/caricamento_tabelle.h"
#include "dataupdate/scarico_installazione.h"
#include "platform/db/recordset.h"
#include "platform/ini/profile.h"
#include "platform/runtime_error.h"
#include "platform/ui/program_end.h"
#include "platform/ui/scripted_interaction.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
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

int Avvio(const QString& cartellaProgramma) {
  qputenv("VESTRAMIL_HOME", QFile::encodeName(cartellaProgramma));
  ImpostaCartellaProgramma();
  AzzeraStatoAvvio();
  std::printf("avvio %s\n", qPrintable(cartellaProgramma));
  ControllaImpostazioni();
  Inizializza();
  const QDir cartella(gPathApp);
  for (const QFileInfo& voce :
       cartella.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    if (voce.isDir()) {
      std::printf("cartella %s\n", qPrintable(voce.fileName()));
      continue;
    }
    QFile f(voce.filePath());
    f.open(QIODevice::ReadOnly);
    std::printf("file %s %s\n", qPrintable(voce.fileName()), f.readAll().toBase64().constData());
  }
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

// The end without the destructors of the server and the network, which take longer than the rest.
[[noreturn]] void Fine(int codice) {
  std::fflush(stdout);
  ::_exit(codice);
}

}  // namespace

int main(int argc, char** argv) {
  auto scripted = std::make_unique<ui::ScriptedInteraction>();
  ui::ScriptedInteraction& messaggi = *scripted;
  ui::setService(std::move(scripted));
  const auto mostraMessaggi = [&messaggi] {
    for (const QString& testo : messaggi.messages())
      std::printf("box: %s\n", qPrintable(QString(testo).replace(u'\n', u' ').replace(u'\r', u' ')));
    messaggi.clear();
  };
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
  if (argc != 3) return 2;
  const QByteArray tipo = argv[1];
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::ReadOnly)) return 2;
  const QByteArray risposta = file.readAll();

  gIni().setNomeFile(gPathApp + QStringLiteral("VESTRAMIL.INI"));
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
