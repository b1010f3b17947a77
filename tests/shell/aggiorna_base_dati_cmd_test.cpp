// "Aggiorna base dati" of the main window against the fake region server: the register update
// with its blocked rows, the company download, and the ways the command stops.
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <thread>

#include "comando_aggiorna.h"
#include "support/clic.h"
#include "support/guasti.h"
#include "support/installazione.h"
#include "support/pacchetto_cartella.h"
#include "support/risposte_richieste.h"
#include "dataupdate/caricamento_registro.h"
#include "operator/finestre/frm_scarico_aziende.h"
#include "operator/scarico_aziende.h"
#include "platform/runtime_error.h"
#include "platform/text/folder_lock.h"
#include "platform/text/line_io.h"
#include "shared/chiavi_installazione.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shared/registro_utente.h"
#include "shell/aggiorna_base_dati_cmd.h"
#include "transmission/canale_server.h"

namespace {

TEST_F(ComandoAggiorna, RegisterUpdateFromTheServerLogsBlockedRows) {
  CorsiDB.execute("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, DomandaStampata) "
                  "VALUES (1, 'A', 202, '001', 1)");
  Avvio();
  SceltaRegistroConfermata();
  ui->expectMessage(ui::vbYes, "Visualizzare subito il file di log?");
  ui->expectMessage(ui::vbOK, "Aggiornamento Base Dati effettuato.");
  ui->expectMessage(ui::vbOK, "Scarico dei dati di aggiornamento/installazione completato.");
  cmdAggInst_Click(main);

  EXPECT_EQ(ui->pending(), 0);
  ASSERT_EQ(server().received.size(), 2);
  EXPECT_EQ(server().received[1].path, test::FakeRegionServer::kAnagrafica);
  EXPECT_EQ(server().received[1].body, "g=A&c=101&g=A&c=202&g=C&c=7");
  EXPECT_EQ(ui->callsOf("textfile"), QStringList{home.file("AggiornaDB.LOG")});
  EXPECT_TRUE(home.read("AggiornaDB.LOG").contains("Operatore A-202 non aggiornato"));
  EXPECT_EQ(righe("SELECT CodOra FROM Orari"), QStringList{"5"});
  EXPECT_TRUE(FileTx1().isEmpty());
  EXPECT_EQ(QDir(home.file("CAR")).entryList({"oper.car"}, QDir::Files), QStringList{"oper.car"});
  EXPECT_EQ(LeggiValoreUtente("LastUpdate"), QDate::currentDate().toString("dd/MM/yyyy"));
  EXPECT_EQ(main.testiAttesa, QStringList{"Aggiornamento base dati in corso.\r\nAttendere..."});
  EXPECT_FALSE(main.attesa);
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
  EXPECT_EQ(ui->waitCursorDepth(), 0);
}

// The per-user file on a full disk: the address the confirmation window takes, and the date of the
// update, are said not stored where each is written; the register loads all the same, and the file
// and every later reader keep the values it held.
TEST_F(ComandoAggiorna, ValuesAFullDiskDoesNotTakeAreSaidNotStored) {
  ASSERT_TRUE(ScriviValoriUtente({{"E-Mail", "vecchio@ente.example"}, {"LastUpdate", "01/02/2003"}}));
  std::optional<test::DiscoPieno> disco;
  Avvio();
  SceltaRegistro();
  ui->expectModal("frmInstOper", [](QDialog& d) { Clicca(d, "cmdConferma"); });
  ui->expectModal("frmConferma", [&](QDialog& d) {
    d.findChild<QLineEdit*>("txtEMail")->setText("uffici@ente.example");
    disco.emplace(8);
    Clicca(d, "cmdConferma");
    disco.reset();
  });
  ui->expectMessage(ui::vbOK, "Impossibile memorizzare l'indirizzo e-mail");
  ui->expectMessage(ui::vbOK, "Aggiornamento Base Dati effettuato.");
  ui->expectMessage(ui::vbOK, "Scarico dei dati di aggiornamento/installazione completato.");
  // The disk is full again once the update is done.
  main.allaChiusuraAttesa = [&] { disco.emplace(8); };
  cmdAggInst_Click(main);
  disco.reset();

  EXPECT_EQ(ui->pending(), 0);
  const QString file = home.file("config/Tavra/VESTRAMIL.ini");
  const QString nonScritto = " non si può scrivere (sola lettura o disco pieno).";
  const QStringList testi = ui->messages();
  ASSERT_EQ(testi.size(), 5);
  EXPECT_EQ(testi[2], "Impossibile memorizzare l'indirizzo e-mail: il file " + file + nonScritto +
                             "\r\nLo scarico prosegue; l'indirizzo andrà indicato di nuovo alla prossima richiesta.");
  EXPECT_EQ(testi[4], "Scarico dei dati di aggiornamento/installazione completato.\r\n\r\n"
                         "Impossibile memorizzare la data dell'aggiornamento: il file " + file + nonScritto);
  EXPECT_EQ(messaggi()[2].title, "Installazione base dati");
  EXPECT_EQ(messaggi()[2].flags & ui::kIconMask, ui::vbExclamation);
  EXPECT_EQ(messaggi()[4].title, "Aggiornamento/Installazione base dati");
  EXPECT_EQ(messaggi()[4].flags & ui::kIconMask, ui::vbExclamation);
  EXPECT_EQ(QDir(home.file("CAR")).entryList({"oper.car"}, QDir::Files), QStringList{"oper.car"});
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "vecchio@ente.example");
  EXPECT_EQ(LeggiValoreUtente("LastUpdate"), "01/02/2003");
  EXPECT_EQ(home.read("config/Tavra/VESTRAMIL.ini"), "[VESTRAMIL]\nE-Mail=vecchio@ente.example\nLastUpdate=01/02/2003\n");
  EXPECT_FALSE(main.attesa);
}

