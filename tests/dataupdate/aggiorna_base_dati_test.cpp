// The database update: who may run it, the exclusive hold, the blocked rows' log, and the restore
// of the safety copy when a loader fails.
#include <QDir>
#include <QListWidget>

#include "dataupdate/aggiorna_base_dati.h"
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/frm_conferma.h"
#include "caricamenti.h"
#include "platform/ui/program_end.h"
#include "shared/db_backup.h"
#include "support/guasti.h"

#include <sqlite3.h>

namespace {

using test::RegistroProva;

class AggiornaBaseDatiTest : public RegistroProva {
 protected:
  void SetUp() override {
    CopiaCampioni();
    InstallaBaseDati();
    ASSERT_TRUE(ui->messages().isEmpty());
    ui->clear();
  }

  QStringList Cartella(const QString& nome) { return QDir(file(nome)).entryList(QDir::Files, QDir::Name); }
  QStringList FileTx1() { return QDir(home.path()).entryList({"*.tx1"}, QDir::Files, QDir::Name); }
  QByteArray BytesDatabase() { return home.read("VESTRAMIL.mdb"); }
  // The connection is back in the installation's usual (shared) mode and works.
  void ConnessioneUsuale() {
    ASSERT_TRUE(CorsiDB.isOpen());
    EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
    EXPECT_EQ(conta("CorsiOper"), 3);
    test::ConnectionInOtherProcess altro(gPathDB, db::OpenMode::Shared, PasswordDB());
    EXPECT_TRUE(altro.opened());
  }

  test::MainProva main;
  QList<bool> riaperture;
  // Each reopening of the safety copy and of its restore, and how.
  const RiaperturaDB riapri = [this](bool esclusivo) {
    riaperture << esclusivo;
    CorsiDB.close();
    CorsiDB.open(gPathDB, PasswordDB(), esclusivo ? db::OpenMode::Exclusive : db::OpenMode::Shared);
    RicollegaComandiDE();
  };
};

TEST_F(AggiornaBaseDatiTest, OnlyAServerRuns) {
  CopiaCampioni({"oper.tx1", "compo.tx1"});
  struct Caso {
    const char* caption;
    const char* titolo;
  };
  for (const Caso& c : {Caso{"VESTRAMIL ___CLIENT___", "Funzione non disponibile"},
                        Caso{"***SERVER*** CLIENT", "Funzione non disponibile"},
                        Caso{"VESTRAMIL ***server***", "Anomalia"}}) {
    ui->clear();
    main.testoCaption = c.caption;
    ui->expectMessage(ui::vbOK);
    EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::Rifiutato) << c.caption;
    EXPECT_EQ(ui->calls().back().title, c.titolo);
    EXPECT_EQ(ui->calls().back().flags, ui::vbCritical);
    EXPECT_EQ(FileTx1(), QStringList({"compo.tx1", "oper.tx1"}));
    EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
  }
  EXPECT_EQ(ui->messages().back(),
            "ATTENZIONE: impossibile rilevare tipo di installazione in uso (SERVER/CLIENT). \n\r\n\rContattare il "
            "servizio di assistenza ORVEK riportando questo messaggio.");
  EXPECT_TRUE(riaperture.isEmpty());
}

