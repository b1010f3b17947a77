#include "dataupdate/caricamento_tabelle.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>

#include "platform/ui/program_end.h"
#include "caricamenti.h"
#include "support/guasti.h"

#include <sqlite3.h>

using test::EtichetteRegistrate;
using test::ScriviTabella;

namespace {

// Two tables of the set, walked Scolari before Province.
const QString kScolariProvince = QStringLiteral(
    "SELECT 'S', CodScol, DesScol FROM Scolari UNION ALL SELECT 'P', PROV, DesProv FROM Province ORDER BY 1, 2");

class Caricamento : public test::InstallazioneTest {
 protected:
  void SetUp() override { apri(); }
  EtichetteRegistrate av;

  // The n-th message box shown.
  const ui::ScriptedInteraction::Call& messaggio(int n) {
    for (const auto& c : ui->calls())
      if (c.kind == "message" && n-- == 0) return c;
    static const ui::ScriptedInteraction::Call nessuna;
    return nessuna;
  }
  void installaCampioni() {
    test::CopiaCampioni(home);
    CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
    ASSERT_EQ(ui->pending(), 0);
  }
};

TEST_F(Caricamento, WithoutFlagNothingHappens) {
  test::CopiaCampioni(home);
  QFile::remove(home.file("installa.tab"));
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  EXPECT_FALSE(av.mostrata);
  EXPECT_EQ(av.chiamate, 0);
  EXPECT_EQ(conta("Comuni"), 0);
  EXPECT_TRUE(ui->calls().empty());
}

TEST_F(Caricamento, BothFlagsWarnAndLoadNothing) {
  test::CopiaCampioni(home);
  home.write("Aggiorna.tab", "");
  ui->expectMessage(ui::vbOK, "Rilevata presenza di entrambi i files INSTALLA.TAB e AGGIORNA.TAB.");
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  EXPECT_EQ(messaggio(0).title, "Installa/Aggiorna tabelle di decodifica");
  EXPECT_EQ(conta("Province"), 0);
  EXPECT_TRUE(esiste("installa.tab"));
  EXPECT_TRUE(esiste("Aggiorna.tab"));
  EXPECT_TRUE(esiste("Province.txt"));
}

TEST_F(Caricamento, SampleFilesInstallEveryTableAndMoveToCar) {
  const QStringList tabelle = test::CopiaCampioni(home);
  QMap<QString, int> attese;
  for (const QString& t : tabelle) attese[t] = test::RigheDati(home.file(t + ".txt"));
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  EXPECT_TRUE(gModoInstallazione);
  EXPECT_TRUE(av.mostrata);
  EXPECT_EQ(av.valori["lblTitolo"], "INSTALLAZIONE TABELLE");
  EXPECT_EQ(av.valori["Label4"], "Attendere ....");
  // Walked in descending order of name: the last table shown is the first by name.
  EXPECT_EQ(av.valori["lblTabe"], "Accreditamenti");
  EXPECT_EQ(av.valori["lblNRec"], QString::number(attese["Accreditamenti"]));
  for (const QString& t : tabelle) {
    EXPECT_EQ(conta(t), attese[t]) << t.toStdString();
    EXPECT_FALSE(esiste(t + ".txt")) << t.toStdString();
    EXPECT_TRUE(esiste("Car/" + t + ".txt")) << t.toStdString();
  }
  EXPECT_FALSE(esiste("installa.tab"));
  // NULL fields give no value; the rest is stored as written.
  EXPECT_EQ(righe("SELECT TipoCompo, Descrizione, Note FROM TipoCompo WHERE TipoCompo = 'SL'"),
            QStringList{"SL|SEDE LEGALE|<null>"});
  EXPECT_EQ(righe("SELECT Denominazione, SigProv FROM QryComuni WHERE CodComune = 'A00102'"),
            QStringList{"MONTEPIANO D'ARDENZA|AZ"});
}

TEST_F(Caricamento, UpdateMergesByTrimmedKeyAndShowsTheWaitingLabel) {
  installaCampioni();
  av.valori.clear();
  home.write("Aggiorna.tab", "");
  ScriviTabella(home, "Comuni.txt", "#AGGIORNAMENTO#",
                {"# A00101 #,#ARDENZA CITTA'#,#10100#,#001#,#B01#,#A001#",
                 "#A00104#,#NUOVO BORGO#,#10130#,#001#,#B02#,#A004#"});
  CaricaTabelleDecodifica(VarianteCaricamento::Aggiornamento, av);
  EXPECT_FALSE(gModoInstallazione);
  EXPECT_EQ(av.valori["lblAttesa"], "Aggiornamento Comuni - 2");
  EXPECT_FALSE(av.valori.contains("lblTitolo"));
  EXPECT_EQ(conta("Comuni"), 9);
  EXPECT_EQ(righe("SELECT CodComune, Denominazione FROM Comuni WHERE CodComune IN ('A00101','A00104') "
                     "ORDER BY CodComune"),
            (QStringList{"A00101|ARDENZA CITTA'", "A00104|NUOVO BORGO"}));
  EXPECT_FALSE(esiste("Aggiorna.tab"));
}

TEST_F(Caricamento, HeaderDecidesTheModeForTheFollowingFiles) {
  installaCampioni();
  // Walked Scolari, Orari, Destin: a bad header inherits the mode of the file before it.
  home.write("aggiorna.tab", "");
  ScriviTabella(home, "Scolari.txt", "#INSTALLAZIONE#", {"#7#,#DOTTORATO#"});
  ScriviTabella(home, "Orari.txt", "installazione", {"#4#,#FESTIVO#"});
  ScriviTabella(home, "Destin.txt", "INSTALLAZIONE ", {"#3#,#DOTTORANDI#"});
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  EXPECT_EQ(righe("SELECT CodScol FROM Scolari"), QStringList{"7"});
  EXPECT_EQ(righe("SELECT CodOra FROM Orari ORDER BY CodOra"), QStringList{"4"});
  EXPECT_EQ(righe("SELECT CodDest FROM Destin ORDER BY CodDest"), QStringList{"3"});
  EXPECT_TRUE(gModoInstallazione);
}

TEST_F(Caricamento, ValueRules) {
  home.write("installa.tab", "");
  // Trimmed before the cut: leading blanks cost no real character. " NULL" is the text NULL.
  ScriviTabella(home, "Province.txt", "#INSTALLAZIONE#",
                {"#001#,#  ARDENZA  #,#  AZX#,#null#", "#002#,# NULL#,#BM#,#NULL#"});
  ScriviTabella(home, "ProvinceLoghiIndir.txt", "#INSTALLAZIONE#", {"#001#,#INTESTAZIONE#,#VIA ROMA 1#,#LOGO1#"});
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  EXPECT_EQ(righe("SELECT PROV, DesProv, SigProv, REGIONE FROM Province ORDER BY PROV"),
            (QStringList{"001|ARDENZA|AZ|<null>", "002|NULL|BM|<null>"}));
  EXPECT_EQ(righe("SELECT LOGO FROM ProvinceLoghiIndir"), QStringList{"LOGO1"});

  // The update variant passes over LOGO.
  home.write("aggiorna.tab", "");
  ScriviTabella(home, "ProvinceLoghiIndir.txt", "#AGGIORNAMENTO#",
                {"#001#,#   INTESTAZIONE 2#,#VIA ROMA 2#,#LOGO2#", "#002#,#B#,#C#,#LOGO3#"});
  CaricaTabelleDecodifica(VarianteCaricamento::Aggiornamento, av);
  EXPECT_EQ(righe("SELECT PROV, Intestazione, Indirizzo, LOGO FROM ProvinceLoghiIndir ORDER BY PROV"),
            (QStringList{"001|INTESTAZIONE 2|VIA ROMA 2|LOGO1", "002|B|C|<null>"}));
}

// Files as wide as the region writes them: the columns the table adds after the file's own take
// their default on a new row and keep what they hold on a row that is overwritten.
TEST_F(Caricamento, FilesNarrowerThanTheirTableLoad) {
  using Carica = std::function<void()>;
  const std::vector<std::pair<const char*, Carica>> caricatori = {
      {"catalog walk", [this] { CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av); }},
      {"fixed list", [this] { CaricaTabelleFisse(av); }},
      {"update walk", [this] { CaricaTabelleDecodifica(VarianteCaricamento::Aggiornamento, av); }},
  };
  for (const auto& [nome, carica] : caricatori) {
    SCOPED_TRACE(nome);
    CorsiDB.executeScript(
        "DELETE FROM AzioneDestin; DELETE FROM AzioneScolari; DELETE FROM MassimaliPar;"
        "INSERT INTO AzioneDestin VALUES ('C', '1', '01', 1, 10);"
        "INSERT INTO AzioneScolari VALUES ('C', '1', '01', 5, 10);"
        "INSERT INTO MassimaliPar VALUES ('001', 'C', '1', '01', '1', 0, 600, 1, 2, 21, 100, 0, 25, 10, 1);");
    const bool aggiorna = std::string(nome) == "update walk";
    home.write(aggiorna ? "aggiorna.tab" : "installa.tab", "");
    const QString intestazione = aggiorna ? "#AGGIORNAMENTO#" : "#INSTALLAZIONE#";
    ScriviTabella(home, "AzioneDestin.txt", intestazione, {"#C#,#1#,#01#,#1#", "#C#,#1#,#01#,#7#"});
    ScriviTabella(home, "AzioneScolari.txt", intestazione, {"#C#,#1#,#01#,#5#"});
    ScriviTabella(home, "MassimaliPar.txt", intestazione,
                  {"#001#,#C#,#1#,#01#,#1#,#0#,#600#,#1#,#2#,#21#,#150#,#0#,#25#"});
    carica();
    EXPECT_EQ(ui->pending(), 0);
    const QString tenuta = aggiorna ? "10" : "<null>";  // the stored row's own CodTipologia
    EXPECT_EQ(righe("SELECT CodDest, CodTipologia FROM AzioneDestin WHERE CodAzione = '01' ORDER BY CodDest"),
              (QStringList{"1|" + tenuta, "7|<null>"}));
    EXPECT_EQ(righe("SELECT CodScol, CodTipologia FROM AzioneScolari WHERE CodAzione = '01'"),
              QStringList{"5|" + tenuta});
    EXPECT_EQ(righe("SELECT ParA1, ParC1, CodTipologia, DurataTotIter FROM MassimaliPar "
                       "WHERE MaxOre = 600 AND CodSpesa = 21"),
              QStringList{"150|25|" + tenuta + "|" + (aggiorna ? "1" : "<null>")});
    for (const char* f : {"AzioneDestin.txt", "AzioneScolari.txt", "MassimaliPar.txt"}) EXPECT_FALSE(esiste(f)) << f;
  }
}