TEST_F(ComandoAggiorna, ACancelledChoiceRunsNoUpdate) {
  // The chooser's cancel, then the operator selection's cancel: the files present stay unloaded.
  QFile::copy(Campione("oper.tx1"), home.file("oper.tx1"));
  Avvio();
  ui->expectModal("frmFlagAgg", [](QDialog& d) { Clicca(d, "cmdAnnulla"); });
  cmdAggInst_Click(main);
  Avvio();
  SceltaRegistro();
  ui->expectModal("frmInstOper", [](QDialog& d) { Clicca(d, "cmdAnnulla"); });
  cmdAggInst_Click(main);

  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(ui->messages().filter("Aggiornamento Base Dati effettuato").isEmpty());
  EXPECT_TRUE(server().received.isEmpty());
  EXPECT_EQ(FileTx1(), QStringList{"oper.tx1"});
  EXPECT_TRUE(main.testiAttesa.isEmpty());
  EXPECT_EQ(LeggiValoreUtente("LastUpdate"), "");
}

TEST_F(ComandoAggiorna, AClientIsRefusedAndNothingIsStamped) {
  main.testoCaption = QStringLiteral("VESTRAMIL ___CLIENT___");
  Avvio();
  SceltaRegistro();
  ui->expectModal("frmInstOper", [](QDialog& d) { d.accept(); });
  ui->expectMessage(ui::vbOK, "disponibile solo dalle installazioni di tipo SERVER");
  cmdAggInst_Click(main);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->messages().size(), 3);  // no completion box
  EXPECT_EQ(LeggiValoreUtente("LastUpdate"), "");
  EXPECT_FALSE(main.attesa);
}

TEST_F(ComandoAggiorna, WithoutAnApplicationNothingHappens) {
  gDomanda = 0;
  ui->expectMessage(ui::vbOK, "Selezionare prima la PROVINCIA");
  cmdAggInst_Click(main);
  ASSERT_FALSE(ui->calls().empty());
  EXPECT_EQ(ui->calls().back().title, "Funzione non disponibile");
  EXPECT_EQ(ui->messages().size(), 1);
}

TEST_F(ComandoAggiorna, CompaniesAreDownloadedIntoTheCompanyRegister) {
  // A reply carrying more than the company file writes only the company file.
  server().companyPackage = test::FakeRegionServer::package(
      {{"Operatori.txt", {"#AGGIORNAMENTO#", "#A#,#123#,#ENTE DI PROVA#,#ENT#,#01234567890#,#01234567890#,#1#"}}, {"oper.tx1", {"#A#,#101#,#ALTRO#"}}});
  Avvio();
  SceltaAziende({"A", "123"});
  cmdAggInst_Click(main);

  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(ui->messages().mid(2).isEmpty()) << ui->messages().join("|").toStdString();
  ASSERT_EQ(server().received.size(), 1);
  EXPECT_EQ(server().received[0].path, test::FakeRegionServer::kAziende);
  EXPECT_EQ(server().received[0].body, "g=A&c=123");
  EXPECT_EQ(server().received[0].account, test::FakeRegionServer::kAccount);
  EXPECT_EQ(righe("SELECT GrupOpe, Operatore, Denominazione FROM Operatori WHERE GrupOpe = 'A' AND Operatore = 123"),
            QStringList{"A|123|ENTE DI PROVA"});
  EXPECT_EQ(righe("SELECT Denominazione FROM CorsiOper WHERE Operatore = 101"),
            QStringList{"CENTRO DI FORMAZIONE ARDENZA"});
  EXPECT_TRUE(FileTx1().isEmpty());
  EXPECT_FALSE(FrmScaricoAziende::Caricata());
  EXPECT_EQ(LeggiValoreUtente("LastUpdate"), "");
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
}