TEST_F(AggiornaBaseDatiTest, BlockedRowsAreLoggedAndTheLogOffered) {
  Domanda(1, "A", 101, "001", 1);  // printed in final form: its operator and components stay
  const QStringList prima = righe("SELECT * FROM CorsiOper WHERE Operatore = 101");
  CopiaCampioni();
  Scrivi("oper.tx1", {Riga({"A", "101", "NOME NUOVO", "ENT", "CF", "", "", "", "", "", "", "", "1", "1"}),
                      Riga({"C", "7", "UNIVERSITA' RINNOVATA", "UNI", "CF7", "", "", "", "", "", "", "", "2", ""})});
  // A decoding table in the same download: loaded while the database is held exclusively.
  home.write("aggiorna.tab", "");
  txt::writeLines(file("Orari.txt"), {"#AGGIORNAMENTO#", "#4#,#FESTIVO#"});

  ui->expectMessage(ui::vbYes, "Visualizzare subito il file di log?");
  ui->expectMessage(ui::vbOK, "Aggiornamento Base Dati effettuato.");
  EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::Aggiornato);

  const QString log = file("AggiornaDB.LOG");
  EXPECT_EQ(ui->messages().front(), "E' stato creato un file di log con nome: " + log +
                                        ", contenente alcune note all'aggiornamento. E' possibile leggerlo usando il "
                                        "Blocco Note di Windows.\n\r\n\rVisualizzare subito il file di log?");
  for (const auto& call : ui->calls()) {
    if (call.kind == "message" && call.text.contains("file di log")) {
      EXPECT_EQ(call.flags, ui::vbYesNo);
    }
  }
  EXPECT_EQ(ui->callsOf("textfile"), QStringList{log});
  EXPECT_TRUE(home.read("AggiornaDB.LOG").contains("Operatore A-101 non aggiornato"));
  EXPECT_EQ(righe("SELECT * FROM CorsiOper WHERE Operatore = 101"), prima);
  EXPECT_EQ(righe("SELECT Denominazione FROM CorsiOper WHERE Operatore = 7"),
            QStringList{"UNIVERSITA' RINNOVATA"});
  EXPECT_EQ(righe("SELECT CodOra FROM Orari WHERE CodOra = 4"), QStringList{"4"});

  EXPECT_EQ(main.modiDuranteCaricamento.value(0), db::OpenMode::Exclusive);
  EXPECT_EQ(riaperture, QList<bool>{true});  // the safety copy kept the database exclusive
  EXPECT_FALSE(esiste("VESTRAMIL.mdb_BAK"));
  EXPECT_TRUE(FileTx1().isEmpty());
  EXPECT_EQ(Cartella("CAR").filter(".car"),
            QStringList({"compo.car", "corsipre.car", "oper.car", "percmod.car", "sediocc.car", "sediutil.car"}));
  ConnessioneUsuale();
}

// Another account of the installation's group may put a link at the archive folder CAR, or at the
// log, to files of the user's outside the folder: the log, written anew, replaces its link as itself,
// and the move into CAR is refused naming the folder, its files staying in the program folder;
// nothing outside changes.
TEST_F(AggiornaBaseDatiTest, LinksAtTheArchiveFolderOrTheLogReachNothingOutsideTheFolder) {
  Domanda(1, "A", 101, "001", 1);  // printed in final form: the update logs its operator
  CopiaCampioni();
  Scrivi("oper.tx1", {Riga({"A", "101", "NOME NUOVO", "ENT", "CF", "", "", "", "", "", "", "", "1", "1"})});
  home.write("fuori/oper.car", "mio");
  home.write("fuori/note.txt", "mie note");
  QDir(file("CAR")).removeRecursively();  // the installation's archive, as another account may remove it
  ASSERT_TRUE(home.link(home.file("fuori"), "CAR"));
  ASSERT_TRUE(home.link(home.file("fuori/note.txt"), "AggiornaDB.LOG"));

  ui->expectMessage(ui::vbNo, "Visualizzare subito il file di log?");
  ui->expectMessage(ui::vbOK, "Errore  70 --> Autorizzazione negata: " + file("CAR"));
  ui->expectMessage(ui::vbOK, "Aggiornamento Base Dati effettuato.");
  EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::Aggiornato);

  EXPECT_EQ(QDir(file("fuori")).entryList(QDir::Files, QDir::Name), QStringList({"note.txt", "oper.car"}));
  EXPECT_EQ(home.read("fuori/oper.car"), "mio");
  EXPECT_EQ(home.read("fuori/note.txt"), "mie note");
  EXPECT_FALSE(QFileInfo(file("AggiornaDB.LOG")).isSymLink());
  EXPECT_TRUE(home.read("AggiornaDB.LOG").contains("Operatore A-101 non aggiornato"));
  EXPECT_TRUE(FileTx1().contains("oper.tx1"));
  ConnessioneUsuale();
}

