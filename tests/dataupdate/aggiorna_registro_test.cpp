// The update loaders: merge rules, blocked rows and the update log.
#include "dataupdate/caricamento_registro.h"
#include "caricamenti.h"
#include "shared/command_line.h"
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using test::RegistroProva;

// Runs the register loaders on small files and checks what they leave in the tables, the log and
// the message boxes. The fixture first installs the sample register; a test then changes rows by
// SQL, adds applications with Domanda, writes its own .tx1 files over the samples and calls a
// loader. An application printed in final form blocks the matching rows of the main tables, which
// keep their values and earn a log line. The site loader also needs the file of site uses in
// place, because it checks the two files as a pair before loading.
class AggiornaTest : public RegistroProva {
 protected:
  void SetUp() override {
    CopiaCampioni();
    InstallaBaseDati();
    // The installation has to be silent, and clearing the recorder afterwards lets messages() and
    // calls() speak of the update alone.
    ASSERT_TRUE(ui->messages().isEmpty());
    ui->clear();
  }
  QString log() { return file("AggiornaDB.LOG"); }
  QByteArray testoLog() { return home.read("AggiornaDB.LOG"); }
  // Column -> value of one row.
  QMap<QString, QString> riga(const QString& sql, const QVariantList& params = {}) {
    db::Recordset rs(&CorsiDB);
    rs.open(sql, params);
    QMap<QString, QString> out;
    // With no matching row the map is empty and value() gives an empty string for any column, so
    // an expected "" has to stand beside non-empty expectations to prove that the row exists.
    if (rs.eof()) return out;
    // NULL becomes the text <null>, which keeps it apart from an empty string; the merge treats
    // both as empty, but new rows differ in which of the two they hold.
    for (int i = 0; i < rs.fieldCount(); ++i)
      out[rs.field(i).name] = rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString();
    return out;
  }
  // The name itself has 35 characters and leftJustified only pads, so Lunga(35) is the bare name,
  // Lunga(40) adds five X, and the first 50 characters of Lunga(60) equal Lunga(50).
  static QString Lunga(int n) { return QString("GIALLI MARCO ANTONIO DETTO IL LUNGO").leftJustified(n, 'X'); }
};

// --- operators ---

TEST_F(AggiornaTest, OperatorMergeRules) {
  // Empties columns in both ways, '' and NULL, to show that either lets the file's value in, and
  // fills others with values that the file contradicts or does not carry.
  CorsiDB.execute("UPDATE CorsiOper SET LegNome = '', LegComNasc = NULL, LegGGNasc = '', ProvCCIAA = 'ZZ', "
                  "ContABI = '12345', ATIATS = 'S', NominativoReferente = 'ROSSI' WHERE Operatore = 101");
  // The birth date travels as one field, 31121980, but its pieces are merged one by one: the
  // emptied day takes 31, while the stored month 03 and year 1968 stay although the file says 12
  // and 1980.
  Scrivi("oper.tx1", {Riga({"A", "101", "NUOVO NOME", "IMP", "NEWCF", Lunga(60), "NUOVOCOMUNE", "NN", "31121980", "XX",
                            "9999999", "2020", "1111", "11111111111"})});
  EXPECT_TRUE(AggCorsiOper(file("oper.tx1"), "CorsiOper", log()));
  EXPECT_TRUE(ui->messages().isEmpty());

  const QMap<QString, QString> r = riga("SELECT * FROM CorsiOper WHERE Operatore = 101");
  struct Regola {
    const char* colonna;
    QString atteso;
  };
  // LegNome shows the cut of a merged value: 60 characters arrive and 50 are stored.
  const Regola regole[] = {
      // replaced by the file
      {"Denominazione", "NUOVO NOME"}, {"TipoOper", "IMP"}, {"CodFisc", "NEWCF"}, {"AttEcono", "1111"},
      // filled only where empty
      {"LegNome", Lunga(50)}, {"LegComNasc", "NUOVOCOMUNE"}, {"LegGGNasc", "31"},
      {"LegProvNasc", "AZ"}, {"LegMMNasc", "03"}, {"LegAAAANasc", "1968"}, {"ProvCCIAA", "ZZ"},
      {"CodCCIAA", "0123456"}, {"AnnoCCIAA", "1995"},
      // never touched
      {"ContABI", "12345"}, {"ATIATS", "S"}, {"NominativoReferente", "ROSSI"}, {"Corrispondenza", "1"},
      {"DomPrece", ""},
  };
  for (const Regola& regola : regole) EXPECT_EQ(r.value(regola.colonna), regola.atteso) << regola.colonna;
  // The Operatori table takes the file's values in the same call; it is also where the last field,
  // PartitaIVA, is looked up.
  EXPECT_EQ(righe("SELECT Denominazione, TipoOper, CodFisc, PartitaIVA FROM Operatori WHERE Operatore = 101"),
            QStringList({"NUOVO NOME|IMP|NEWCF|11111111111"}));
  // With nothing blocked the log is not even created.
  EXPECT_FALSE(QFile::exists(log()));
}