// A failing row ends the program with every table of the set as it was, the one loaded before it
// too; the flag goes, so the next start comes up without taking the load up again.
TEST_F(Caricamento, FailingRowRollsTheSetBackAndIsNotTakenUpAgain) {
  installaCampioni();
  const QStringList prima = righe(kScolariProvince);
  home.write("installa.tab", "");
  // Walked Scolari, then Province, whose third data row repeats the first key.
  ScriviTabella(home, "Scolari.txt", "#INSTALLAZIONE#", {"#7#,#DOTTORATO#"});
  ScriviTabella(home, "Province.txt", "#INSTALLAZIONE#",
                {"#010#,#UNO#,#U1#,#21#", "#011#,#DUE#,#U2#,#21#", "#010#,#TRE#,#U3#,#21#"});
  ui->expectMessage(ui::vbOK, "durante l'aggiornamento della tabella Province, record 3.\n\rImpossibile continuare.");
  ui->expectMessage(ui::vbOK, "#010#,#TRE#,#U3#,#21#");
  EXPECT_THROW(CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av), ui::ProgramEnd);
  const auto& errore = messaggio(0);
  EXPECT_EQ(errore.title, "Installazione/Aggiornamento tabelle di decodifica");
  EXPECT_EQ(errore.flags, ui::vbCritical);
  EXPECT_TRUE(errore.text.startsWith("Errore "));
  EXPECT_EQ(righe(kScolariProvince), prima);
  EXPECT_FALSE(esiste("installa.tab"));
  EXPECT_TRUE(esiste("Scolari.txt"));
  EXPECT_TRUE(esiste("Province.txt"));
  EXPECT_EQ(ui->pending(), 0);

  ui->clear();
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  EXPECT_TRUE(ui->calls().empty());
  EXPECT_TRUE(esiste("Province.txt"));
}