// Two spellings of the operator file in the folder: the confirmation lists the operators of the
// one the update then loads.
TEST_F(AggiornaBaseDatiTest, WithTwoSpellingsTheConfirmationListsTheOperatorFileTheUpdateLoads) {
  CopiaCampioni();
  Scrivi("oper.tx1", {Riga({"A", "303", "ENTE NUOVO", "ENT", "CF303", "", "", "", "", "", "", "", "3", "3"})});
  Scrivi("Oper.tx1", {Riga({"C", "404", "ENTE VECCHIO", "UNI", "CF404", "", "", "", "", "", "", "", "4", "4"})});
  QStringList voci;
  {
    frmConferma conferma;
    const auto* lista = conferma.findChild<QListWidget*>("Lista");
    ASSERT_NE(lista, nullptr);
    for (int i = 0; i < lista->count(); ++i) voci << lista->item(i)->text();
  }
  EXPECT_EQ(voci, QStringList{"A303      CF303   ENTE NUOVO"});
  ui->expectMessage(ui::vbOK, "Aggiornamento Base Dati effettuato.");
  EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::Aggiornato);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(righe("SELECT GrupOpe || Operatore || ' ' || Denominazione FROM CorsiOper WHERE Operatore IN (303, 404)"),
            QStringList{"A303 ENTE NUOVO"});
}

TEST_F(AggiornaBaseDatiTest, AFailingLoaderPutsTheDatabaseBackByteForByte) {
  CopiaCampioni();
  Scrivi("oper.tx1", {Riga({"A", "303", "ENTE NUOVO", "ENT", "CF3", "", "", "", "", "", "", "", "3", "3"})});
  Scrivi("compo.tx1", {Riga({"A", "303", "x", "SL", "SEDE", "A00101"})});
  home.write("AggiornaDB.LOG", "vecchio\r\n");
  const QByteArray prima = BytesDatabase();

  ui->expectMessage(ui::vbOK);  // the component loader's own box
  ui->expectMessage(ui::vbOK, "Ripristino della base dati riuscito");
  EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::NonAggiornato);

  EXPECT_EQ(ui->calls().back().flags, ui::vbInformation);
  EXPECT_EQ(BytesDatabase(), prima);
  EXPECT_EQ(conta("CorsiOper"), 3);  // the operator loaded first is gone too
  EXPECT_EQ(riaperture, (QList<bool>{true, true}));
  EXPECT_FALSE(esiste("VESTRAMIL.mdb_BAK"));
  EXPECT_FALSE(esiste("AggiornaDB.LOG"));
  EXPECT_TRUE(FileTx1().isEmpty());
  EXPECT_EQ(Cartella("BAD"),
            QStringList({"compo.car", "corsipre.car", "oper.car", "percmod.car", "sediocc.car", "sediutil.car"}));
  ConnessioneUsuale();
}

// The program killed while the components are written, after the operators: the register is the
// one before the update, whole, and the next start removes the safety copy left behind.
TEST_F(AggiornaBaseDatiTest, AKillHalfWayLeavesTheRegisterAsItWas) {
  CopiaCampioni();
  QStringList operatori = txt::readLines(file("oper.tx1"));
  operatori.replaceInStrings("UNIVERSITA' DI CASTELVERDE", "UNIVERSITA' RINNOVATA");
  Scrivi("oper.tx1", operatori);
  // A changed component, so that the update does write into CorsiCompo (unchanged rows are not written).
  QStringList componenti = txt::readLines(file("compo.tx1"));
  componenti.replaceInStrings("SEDE DI MONTEPIANO", "SEDE DI MONTEPIANO RINNOVATA");
  Scrivi("compo.tx1", componenti);
  const QString tutti = "SELECT * FROM CorsiOper ORDER BY GrupOpe, Operatore";
  const QStringList prima = righe(tutti);
  CorsiDB.close();

  const test::FineFiglio fine = test::EseguiInFiglio([this] {
    const RiaperturaDB uccidiAiComponenti = [this](bool esclusivo) {
      riapri(esclusivo);
      sqlite3_update_hook(
          CorsiDB.handle(),
          [](void*, int, const char*, const char* tabella, sqlite3_int64) {
            if (qstricmp(tabella, "CorsiCompo") == 0) test::Uccidi();
          },
          nullptr);
    };
    AggiornaBaseDati(main, uccidiAiComponenti);
  });
  ASSERT_TRUE(fine.ucciso) << fine.codice;
  EXPECT_TRUE(esiste("VESTRAMIL.mdb_BAK"));

  Riapri();
  EXPECT_EQ(righe(tutti), prima);
  CorsiDB.close();
  ASSERT_TRUE(RimuoviResiduiInterrotti(gPathDB, {home.path()}, {}));
  EXPECT_FALSE(esiste("VESTRAMIL.mdb_BAK"));
}