// Four lines cover three outcomes in one load: 202 is blocked, 7 is merged because neither 0 nor
// NULL counts as printed, and 303 is first added and then merged.
TEST_F(AggiornaTest, BlockedOperatorsAreLoggedAndNewOnesAdded) {
  Domanda(1, "A", 202, "003", 1);          // printed in final form, in any province: blocked
  Domanda(2, "C", 7, "003", 0);            // not printed
  Domanda(3, "C", 7, "001", QVariant());   // null counts as not printed
  // The whole row is kept for comparison, so a change to any column of the blocked operator would
  // show.
  const QStringList prima = righe("SELECT * FROM CorsiOper WHERE Operatore = 202");
  // The key 0202 finds operator 202, since it is read as a number. The first 303 line brings a
  // 40-character name and a date without a year; the second leaves both empty, so what the first
  // stored must survive.
  Scrivi("oper.tx1", {Riga({"A", "0202", "NOME BLOCCATO", "IMP", "CF", "", "", "", "", "", "", "", "1", "22222222222"}),
                      Riga({"C", "7", "UNIVERSITA' NUOVA", "UNI", "CF7", "", "", "", "", "", "", "", "2", ""}),
                      Riga({"A", "303", "ENTE NUOVO", "ENT", "CF3", Lunga(40), "", "", "0101", "", "", "", "3", "3"}),
                      Riga({"A", "303", "ENTE NUOVO BIS", "ENT", "CF3", "", "", "", "", "", "", "", "4", "3"})});
  EXPECT_TRUE(AggCorsiOper(file("oper.tx1"), "CorsiOper", log()));

  EXPECT_EQ(righe("SELECT * FROM CorsiOper WHERE Operatore = 202"), prima);
  // Blocking protects CorsiOper only: Operatori still takes the new name and number.
  EXPECT_EQ(righe("SELECT Denominazione, PartitaIVA FROM Operatori WHERE Operatore = 202"),
            QStringList({"NOME BLOCCATO|22222222222"}));
  EXPECT_EQ(righe("SELECT Denominazione FROM CorsiOper WHERE Operatore = 7"), QStringList({"UNIVERSITA' NUOVA"}));
  // A new operator, then the same key again: added, then merged.
  EXPECT_EQ(righe("SELECT Denominazione, LegNome, LegGGNasc, LegMMNasc, LegAAAANasc, ATIATS, Corrispondenza, "
                     "AttEcono FROM CorsiOper WHERE Operatore = 303"),
            QStringList({"ENTE NUOVO BIS|" + Lunga(35) + "|01|01||<null>|<null>|4"}));
  // The log is compared as Windows-1252 bytes, where \xE8 is è. The blank after the escape ends
  // it; a hex digit placed there would be read as part of it. The key appears as the file wrote
  // it, 0202, not as the number 202.
  EXPECT_EQ(testoLog(), "- Operatore A-0202 non aggiornato perch\xE8 bloccato (ha stampato almeno una domanda "
                        "definitiva)\r\n");
}