// The program killed while the set loads, at a row of its first table, at the first row of a later
// one, or as it commits: every table is as it was, the flag and the files are still there, and the
// next start loads the whole set.
TEST_F(Caricamento, AKilledLoadLeavesEveryTableAsItWasAndIsTakenUpAgain) {
  installaCampioni();
  const QStringList prima = righe(kScolariProvince);
  const QStringList dopo = {"P|010|UNO", "P|011|DUE", "S|7|DOTTORATO"};
  struct Punto {
    const char* nome;
    std::function<void(sqlite3*)> arma;
  };
  const auto allaTabella = [](const char* nome) {
    return [nome](sqlite3* db) {
      sqlite3_update_hook(
          db,
          [](void* attesa, int, const char*, const char* tabella, sqlite3_int64) {
            if (qstricmp(tabella, static_cast<const char*>(attesa)) == 0) test::Uccidi();
          },
          const_cast<char*>(nome));
    };
  };
  const Punto punti[] = {
      {"first table", allaTabella("Scolari")},
      {"later table", allaTabella("Province")},
      {"commit", [](sqlite3* db) { sqlite3_commit_hook(db, [](void*) -> int { test::Uccidi(); }, nullptr); }},
  };
  for (const Punto& punto : punti) {
    SCOPED_TRACE(punto.nome);
    home.write("installa.tab", "");
    ScriviTabella(home, "Scolari.txt", "#INSTALLAZIONE#", {"#7#,#DOTTORATO#"});
    ScriviTabella(home, "Province.txt", "#INSTALLAZIONE#", {"#010#,#UNO#,#U1#,#21#", "#011#,#DUE#,#U2#,#21#"});
    CorsiDB.close();
    const test::FineFiglio fine = test::EseguiInFiglio([&] {
      apri();
      punto.arma(CorsiDB.handle());
      CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
    });
    ASSERT_TRUE(fine.ucciso) << fine.codice;
    apri();
    EXPECT_EQ(righe(kScolariProvince), prima);
    EXPECT_TRUE(esiste("installa.tab"));
    EXPECT_TRUE(esiste("Scolari.txt"));
    EXPECT_TRUE(esiste("Province.txt"));
  }

  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  EXPECT_TRUE(ui->messages().isEmpty());
  EXPECT_EQ(righe(kScolariProvince), dopo);
  EXPECT_FALSE(esiste("installa.tab"));
  EXPECT_TRUE(esiste("Car/Scolari.txt"));
  EXPECT_FALSE(esiste("Province.txt"));
}

