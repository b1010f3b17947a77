// "Aggiorna base dati" beside the other runs of its installation: while a box of the command waits
// for the user, another start of the program and another download, each a process of its own, go
// through at once; and a company download that another run replaced or loaded meanwhile is neither
// loaded nor discarded.
#include <QProcess>
#include <QTemporaryDir>

#include "comando_aggiorna.h"
#include "platform/text/line_io.h"

namespace {

using test::Clicca;
using test::FakeRegionServer;

class AltreEsecuzioni : public ComandoAggiorna {
 protected:
  // Another run in the program folder: a start as far as its database opening ("sguardo"), or a
  // download's work on a reply ("estrai" with the download and the reply's bytes). What it printed.
  QString altraEsecuzione(const QStringList& argomenti, const QByteArray& risposta = {}) {
    QStringList tutti = argomenti;
    if (!risposta.isNull()) {
      QFile f(risposte_.filePath("risposta" + QString::number(++risposte)));
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(risposta);
      tutti << f.fileName();
    }
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VESTRAMIL_HOME", home.path());
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(ambiente);
    p.start(SCARICO_INTERROTTO, tutti);
    // A holder of the folder's lock would keep it waiting two minutes, then fail naming the lock.
    EXPECT_TRUE(p.waitForFinished(180000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // A start and a table download, each through without a box.
  void unAvvioEUnoScarico() {
    const QString avvio = altraEsecuzione({"sguardo", home.path()});
    EXPECT_TRUE(avvio.startsWith("avvio ")) << avvio.toStdString();
    EXPECT_FALSE(avvio.contains("box:")) << avvio.toStdString();
    const QString scarico = altraEsecuzione(
        {"estrai", "tabelle"}, FakeRegionServer::package({{"Orari.txt", {"#AGGIORNAMENTO#", "#6#,#FESTIVO#"}}}));
    EXPECT_EQ(scarico.toStdString(), "scritti: Orari.txt\n");
  }
  // Another company download with its own companies.
  void altreAziende() {
    const QString scarico = altraEsecuzione(
        {"estrai", "aziende"},
        FakeRegionServer::package({{"Operatori.txt", {"#AGGIORNAMENTO#", "#B#,#77#,#ALTRA AZIENDA#,#IMP#,#CF#,#PI#,#1#"}}}));
    EXPECT_EQ(scarico.toStdString(), "scritti: Operatori.txt Aggiorna.tab\n");
  }
  QStringList aziendeCaricate() { return righe("SELECT Denominazione FROM Operatori WHERE Operatore IN (123, 77) ORDER BY 1"); }

  void SetUp() override {
    ComandoAggiorna::SetUp();
    impostazioniComplete();
    creaAiuto();
    server().companyPackage = FakeRegionServer::package(
        {{"Operatori.txt", {"#AGGIORNAMENTO#", "#A#,#123#,#ENTE DI PROVA#,#ENT#,#01234567890#,#01234567890#,#1#"}}});
  }

 private:
  QTemporaryDir risposte_;
  int risposte = 0;
};

TEST_F(AltreEsecuzioni, WhileTheCommandsBoxesStandAnotherStartAndDownloadGoThrough) {
  // The company check's box: one of the two companies asked for is missing.
  Avvio();
  SceltaAziende({"A", "123", "A", "124"});
  ui->expectMessage(ui::vbOK, "Scarico.log", [this] { unAvvioEUnoScarico(); });
  cmdAggInst_Click(main);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(ui->callsOf("textfile"), QStringList{home.file("Scarico.log")});
  EXPECT_EQ(aziendeCaricate(), QStringList{"ENTE DI PROVA"});
  // The other download's table came in the folder meanwhile; the update loaded it with the companies.
  EXPECT_EQ(righe("SELECT DesOra FROM Orari WHERE CodOra = 6"), QStringList{"FESTIVO"});

  // The register update's last box.
  ui->clear();
  Avvio();
  SceltaRegistroConfermata();
  ui->expectMessage(ui::vbOK, "Aggiornamento Base Dati effettuato.", [this] {
    EXPECT_EQ(altraEsecuzione({"estrai", "registro"}, server().registerPackage).left(9), "scritti: ");
  });
  ui->expectMessage(ui::vbOK, "Scarico dei dati di aggiornamento/installazione completato.");
  cmdAggInst_Click(main);
  EXPECT_EQ(ui->pending(), 0);
  // The register the other download brought waits for the next update.
  EXPECT_TRUE(FileTx1().contains("oper.tx1", Qt::CaseInsensitive)) << FileTx1().join(' ').toStdString();
}

// Every box of the register update comes once the update has let the database go: while the log
// question, the last box or the restore's result stands, another workstation starts and opens the
// database.
TEST_F(AltreEsecuzioni, WhileTheUpdatesBoxesStandAnotherStartOpensTheDatabase) {
  // A row of an application printed in final form, so that the update leaves it and offers its log.
  CorsiDB.execute("INSERT INTO Installazione (NumDoma, GrupOpe, Operatore, Prov, DomandaStampata) "
                  "VALUES (1, 'A', 202, '001', 1)");
  // A component whose number is no number: the component loader fails and the safety copy goes back.
  QList<QPair<QString, QStringList>> guasto;
  for (const char* nome : {"oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1", "corsipre.tx1", "percmod.tx1"})
    guasto.append({nome, txt::readLines(Campione(nome))});
  guasto[1].second[0].replace("#A#,#101#,#1#,", "#A#,#101#,#x#,");
  const struct {
    const char* caso;
    QByteArray pacchetto;                            // the register the server sends
    QList<QPair<int, const char*>> riquadri;         // the update's boxes: answer and text
    bool completato;                                 // the command's own box follows
  } casi[] = {
      {"aggiornato", server().registerPackage,
       {{ui::vbNo, "Visualizzare subito il file di log?"}, {ui::vbOK, "Aggiornamento Base Dati effettuato."}}, true},
      {"ripristinato", test::FakeRegionServer::package(guasto),
       {{ui::vbOK, "durante il caricamento dei dati anagrafici del COMPONENTE/I"},
        {ui::vbOK, "Ripristino della base dati riuscito"}},
       false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    ui->clear();
    server().registerPackage = c.pacchetto;
    Avvio();
    SceltaRegistroConfermata();
    for (const auto& [risposta, testo] : c.riquadri)
      ui->expectMessage(risposta, QString::fromUtf8(testo), [this] {
        EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
        const QString avvio = altraEsecuzione({"sguardo", home.path()});
        EXPECT_TRUE(avvio.startsWith("avvio ")) << avvio.toStdString();
        EXPECT_FALSE(avvio.contains("box:")) << avvio.toStdString();
      });
    if (c.completato) ui->expectMessage(ui::vbOK, "Scarico dei dati di aggiornamento/installazione completato.");
    cmdAggInst_Click(main);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(CorsiDB.mode(), db::OpenMode::Shared);
  }
}

// The companies of this command, replaced by another download while its box stands: the load, or
// the discard after a refusal, says so and leaves the other download's files as they are.
TEST_F(AltreEsecuzioni, CompaniesAnotherRunReplacedMeanwhileAreNeitherLoadedNorDiscarded) {
  struct Caso {
    const char* caption;
    const char* box;          // the box during which the other download runs
    const char* conseguenza;  // what the command then says was not done
  };
  const Caso casi[] = {
      {"VESTRAMIL ***SERVER***", "Scarico.log", "Nessuna azienda è stata caricata."},
      {"VESTRAMIL ___CLIENT___", "disponibile solo dalle installazioni di tipo SERVER", "Nessun file è stato rimosso."},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.caption);
    ui->clear();
    main.testoCaption = QString::fromLatin1(c.caption);
    Avvio();
    SceltaAziende({"A", "123", "A", "124"});
    if (QByteArray(c.box) != "Scarico.log") ui->expectMessage(ui::vbOK, "Scarico.log");
    ui->expectMessage(ui::vbOK, QString::fromUtf8(c.box), [this] { altreAziende(); });
    ui->expectMessage(ui::vbOK, "ATTENZIONE: nel frattempo un altro scarico dei dati ha sostituito o caricato le aziende "
                                "scaricate nella cartella del programma. " +
                                    QString::fromUtf8(c.conseguenza));
    cmdAggInst_Click(main);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_TRUE(aziendeCaricate().isEmpty()) << aziendeCaricate().join(' ').toStdString();
    EXPECT_TRUE(home.read("Operatori.txt").contains("ALTRA AZIENDA"));
    EXPECT_TRUE(QFile::exists(home.file("Aggiorna.tab")));
    QFile::remove(home.file("Operatori.txt"));
    QFile::remove(home.file("Aggiorna.tab"));
  }
}

}  // namespace