// A log another account made a second link of a file outside the folder is refused naming it:
// no line of the update goes into that file.
TEST_F(AggiornaTest, ALogThatIsASecondLinkIsRefusedNamingIt) {
  Domanda(1, "A", 202, "003", 1);  // blocked: its line goes to the log
  home.write("altrove/privato.txt", "di un altro\r\n");
  // After this call both names lead to the same file content, so anything appended through the
  // log's name would show up in privato.txt. link() fails if the log already exists, hence the
  // assertion before the update runs.
  ASSERT_EQ(::link(QFile::encodeName(home.file("altrove/privato.txt")).constData(), QFile::encodeName(log()).constData()), 0);
  Scrivi("oper.tx1", {Riga({"A", "0202", "NOME BLOCCATO", "IMP", "CF", "", "", "", "", "", "", "", "1", "22222222222"})});
  ui->expectMessage(ui::vbOK, "Autorizzazione negata: " + log());
  EXPECT_FALSE(AggCorsiOper(file("oper.tx1"), "CorsiOper", log()));
  // An expected box that was never shown would stay pending, so zero proves that the refusal was
  // displayed.
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(home.read("altrove/privato.txt"), "di un altro\r\n");
}

TEST_F(AggiornaTest, OperatorFileFailures) {
  const QStringList prima = righe("SELECT * FROM CorsiOper");
  // A file that exists but has no lines is an error for this loader, unlike a missing file in the
  // site loaders, which counts as nothing to do.
  Scrivi("oper.tx1", {});
  ui->expectMessage(ui::vbOK, "risulta vuoto");
  EXPECT_FALSE(AggCorsiOper(file("oper.tx1"), "CorsiOper", log()));
  EXPECT_EQ(ui->calls().back().title, "Aggiornamento Base Dati");

  // The first line is valid and the second fails on "x", which is not a number for AttEcono. The
  // order matters: a failure on the first line would leave nothing to undo.
  Scrivi("oper.tx1", {Riga({"A", "101", "CAMBIATO", "ENT", "", "", "", "", "", "", "", "", "1"}),
                      Riga({"A", "202", "CAMBIATO", "ENT", "", "", "", "", "", "", "", "", "x"})});
  ui->expectMessage(ui::vbOK);
  EXPECT_FALSE(AggCorsiOper(file("oper.tx1"), "CorsiOper", log()));
  EXPECT_EQ(ui->calls().back().title, "Aggiornamento Base Dati - AggCorsiOper");
  // The line break in this text is LF then CR, the reverse of the log's CR LF, and the comparison
  // is exact.
  EXPECT_EQ(ui->calls().back().text,
            "Errore  13 --> Tipo non corrispondente\n\rdurante il caricamento dei dati anagrafici dell' OPERATORE/I");
  EXPECT_EQ(righe("SELECT * FROM CorsiOper"), prima);  // the first line's merge is undone too
  // The failure path has to close the recordset as well as undo the rows.
  EXPECT_FALSE(DE.rs(u"CorsiOper").isOpen());
}

// --- components ---

TEST_F(AggiornaTest, ComponentsBlockedByTheProvinceOfTheirApplication) {
  Domanda(1, "A", 101, "001", 1);  // components 1 and 2 lie in province 001, component 3 in 002
  // The municipality code leads to the province: A00101 and A00102 belong to 001, where the
  // application was printed, and B00201 to 002. Only the first two components are therefore
  // blocked, although all three belong to the same operator.
  Scrivi("compo.tx1", {Riga({"A", "101", "1", "SL", "NUOVA SEDE LEGALE", "A00101"}),
                       Riga({"A", "101", "02", "SO", "NUOVA MONTEPIANO", "A00102"}),
                       Riga({"A", "101", "3", "SO", "NUOVA BELMONTE", "B00201"})});
  EXPECT_TRUE(AggCorsiCompo(file("compo.tx1"), "CorsiCompo", log()));
  EXPECT_EQ(righe("SELECT Componente, Denominazione FROM CorsiCompo WHERE Operatore = 101 ORDER BY Componente"),
            QStringList({"1|CENTRO DI FORMAZIONE ARDENZA - SEDE LEGALE",
                         "2|CENTRO DI FORMAZIONE ARDENZA - SEDE DI MONTEPIANO", "3|NUOVA BELMONTE"}));
  // The register copy is rewritten for blocked components too.
  EXPECT_EQ(righe("SELECT Componente, Denominazione FROM Componenti WHERE Operatore = 101 ORDER BY Componente"),
            QStringList({"1|NUOVA SEDE LEGALE", "2|NUOVA MONTEPIANO", "3|NUOVA BELMONTE"}));
  // The log names the component by the file's text, not by the stored row: the number stays 02 and
  // the name is the new one that was refused.
  EXPECT_EQ(testoLog(),
            "- Componente A-101-1 NUOVA SEDE LEGALE non aggiornato perch\xE8 bloccato (rientra in una domanda per la "
            "quale \xE8 gi\xE0 stata stampata la domanda definitiva)\r\n"
            "- Componente A-101-02 NUOVA MONTEPIANO non aggiornato perch\xE8 bloccato (rientra in una domanda per la "
            "quale \xE8 gi\xE0 stata stampata la domanda definitiva)\r\n");
}