// A lone CR inside the company file's line ends it for the filter as for the unpacker: the register
// file named behind it does not land, and the update loads the companies only.
TEST_F(ComandoAggiorna, ANameAfterALoneCarriageReturnLandsNothing) {
  server().companyPackage = test::FakeRegionServer::package(
      {{"Operatori.txt",
        {"#AGGIORNAMENTO#", "#A#,#123#,#ENTE DI PROVA#,#ENT#,#01234567890#,#01234567890#,#1#\roper.tx1",
         "#A#,#101#,#ALTRO#,##,#CF#,##,##,##,##,##,##,##,#1#"}}});
  Avvio();
  SceltaAziende({"A", "123"});
  cmdAggInst_Click(main);

  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(ui->messages().mid(2).isEmpty()) << ui->messages().join("|").toStdString();
  EXPECT_TRUE(FileTx1().isEmpty());
  EXPECT_EQ(righe("SELECT Denominazione FROM Operatori WHERE GrupOpe = 'A' AND Operatore IN (101, 123) ORDER BY Operatore"),
            QStringList({"CENTRO DI FORMAZIONE ARDENZA", "ENTE DI PROVA"}));
  EXPECT_EQ(righe("SELECT Denominazione FROM CorsiOper WHERE Operatore = 101"),
            QStringList{"CENTRO DI FORMAZIONE ARDENZA"});
}

// The demo's samples, served as the demo serves them: the company file loads through the update
// form of the loader, and only the companies and operators asked for come back.
TEST_F(ComandoAggiorna, TheDemoServerAnswersWhatWasAskedWithLoadableFiles) {
  test::RisposteDemo(server(), QStringLiteral(VESTRAMIL_RISORSE));
  Avvio();
  SceltaAziende({"B", "1201", "C", "8"});
  cmdAggInst_Click(main);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(ui->messages().mid(2).isEmpty()) << ui->messages().join("|").toStdString();
  EXPECT_EQ(righe("SELECT * FROM Operatori WHERE GrupOpe IN ('B', 'C', 'D') ORDER BY GrupOpe, Operatore").join('\n').toStdString(),
            "B|1201|OFFICINE MECCANICHE VALDORA SPA|IMP|55566670014|55566670014|1\n"
            "C|7|UNIVERSITA' DI CASTELVERDE|UNI|80012340015|80012340015|\n"  // from the register, not asked for
            "C|8|POLITECNICO DI VALDORA|UNI|80023450016|80023450016|1");

  // A company the region does not know: only the header comes back, and the list is shown again.
  Avvio();
  SceltaAziende({"A", "999"});
  ui->expectMessage(ui::vbOK, "Scarico.log");
  ui->expectMessage(ui::vbOK, "Non è stata scaricata nessuna azienda valida.");
  ui->expectModal("FrmScaricoAziende", [](QDialog& d) { Clicca(d, "CmdEsci"); });
  cmdAggInst_Click(main);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(righe("SELECT * FROM Operatori WHERE Operatore = 999").isEmpty());

  // The register of the operators asked for only, one by code and one by a run of codes; the
  // occasional sites are those they use.
  const QByteArray registro =
      test::RegistroRichiesto(QStringLiteral(VESTRAMIL_RISORSE "/registro"), "g=A&c=101&grda=C&da=1&a=7");
  for (const char* atteso : {"#A#,#101#,#CENTRO", "#A#,#101#,#3#,#SO#", "#C#,#7#,#UNIVERSITA", "#C#,#7#,#3#,#UN#",
                             "#1001#,#PALESTRA", "#1002#,#SALA", "#1003#,#AULA", "#5001#", "#5003#", "#6001#", "#6002#"})
    EXPECT_TRUE(registro.contains(atteso)) << atteso;
  for (const char* escluso : {"#A#,#202#", "#5002#"}) EXPECT_FALSE(registro.contains(escluso)) << escluso;
}