// A disk that fills up while the set is written, as it commits or while a file loads (a small page
// cache spills the rows early), says so and leaves every table as it was. The flag and the files
// stay: the next start, with room again, loads the whole set.
TEST_F(Caricamento, AFullDiskRollsTheSetBackAndTheNextStartTakesItUp) {
  QStringList righeComuni;
  for (int i = 0; i < 3000; ++i)
    righeComuni << QString("#Z%1#,#%2#,#10100#,#001#,#B01#,#A001#").arg(i, 5, 10, QChar('0')).arg(QString(90, 'N'));
  const struct {
    const char* punto;
    const char* pagine;  // the connection's page cache
    const char* messaggio;
  } casi[] = {
      {"commit", "-2000", "Errore - 61 - Disco pieno"},
      {"file", "8", "Errore  61 --> Disco pieno\r\ndurante l'aggiornamento della tabella Comuni, record "},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.punto);
    installaCampioni();
    CorsiDB.execute("VACUUM");  // no free page left: the new rows need a larger file
    const QStringList prima = righe(kScolariProvince);
    const qint64 comuni = conta("Comuni");
    ui->clear();
    home.write("installa.tab", "");
    ScriviTabella(home, "Scolari.txt", "#INSTALLAZIONE#", {"#7#,#DOTTORATO#"});
    ScriviTabella(home, "Comuni.txt", "#INSTALLAZIONE#", righeComuni);
    CorsiDB.close();
    apri();  // nothing of an earlier load left in the page cache
    CorsiDB.execute(QString("PRAGMA cache_size = %1").arg(c.pagine));
    ui->expectMessage(ui::vbOK, c.messaggio);
    const bool nelFile = std::string(c.punto) == "file";
    if (nelFile) ui->expectMessage(ui::vbOK, "#Z");  // the line being loaded
    {
      test::DiscoPieno disco(rlim_t(QFileInfo(gPathDB).size()));
      if (nelFile) EXPECT_THROW(CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av), ui::ProgramEnd);
      else CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
    }
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(righe(kScolariProvince), prima);
    EXPECT_EQ(conta("Comuni"), comuni);
    EXPECT_TRUE(esiste("installa.tab"));
    EXPECT_TRUE(esiste("Scolari.txt"));
    EXPECT_TRUE(esiste("Comuni.txt"));

    CorsiDB.close();
    apri();
    ui->clear();
    CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(righe("SELECT CodScol, DesScol FROM Scolari"), QStringList{"7|DOTTORATO"});
    EXPECT_EQ(conta("Comuni"), righeComuni.size());
    EXPECT_FALSE(esiste("installa.tab"));
    EXPECT_TRUE(esiste("Car/Comuni.txt"));
    EXPECT_FALSE(esiste("Comuni.txt"));
  }
}