// Applications and municipality codes match as the database compares them: the group and the
// code without regard to case, any stored mark other than 0 as printed.
TEST_F(AggiornaTest, BlocksMatchApplicationsAsTheDatabaseDoes) {
  // Lower-case "a" must match the file's group A, and the mark "S" is neither 0 nor a number.
  Domanda(1, "a", 101, "001", "S");
  // The stored code differs in case from A00102 in Comuni. If the lookup minded case, the
  // component would have no province and the load would stop with a message instead of blocking
  // the row.
  CorsiDB.execute("UPDATE CorsiCompo SET CodComune = 'a00102' WHERE Operatore = 101 AND Componente = 2");
  Scrivi("oper.tx1", {Riga({"A", "101", "NOME NUOVO", "ENT", "CF", "", "", "", "", "", "", "", "1", ""})});
  Scrivi("compo.tx1", {Riga({"A", "101", "2", "SO", "NUOVA MONTEPIANO", "A00102"}),
                       Riga({"A", "101", "3", "SO", "NUOVA BELMONTE", "B00201"})});
  EXPECT_TRUE(AggCorsiOper(file("oper.tx1"), "CorsiOper", log()));
  EXPECT_TRUE(AggCorsiCompo(file("compo.tx1"), "CorsiCompo", log()));
  EXPECT_TRUE(ui->messages().isEmpty());
  EXPECT_EQ(righe("SELECT Denominazione FROM CorsiOper WHERE Operatore = 101"),
            QStringList({"CENTRO DI FORMAZIONE ARDENZA"}));
  EXPECT_EQ(righe("SELECT Componente, Denominazione FROM CorsiCompo WHERE Operatore = 101 AND Componente > 1 "
                  "ORDER BY Componente"),
            QStringList({"2|CENTRO DI FORMAZIONE ARDENZA - SEDE DI MONTEPIANO", "3|NUOVA BELMONTE"}));
  // One line comes from each loader, so the second call must add to the log that the first one
  // left.
  EXPECT_EQ(testoLog().count("\r\n"), 2);
}

TEST_F(AggiornaTest, ComponentMergeKeepsWhatUsersTyped) {
  // Fax and Email are emptied in the two ways, NULL and ''. CittaEstero is filled so that the
  // file's PARIGI has something to lose against.
  CorsiDB.execute("UPDATE CorsiCompo SET Fax = NULL, Email = '', Riferimento = 'MARIO', Pref = '0', "
                  "CittaEstero = 'LIONE' WHERE Operatore = 202 AND Componente = 1");
  // Telephone and fax arrive as prefix and number in separate fields: 099 and 888888 are stored as
  // 099888888 in the emptied Fax, while the joined Tel is dropped because a number is already
  // stored.
  Scrivi("compo.tx1",
         {Riga({"A", "202", "1", "SO", "", "", "20199", "", "099", "999999", "099", "888888", "FRANCIA", "PARIGI",
                "nuovo@its.example"}),
          Riga({"A", "202", "3", "SO", "NUOVO LABORATORIO", "B00202", "20110", "VIA NUOVA 1", "", "", "", "", "", "",
                ""})});
  EXPECT_TRUE(AggCorsiCompo(file("compo.tx1"), "CorsiCompo", log()));
  const QMap<QString, QString> r = riga("SELECT * FROM CorsiCompo WHERE Operatore = 202 AND Componente = 1");
  // Three rules meet in one row. Denominazione is replaced even by an empty field, Cap only when
  // the file brings a value, and Fax only when the stored column is empty.
  const QMap<QString, QString> attesi = {
      {"TipoCompo", "SO"}, {"Denominazione", ""},                       // always replaced
      {"CodComune", "B00201"}, {"Indirizzo", "CORSO GARIBALDI 8"},       // kept: the file leaves them empty
      {"Cap", "20199"},                                                  // replaced: the file has one
      {"Tel", "0552112233"}, {"CittaEstero", "LIONE"},                   // kept: already filled
      {"Fax", "099888888"}, {"Email", "nuovo@its.example"}, {"StatoEstero", "FRANCIA"},  // were empty
      {"Riferimento", "MARIO"}, {"Pref", "0"},                           // never touched
  };
  for (auto it = attesi.begin(); it != attesi.end(); ++it) EXPECT_EQ(r.value(it.key()), it.value()) << it.key().toStdString();
  // On an added component the text columns that the file does not carry are empty strings, but the
  // date MA_Data is NULL.
  EXPECT_EQ(righe("SELECT Pref, Riferimento, MA_nCert, tINN_nCert, MA_Data FROM CorsiCompo "
                     "WHERE Operatore = 202 AND Componente = 3"),
            QStringList({"||||<null>"}));
  EXPECT_EQ(conta("Componenti"), 9);
  EXPECT_FALSE(QFile::exists(log()));
}