// A damaged database is refused before anything is loaded or copied; the download stays.
TEST_F(AggiornaBaseDatiTest, ADamagedDatabaseIsNotUpdated) {
  CopiaCampioni();
  {
    db::Transaction t(CorsiDB);
    for (int i = 0; i < 300; ++i)
      CorsiDB.execute("INSERT INTO Professioni (CodProf, DesProf) VALUES (?, ?)", {QString::number(i), QString(60, 'p')});
    t.commit();
  }
  CorsiDB.close();
  ASSERT_TRUE(test::DanneggiaUltimaPagina(gPathDB));
  Riapri();
  ui->expectMessage(ui::vbOK, "ATTENZIONE: la base dati risulta danneggiata (");
  EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::Rifiutato);
  EXPECT_EQ(ui->calls().back().title, "Aggiornamento Base Dati");
  EXPECT_TRUE(riaperture.isEmpty());
  EXPECT_FALSE(esiste("VESTRAMIL.mdb_BAK"));
  EXPECT_EQ(FileTx1().size(), 6);
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
}

TEST_F(AggiornaBaseDatiTest, AnIncompleteDownloadGoesToBadWithoutACopy) {
  CopiaCampioni({"oper.tx1", "compo.tx1", "sediocc.tx1"});
  home.write("AggiornaDB.LOG", "vecchio\r\n");
  ui->expectMessage(ui::vbOK, "Mancano uno o più files di testo necessari.");
  EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::NonAggiornato);
  EXPECT_EQ(ui->calls().back().title, "Aggiornamento Base Dati");
  EXPECT_EQ(Cartella("BAD"), QStringList({"compo.car", "oper.car", "sediocc.car"}));
  EXPECT_EQ(home.read("AggiornaDB.LOG"), "vecchio\r\n");  // a run that stops before the loaders
  EXPECT_TRUE(riaperture.isEmpty());
  ConnessioneUsuale();
}

TEST_F(AggiornaBaseDatiTest, WithoutARegisterDownloadOnlyTablesLoad) {
  EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::SoloTabelle);
  EXPECT_TRUE(ui->messages().isEmpty());
  EXPECT_FALSE(QDir(file("BAD")).exists());
  ConnessioneUsuale();

  // A stand-alone installation's usual mode is the exclusive one.
  gTipoInstallazione = QStringLiteral("StandAlone");
  EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::SoloTabelle);
  EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Exclusive);
}

TEST_F(AggiornaBaseDatiTest, NoExclusiveUseEndsTheProgramAndDropsTheDownload) {
  CopiaCampioni();
  test::ConnectionInOtherProcess client(gPathDB, db::OpenMode::Shared, PasswordDB());
  ASSERT_TRUE(client.opened());
  ui->expectMessage(ui::vbOK, "Qualche client potrebbe ancora essere connesso");
  EXPECT_THROW(AggiornaBaseDati(main, riapri), ui::ProgramEnd);
  EXPECT_TRUE(FileTx1().isEmpty());
}