// The sample companies the demo server hands out: asked for one by one, they load without a
// message and the company picker has a member of each group to offer.
TEST_F(ComandoAggiorna, SampleCompaniesLoadIntoTheCompanyRegister) {
  test::RisposteDemo(server(), QStringLiteral(VESTRAMIL_RISORSE));
  Avvio();
  SceltaAziende({"A", "301", "B", "45", "C", "812"});
  cmdAggInst_Click(main);

  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(ui->messages().mid(2).isEmpty()) << ui->messages().join("|").toStdString();
  EXPECT_EQ(righe("SELECT GrupOpe, Operatore, TipoOper, ProgrSedeLeg FROM Operatori WHERE Operatore IN (301, 45, 812) "
                  "ORDER BY GrupOpe"),
            QStringList({"A|301|ENT|1", "B|45|COO|1", "C|812|IMP|2"}));
}

TEST_F(ComandoAggiorna, NoValidCompanyShowsTheListAgain) {
  server().companyPackage = test::FakeRegionServer::package({{"Operatori.txt", {"#AGGIORNAMENTO#"}}});
  Avvio();
  SceltaAziende({"A", "123"});
  // The download check names the missing company, with the program folder free for the other runs.
  ui->expectMessage(ui::vbOK, "Scarico.log", [] {
    // Another thread's lock is another holder's, as another process's is; it only takes the lock.
    bool preso = false;
    std::thread([&preso] { preso = txt::FolderLock(gPathApp).acquire(std::chrono::milliseconds(0)); }).join();
    EXPECT_TRUE(preso);
  });
  ui->expectMessage(ui::vbOK, "Non è stata scaricata nessuna azienda valida.");
  ui->expectModal("FrmScaricoAziende", [](QDialog& d) {
    EXPECT_EQ(static_cast<FrmScaricoAziende&>(d).voci(), QStringList{"A      -   123"});
    Clicca(d, "CmdEsci");
  });
  cmdAggInst_Click(main);

  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(home.read("Scarico.log").contains("Azienda: A      -   123"));
  EXPECT_FALSE(QFile::exists(home.file("Aggiorna.tab")));
  EXPECT_EQ(server().received.size(), 1);
  EXPECT_FALSE(main.attesa);
}

// The company download counts only the company file it wrote: a reply without one finds no valid
// company, even where an older file under another spelling of the name outlives the clean-up.
TEST_F(ComandoAggiorna, ACompanyReplyWithoutTheCompanyFileFindsNoCompany) {
  const QByteArray vecchio = "#AGGIORNAMENTO#\r\n#A#,#123#,#ENTE VECCHIO#,#ENT#,#CF#,#PI#,#1#\r\n";
  home.write("Operatori.txt", vecchio);
  home.write("OPERATORI.TXT", vecchio);
  server().companyPackage = "Servizio sospeso\r\nEOF\r\n";
  Avvio();
  SceltaAziende({"A", "123"});
  ui->expectMessage(ui::vbOK, "Non è stata scaricata nessuna azienda valida.");
  ui->expectModal("FrmScaricoAziende", [](QDialog& d) { Clicca(d, "CmdEsci"); });
  cmdAggInst_Click(main);

  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(righe("SELECT * FROM Operatori WHERE Denominazione = 'ENTE VECCHIO'").isEmpty());
  EXPECT_FALSE(QFile::exists(home.file("Aggiorna.tab")));
}

// The flag that has the companies loaded comes in one set with the company file: where it cannot
// be put in place (a folder under its name), the download fails with a box naming it, the older
// company file stays, and nothing is left for the update or a later start to load.
TEST_F(ComandoAggiorna, AFlagThatCannotBePutInPlaceLeavesNothingToLoad) {
  const QByteArray vecchio = "#AGGIORNAMENTO#\r\n#A#,#7#,#AZIENDA VECCHIA#,#ENT#,#CF#,#PI#,#1#\r\n";
  home.write("Operatori.txt", vecchio);
  ASSERT_TRUE(QDir(home.path()).mkdir("Aggiorna.tab"));
  server().companyPackage = test::FakeRegionServer::package(
      {{"Operatori.txt", {"#AGGIORNAMENTO#", "#A#,#123#,#ENTE NUOVO#,#ENT#,#01234567890#,#01234567890#,#1#"}}});
  Avvio();
  SceltaAziende({"A", "123"});
  ui->expectMessage(ui::vbOK);
  cmdAggInst_Click(main);

  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->messages().mid(2),
            QStringList{"Errore 75\r\n" +
                        plat::RuntimeError(plat::ErrorKind::PathFileAccess, home.file("Aggiorna.tab")).description()});
  ASSERT_FALSE(ui->calls().empty());
  EXPECT_EQ(ui->calls().back().title, "Errore imprevisto");
  EXPECT_EQ(home.read("Operatori.txt"), vecchio);
  EXPECT_TRUE(righe("SELECT * FROM Operatori WHERE Denominazione IN ('ENTE NUOVO', 'AZIENDA VECCHIA')").isEmpty());
  EXPECT_FALSE(main.attesa);
}