TEST_F(AggiornaTest, ComponentWithoutProvinceStopsTheUpdate) {
  // Z99999 is not in Comuni, so the component has no province and the loader cannot decide whether
  // it is blocked.
  CorsiDB.execute("UPDATE CorsiCompo SET CodComune = 'Z99999' WHERE Operatore = 202 AND Componente = 2");
  // The bad component stands between two good ones: the line before it must be undone and the one
  // after it must not be added.
  Scrivi("compo.tx1", {Riga({"A", "202", "1", "SL", "PRIMA"}), Riga({"A", "202", "2", "SO", "SECONDA"}),
                       Riga({"A", "202", "9", "SO", "MAI LETTA"})});
  ui->expectMessage(ui::vbOK);
  EXPECT_FALSE(AggCorsiCompo(file("compo.tx1"), "CorsiCompo", log()));
  EXPECT_EQ(ui->messages(), QStringList({"ATTENZIONE: record non trovato per il componente A-202-2"}));
  EXPECT_EQ(ui->calls().back().title, "CompBloccato");
  EXPECT_EQ(righe("SELECT COUNT(*) FROM CorsiCompo WHERE Operatore = 202 AND Componente = 9"), QStringList({"0"}));
  EXPECT_EQ(righe("SELECT Denominazione FROM CorsiCompo WHERE Operatore = 202 AND Componente = 1"),
            QStringList({"ISTITUTO TECNICO SUPERIORE DI BELMONTE"}));
}

// --- occasional sites and their uses ---

TEST_F(AggiornaTest, OccasionalSitesBlockedByAnyOfTheirUsers) {
  // 1002 (province 002) is used by F 101 and F 202; F 202 printed its application for 002.
  Domanda(1, "A", 202, "002", 1);
  Domanda(2, "A", 101, "003", 1);  // another province: 1001 (province 001) stays free
  // Gives the file's fax a place to go, 099222222, while the stored Tel of the same site refuses
  // 099111111.
  CorsiDB.execute("UPDATE CorsiSediOcc SET Fax = NULL WHERE SedeOcc = 1001");
  // 1002 is named twice to show that every refused line is logged, not every refused site. 1004 is
  // new and has no stored uses yet, so no application can block it.
  Scrivi("sediocc.tx1", {Riga({"1001", "PALESTRA NUOVA", "", "", "", "099", "111111", "099", "222222"}),
                         Riga({"1002", "SALA NUOVA"}), Riga({"1002", "SALA NUOVISSIMA"}),
                         Riga({"1004", "SEDE NUOVA", "VIA NUOVA", "C00302", "30110", "", "", "", ""})});
  // Needed by the first call as well, which refuses a file of sites when the file of uses is
  // empty.
  Scrivi("sediutil.tx1", {Riga({"C", "7", "2", "1004"})});
  EXPECT_TRUE(AggCorsiSediOcc(file("sediocc.tx1"), "CorsiSediOcc", log()));
  EXPECT_EQ(righe("SELECT SedeOcc, Denominazione, Indirizzo, CodComune, Cap, Tel, Fax, TipoCompo FROM CorsiSediOcc "
                     "ORDER BY SedeOcc"),
            QStringList({"1001|PALESTRA NUOVA|VIA DELLO SPORT 2|A00101|10100|0551201020|099222222|UO",
                         "1002|SALA CONVEGNI DI ROCCAFORTE|PIAZZA DEL COMUNE 1|B00202|20110|0552303030|0552303031|UO",
                         "1003|AULA MAGNA DI VALLEROSA|VIA DELLE ROSE 9|C00303|30120|0553404040||UO",
                         "1004|SEDE NUOVA|VIA NUOVA|C00302|30110|||UO"}));
  const QByteArray riga = "- Sede Occasionale 1002 non aggiornata perch\xE8 bloccata (rientra in una domanda per la "
                          "quale \xE8 gi\xE0 stata stampata la domanda definitiva da un Operatore utilizzatore della "
                          "sede stessa)\r\n";
  EXPECT_EQ(testoLog(), riga + riga);

  EXPECT_TRUE(AggCorsiSediOccUtil(file("sediutil.tx1"), "CorsiSediOccUtil", log()));
  // The sample has four uses and the file adds that of site 1004 by C 7.
  EXPECT_EQ(conta("CorsiSediOccUtil"), 5);
}