// A table file the update cannot load ends the program; its box comes once the database is closed,
// so that another workstation may start meanwhile.
TEST_F(AggiornaBaseDatiTest, ATableFileThatEndsTheProgramIsSaidWithTheDatabaseClosed) {
  home.write("aggiorna.tab", "");
  txt::writeLines(file("Orari.txt"), {"#AGGIORNAMENTO#", "#4#,#FESTIVO#", "#NOVE#,#NOTTURNO#"});
  ui->expectMessage(ui::vbOK, "durante l'aggiornamento della tabella Orari, record 2.", [] {
    EXPECT_FALSE(CorsiDB.isOpen());
    EXPECT_TRUE(test::ConnectionInOtherProcess(gPathDB, db::OpenMode::Shared, PasswordDB()).opened());
  });
  EXPECT_THROW(AggiornaBaseDati(main, riapri), ui::ProgramEnd);
  EXPECT_EQ(ui->messages(), QStringList{"Errore  13 --> Tipo non corrispondente\r\ndurante l'aggiornamento della tabella "
                                        "Orari, record 2.\n\rImpossibile continuare."});
  EXPECT_TRUE(riaperture.isEmpty());
}

// The question of an empty table file stands with the database in its usual mode, so another
// workstation opens it meanwhile; a Yes takes the database back alone for the rest of the update,
// or, a workstation still connected, says so and ends the program as the first taking does.
TEST_F(AggiornaBaseDatiTest, AnEmptyTableFileIsAskedAboutWithTheDatabaseLetGo) {
  const struct {
    const char* caso;
    int risposta;
    bool resta;  // the other workstation is still connected when the user answers
    const char* dopo;  // the box that follows the answer, if any
  } casi[] = {
      {"sì", ui::vbYes, false, "Aggiornamento Base Dati effettuato."},
      {"sì, un client connesso", ui::vbYes, true, "Qualche client potrebbe ancora essere connesso"},
      {"no", ui::vbNo, false, nullptr},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    ui->clear();
    riaperture.clear();
    main.modiDuranteCaricamento.clear();
    CopiaCampioni();
    home.write("aggiorna.tab", "");
    home.write("Province.txt", "");
    txt::writeLines(file("Orari.txt"), {"#AGGIORNAMENTO#", "#4#,#FESTIVO#"});
    std::optional<test::ConnectionInOtherProcess> client;
    ui->expectMessage(c.risposta, "ATTENZIONE: il file " + file("Province.txt") + " è vuoto.", [&] {
      EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
      client.emplace(gPathDB, db::OpenMode::Shared, PasswordDB());
      EXPECT_TRUE(client->opened());
      if (!c.resta) client.reset();
    });
    if (c.dopo) ui->expectMessage(ui::vbOK, QString::fromUtf8(c.dopo));
    if (c.risposta == ui::vbYes && !c.resta) {
      EXPECT_EQ(AggiornaBaseDati(main, riapri), EsitoAggiornamento::Aggiornato);
      EXPECT_EQ(righe("SELECT DesOra FROM Orari WHERE CodOra = 4"), QStringList{"FESTIVO"});
      EXPECT_EQ(main.modiDuranteCaricamento.value(0), db::OpenMode::Exclusive);
      EXPECT_EQ(riaperture, QList<bool>{true});
      EXPECT_TRUE(FileTx1().isEmpty());
      EXPECT_FALSE(esiste("aggiorna.tab"));
      ConnessioneUsuale();
    } else {
      EXPECT_THROW(AggiornaBaseDati(main, riapri), ui::ProgramEnd);
      EXPECT_FALSE(CorsiDB.isOpen());
      EXPECT_TRUE(riaperture.isEmpty());  // nothing of the register was touched
      // Dropped where the database could not be had alone; kept for the next update after a No.
      EXPECT_EQ(FileTx1().isEmpty(), c.resta);
    }
    EXPECT_EQ(ui->pending(), 0);
    client.reset();
    for (const QString& f : FileTx1() + QStringList{"aggiorna.tab", "Province.txt", "Orari.txt"}) QFile::remove(file(f));
  }
}

}  // namespace