TEST_F(ComandoAggiorna, FailedRepliesAreReportedAndWriteNothing) {
  using test::FakeRegionServer;
  const QByteArray aziende = FakeRegionServer::package({{"Operatori.txt", {"#AGGIORNAMENTO#", "#A#,#123#,#ENTE#,#ENT#,#CF#,#PI#,#1#"}}});
  // A whole reply whose package is cut at a line end, a company's name holding the end mark.
  const QByteArray geofisica = FakeRegionServer::package(
      {{"Operatori.txt", {"#AGGIORNAMENTO#", "#A#,#123#,#GEOFISICA#,#GEO#,#CF#,#PI#,#1#", "#A#,#124#,#ALTRA#,#ALT#,#CF#,#PI#,#1#"}}});
  struct Caso {
    FakeRegionServer::Mode modo;
    QByteArray risposta;
    QStringList messaggi;
  };
  const Caso casi[] = {
      {FakeRegionServer::Mode::Custom, "Errore: servizio non disponibile\r\nEOF\r\n", {"Lo scarico non è andata a buon fine."}},
      {FakeRegionServer::Mode::Custom, "Operatori.txt\r\n#A#,#123#,#X#\r\n", {"Si sono verificati degli errori in fase di trasmissione."}},
      // The companies in a reply cut short, or in a reply with another status than 200, are not loaded.
      {FakeRegionServer::Mode::Raw, FakeRegionServer::reply(200, "OK", aziende).chopped(12),
       {"Si è verificato un errore in trasmissione, 12030 : ", "Lo scarico non è andata a buon fine."}},
      {FakeRegionServer::Mode::Raw, FakeRegionServer::reply(500, "Internal Server Error", aziende),
       {"Si è verificato un errore in trasmissione, 500 : Internal Server Error", "Lo scarico non è andata a buon fine."}},
      {FakeRegionServer::Mode::Raw, FakeRegionServer::reply(200, "OK", geofisica.left(geofisica.indexOf("#A#,#124#"))),
       {"Si è verificato un errore in trasmissione, 12030 : ", "Lo scarico non è andata a buon fine."}},
  };
  bool primo = true;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.messaggi.first().toStdString());
    server().setMode(FakeRegionServer::kAziende, c.modo, c.risposta);
    Avvio();
    // The list stays loaded after a failed download: the next run confirms it as it is.
    SceltaAziende(primo ? QStringList{"A", "123"} : QStringList{});
    for (const QString& m : c.messaggi) ui->expectMessage(ui::vbOK, m);
    cmdAggInst_Click(main);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_FALSE(QFile::exists(home.file("Operatori.txt")));
    EXPECT_FALSE(QFile::exists(home.file("Aggiorna.tab")));
    EXPECT_FALSE(main.attesa);
    primo = false;
  }
  ASSERT_EQ(server().received.size(), 5);
  EXPECT_EQ(server().received[4].body, "g=A&c=123");
  EXPECT_TRUE(righe("SELECT Denominazione FROM Operatori WHERE GrupOpe = 'A' AND Operatore = 123").isEmpty());

  // A good reply after a failed one is judged on its own.
  server().resetModes();
  server().companyPackage = test::FakeRegionServer::package({{"Operatori.txt", {"#AGGIORNAMENTO#", "#A#,#123#,#ENTE#,#ENT#,#CF#,#PI#,#1#"}}});
  Avvio();
  SceltaAziende({});
  cmdAggInst_Click(main);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(righe("SELECT Denominazione FROM Operatori WHERE GrupOpe = 'A' AND Operatore = 123"), QStringList{"ENTE"});

  // The waiting panel's cancel stops a request that gets no answer: no completion is left from the
  // good request before it.
  server().setMode(test::FakeRegionServer::kAziende, test::FakeRegionServer::Mode::Stall);
  QTimer annulla;
  QObject::connect(&annulla, &QTimer::timeout, [this] {
    if (!main.inet.StillExecuting()) return;
    main.inet.Cancel();
    main.nascondiAttesa();
  });
  annulla.start(10);
  Avvio();
  SceltaAziende({"A", "124"});
  ui->expectMessage(ui::vbOK, "Lo scarico non è andata a buon fine.");
  cmdAggInst_Click(main);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_FALSE(main.attesa);
}

}  // namespace