// The check reads the site as the update has left it: a first line that moves the site into a
// province with a final-printed application blocks the second line of the same site.
TEST_F(AggiornaTest, ASiteNamedTwiceIsCheckedAsTheFirstLineLeftIt) {
  Domanda(1, "A", 101, "002", 1);  // 1001 (province 001, used by A 101) is free at first
  // The first line moves 1001 from province 001 to 002, where A 101 has a printed application, so
  // the second line is refused. The line for 1003 has just two fields: the missing ones count as
  // empty and leave its stored code C00303 alone, rather than repeating B00201 from an earlier
  // line.
  Scrivi("sediocc.tx1", {Riga({"1001", "PALESTRA SPOSTATA", "", "B00201", "", "", "", "", ""}),
                         Riga({"1001", "PALESTRA RINOMINATA"}), Riga({"1003", "AULA RINOMINATA"})});
  Scrivi("sediutil.tx1", {Riga({"A", "101", "1", "1001"})});
  EXPECT_TRUE(AggCorsiSediOcc(file("sediocc.tx1"), "CorsiSediOcc", log()));
  EXPECT_EQ(righe("SELECT SedeOcc, Denominazione, CodComune FROM CorsiSediOcc WHERE SedeOcc IN (1001, 1003) "
                  "ORDER BY SedeOcc"),
            QStringList({"1001|PALESTRA SPOSTATA|B00201", "1003|AULA RINOMINATA|C00303"}));
  EXPECT_EQ(testoLog(), QByteArray("- Sede Occasionale 1001 non aggiornata perch\xE8 bloccata (rientra in una domanda "
                                   "per la quale \xE8 gi\xE0 stata stampata la domanda definitiva da un Operatore "
                                   "utilizzatore della sede stessa)\r\n"));
}

// One case of the pair check. The lines are written out in raw form because Riga is a protected
// member of the fixture and cannot be called from the parameter list.
struct Coppia {
  const char* nome;
  QStringList sedi, utilizzi;
  bool esito;
  const char* messaggio;  // "" none
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class CoppiaTest : public AggiornaTest, public ::testing::WithParamInterface<Coppia> {};

TEST_P(CoppiaTest, PairOfFilesIsCheckedBeforeLoading) {
  const Coppia& c = GetParam();
  const QStringList prima = righe("SELECT * FROM CorsiSediOcc");
  Scrivi("sediocc.tx1", c.sedi);
  Scrivi("sediutil.tx1", c.utilizzi);
  // A box is announced only for the cases that refuse the pair; two empty files must pass in
  // silence.
  if (*c.messaggio) ui->expectMessage(ui::vbOK);
  EXPECT_EQ(AggCorsiSediOcc(file("sediocc.tx1"), "CorsiSediOcc", log()), c.esito);
  // The expected texts are UTF-8 in the source, unlike the log's Windows-1252 bytes, and are
  // compared whole.
  EXPECT_EQ(ui->messages(), *c.messaggio ? QStringList({QString::fromUtf8(c.messaggio)}) : QStringList());
  EXPECT_EQ(righe("SELECT * FROM CorsiSediOcc"), prima);
}

// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Casi, CoppiaTest,
    ::testing::Values(
        Coppia{"UtilizziVuoti", {"#1009#,#NUOVA#"}, {}, false,
               "ATTENZIONE: il file con i dati di utilizzo delle sedi occasionali da parte degli operatori è vuoto, "
               "mentre non lo è il file con i dati anagrafici delle sedi stesse. Vi è quindi una incongruenza nei "
               "dati.\n\rImpossibile continuare l'operazione di aggiornamento."},
        Coppia{"SediVuote", {}, {"#A#,#101#,#1#,#1001#"}, false,
               "ATTENZIONE: il file con i dati anagrafici delle sedi occasionali è vuoto, mentre non lo è quello con i "
               "dati di utilizzo delle sedi stesse. Vi è quindi una incongruenza nei dati.\n\rImpossibile continuare "
               "l'operazione di aggiornamento."},
        Coppia{"EntrambiVuoti", {}, {}, true, ""}),
    [](const ::testing::TestParamInfo<Coppia>& info) { return std::string(info.param.nome); });