TEST_F(Caricamento, NumericKeyThatIsNoNumberFailsInUpdate) {
  installaCampioni();
  home.write("aggiorna.tab", "");
  ScriviTabella(home, "Destin.txt", "#AGGIORNAMENTO#", {"#x#,#SBAGLIATO#"});
  ui->expectMessage(ui::vbOK, "durante l'aggiornamento della tabella Destin, record 1.");
  EXPECT_THROW(CaricaTabelleDecodifica(VarianteCaricamento::Aggiornamento, av), ui::ProgramEnd);
  EXPECT_EQ(conta("Destin"), 2);
  EXPECT_FALSE(esiste("aggiorna.tab"));
}

TEST_F(Caricamento, EmptyFileAsksWhetherToGoOn) {
  installaCampioni();
  home.write("installa.tab", "");
  home.write("Orari.txt", "");
  ui->expectMessage(ui::vbYes, "è vuoto. Continuare l'operazione di aggiornamento sulle altre tabelle");
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  EXPECT_EQ(conta("Orari"), 3);
  EXPECT_TRUE(esiste("Car/Orari.txt"));
  EXPECT_FALSE(esiste("Orari.txt"));

  home.write("installa.tab", "");
  home.write("Orari.txt", "");
  ui->expectMessage(ui::vbNo, "è vuoto.");
  EXPECT_THROW(CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av), ui::ProgramEnd);
  EXPECT_FALSE(CorsiDB.isOpen());
}

TEST_F(Caricamento, FileNamedLikeAStoredQueryStays) {
  home.write("installa.tab", "");
  ScriviTabella(home, "QryComuni.txt", "#INSTALLAZIONE#", {"#X#"});
  CaricaTabelleDecodifica(VarianteCaricamento::Avvio, av);
  EXPECT_TRUE(esiste("QryComuni.txt"));
  EXPECT_FALSE(esiste("installa.tab"));
}

TEST_F(Caricamento, TextTypeOfAColumn) {
  EXPECT_EQ(TipoCampoTesto("Comuni", "CodComune"), "STR");
  EXPECT_EQ(TipoCampoTesto("Destin", "CodDest"), "");
  EXPECT_EQ(TipoCampoTesto("Comuni", "codcomune"), "");
  EXPECT_EQ(TipoCampoTesto("Nessuna", "X"), "");
}

}  // namespace