TEST_F(AggiornaTest, OccasionalSiteUseWithoutProvinceStopsTheUpdate) {
  CorsiDB.execute("UPDATE CorsiSediOcc SET CodComune = 'Z99999' WHERE SedeOcc = 1003");
  Scrivi("sediocc.tx1", {Riga({"1003", "AULA"})});
  // The stored site is reached through its user, which is why the message gives the key as
  // C-7-1003, the operator before the site.
  Scrivi("sediutil.tx1", {Riga({"C", "7", "1", "1003"})});
  ui->expectMessage(ui::vbOK);
  EXPECT_FALSE(AggCorsiSediOcc(file("sediocc.tx1"), "CorsiSediOcc", log()));
  EXPECT_EQ(ui->messages(), QStringList({"ATTENZIONE: provincia non trovata per la sede occasionale C-7-1003"}));
  EXPECT_EQ(ui->calls().back().title, "SedeOccBloccata");
}

// The update reads the sites' users once and checks each stored site by key: it must block the
// same sites as the check of one site through the use view. Sample uses: 1001 (province 001) by
// A 101, 1002 (002) by A 101 and A 202, 1003 (003) by C 7; 1005 (001) has no use.
struct Blocco {
  const char* nome;
  std::vector<std::tuple<int, const char*, int, const char*, QVariant>> domande;
  QStringList bloccate;
};

class BloccoSediTest : public AggiornaTest, public ::testing::WithParamInterface<Blocco> {};

TEST_P(BloccoSediTest, TheUpdateBlocksTheSitesTheSingleSiteCheckBlocks) {
  for (const auto& [numero, g, operatore, prov, stampata] : GetParam().domande)
    Domanda(numero, g, operatore, prov, stampata);
  CorsiDB.execute("INSERT INTO CorsiSediOcc (SedeOcc, Denominazione, CodComune) VALUES (1005, 'SENZA USI', 'A00102')");
  // Ascending order is required, because the list built from it is compared with a query sorted by
  // SedeOcc.
  const QList<int> sedi = {1001, 1002, 1003, 1005};
  QStringList perSede;
  // The single check answers 0 for a blocked site. It is asked before the update, so both checks
  // judge the same stored rows.
  for (int sede : sedi)
    if (SedeOccBloccata(sede) == 0) perSede << QString::number(sede);
  QStringList righeSedi;
  for (int sede : sedi) righeSedi << Riga({QString::number(sede), "RINOMINATA"});
  Scrivi("sediocc.tx1", righeSedi);
  Scrivi("sediutil.tx1", {Riga({"C", "7", "1", "1003"})});

  EXPECT_TRUE(AggCorsiSediOcc(file("sediocc.tx1"), "CorsiSediOcc", log()));
  EXPECT_TRUE(ui->messages().isEmpty());
  // Every site was given the same new name, so those still bearing another one are the blocked
  // ones.
  const QStringList bloccate = righe("SELECT SedeOcc FROM CorsiSediOcc WHERE Denominazione <> 'RINOMINATA' ORDER BY SedeOcc");
  EXPECT_EQ(bloccate, GetParam().bloccate);
  // Compared with the single check as well as with the written list, so that neither way of
  // deciding can drift from the other.
  EXPECT_EQ(bloccate, perSede);
}

// A site is blocked when a user of it has a printed application for the site's own province. A 101
// uses 1001 and 1002, so printing for 002 blocks 1002 alone. C 101 shares the digits of A 101 but
// is another operator, and one printed application is enough even after an unprinted one.
INSTANTIATE_TEST_SUITE_P(
    Casi, BloccoSediTest,
    ::testing::Values(
        Blocco{"NessunaDomanda", {}, {}},
        Blocco{"NonStampate", {{1, "A", 101, "001", 0}, {2, "C", 7, "003", QVariant()}}, {}},
        Blocco{"StampataNellaProvinciaDellaSede", {{1, "A", 202, "002", 1}}, {"1002"}},
        Blocco{"StampataInUnaProvinciaSenzaSuoiUsi", {{1, "A", 202, "001", 1}}, {}},
        Blocco{"UnUtilizzatoreDiDueSedi", {{1, "A", 101, "002", 1}}, {"1002"}},
        Blocco{"GruppoInMinuscolo", {{1, "a", 101, "001", 1}}, {"1001"}},
        Blocco{"LaSecondaDomandaStampata", {{1, "C", 7, "003", 0}, {2, "C", 7, "003", 1}}, {"1003"}},
        Blocco{"AltroOperatoreStesseCifre", {{1, "C", 101, "001", 1}}, {}},
        Blocco{"Tutte", {{1, "A", 101, "001", 1}, {2, "A", 202, "002", 1}, {3, "C", 7, "003", 1}},
               {"1001", "1002", "1003"}}),
    [](const ::testing::TestParamInfo<Blocco>& info) { return std::string(info.param.nome); });

TEST_F(AggiornaTest, StoredUsesStayAsTheyAre) {
  CorsiDB.execute("UPDATE CorsiSediOccUtil SET Email = 'x@y.example', Riferimento = 'ANNA' WHERE SedeOcc = 1001");
  // The first line repeats a stored use, whose typed Email and Riferimento must stay; the second
  // differs by component and is added with both empty.
  Scrivi("sediutil.tx1", {Riga({"A", "101", "1", "1001"}), Riga({"A", "101", "2", "1001"})});
  EXPECT_TRUE(AggCorsiSediOccUtil(file("sediutil.tx1"), "CorsiSediOccUtil", log()));
  EXPECT_EQ(righe("SELECT Componente, Email, Riferimento FROM CorsiSediOccUtil WHERE SedeOcc = 1001 "
                     "ORDER BY Componente"),
            QStringList({"1|x@y.example|ANNA", "2||"}));
  // With neither file present, both loaders succeed without doing anything.
  QFile::remove(file("sediutil.tx1"));
  QFile::remove(file("sediocc.tx1"));
  EXPECT_TRUE(AggCorsiSediOccUtil(file("sediutil.tx1"), "CorsiSediOccUtil", log()));
  EXPECT_TRUE(AggCorsiSediOcc(file("sediocc.tx1"), "CorsiSediOcc", log()));
}

TEST_F(AggiornaTest, UnderDebugAFailingUseIsTriedAFewTimesThenFails) {
  ImpostaRigaComando({"DEBUG"});
  Scrivi("sediutil.tx1", {Riga({"A", "101", "x", "1001"})});
  // The last attempt is left out of the loop because its box differs: earlier ones show the bare
  // error, the last one the full text of the failed load. Together they make kTentativiDebug
  // boxes.
  for (int i = 1; i < kTentativiDebug; ++i) ui->expectMessage(ui::vbOK, "Tipo non corrispondente");
  ui->expectMessage(ui::vbOK, "durante il caricamento dei dati di utilizzo delle SEDI OCCASIONALI");
  EXPECT_FALSE(AggCorsiSediOccUtil(file("sediutil.tx1"), "CorsiSediOccUtil", log()));
  EXPECT_EQ(ui->messages().size(), kTentativiDebug);
  EXPECT_EQ(ui->calls().front().text, "Tipo non corrispondente");
  EXPECT_EQ(ui->calls().front().title, "Ardentia");
}

}  // namespace
