// The older single-operator routines, through their own entry points. The tables they need are
// made here: no caller names them, so the schema has none.
#include "dataupdate/caricamento_registro.h"
#include "platform/ui/program_end.h"
#include "caricamenti.h"

namespace {

using test::RegistroProva;

// The cases write tx1 lines, run one routine on them and compare the resulting rows and message
// boxes. AggOperatoreScaricato leaves the last operator in mGrupOpeScaricato and
// mOperatoreScaricato, and ImpostaCorrispondenza("Scaricato") works on that operator, so it needs
// either a load before it or the two globals set by hand. A failure shows a box and then either
// returns false or throws ui::ProgramEnd, and what stays in the tables differs between the two.
// Each expected box is announced with expectMessage before the call.
class AggScaricatoTest : public RegistroProva {
 protected:
  void SetUp() override {
    CopiaCampioni();
    InstallaBaseDati();
    // A fatal failure here also skips the case body, so no case runs on an installation that
    // raised a box.
    ASSERT_TRUE(ui->messages().isEmpty());
    CorsiDB.execute("ALTER TABLE CorsiOper ADD COLUMN Trasmis BOOLEAN DEFAULT 0");
    // The default of 7 fills the rows already present, so a null found after a load proves that
    // the loader cleared the column.
    for (const char* c : {"PERS_Form_Dip_M", "PERS_Form_Dip_F", "PERS_Form_Cons_M", "PERS_Form_Cons_F", "PERS_SF_Dip_M",
                          "PERS_SF_Dip_F", "PERS_SF_Cons_M", "PERS_SF_Cons_F", "PERS_AAmm_Dip_M", "PERS_AAmm_Dip_F",
                          "PERS_AAmm_Cons_M", "PERS_AAmm_Cons_F"})
      CorsiDB.execute(QString("ALTER TABLE CorsiOper ADD COLUMN %1 INTEGER DEFAULT 7").arg(c));
    CorsiDB.execute("CREATE TABLE SediOccScaricate (GrupOpe VARCHAR(1), Operatore INTEGER, SedeOcc INTEGER, "
                    "Email VARCHAR(80), Riferimento VARCHAR(50), Accreditamento VARCHAR(50))");
    // Reopened so that the cases work on a connection made after the schema changes.
    CorsiDB.close();
    Riapri();
  }
  // One full operator line in which only group, code and name vary. The date "01022003" is stored
  // split into day 01, month 02 and year 2003.
  static QString Operatore(const QString& g, const QString& codice, const QString& nome) {
    return Riga({g, codice, nome, "IMP", "CFNUOVO", "NUOVO LEGALE", "NUOVOCOMUNE", "NN", "01022003", "XX", "7777777",
                 "2003", "4321"});
  }
};

TEST_F(AggScaricatoTest, OverwritesTheListedOperatorsAndRemembersTheLast) {
  // Values that tell the three treatments apart: after the load ContABI is empty, Corrispondenza
  // is 0 and ATIATS still holds 'S'.
  CorsiDB.execute("UPDATE CorsiOper SET ContABI = '123', ATIATS = 'S', Corrispondenza = 5");
  Scrivi("oper.tx1", {Operatore("A", "101", "NOME SCARICATO")});
  EXPECT_TRUE(AggOperatoreScaricato(file("oper.tx1"), "CorsiOper"));
  EXPECT_TRUE(ui->messages().isEmpty());
  EXPECT_EQ(righe("SELECT Denominazione, TipoOper, LegNome, LegGGNasc, LegMMNasc, LegAAAANasc, ProvCCIAA, AttEcono, "
                     "Corrispondenza, ContABI, ATIATS, PERS_Form_Dip_M, PERS_AAmm_Cons_F FROM CorsiOper "
                     "WHERE Operatore = 101"),
            QStringList({"NOME SCARICATO|IMP|NUOVO LEGALE|01|02|2003|XX|4321|0||S|<null>|<null>"}));
  // Only the table named in the call is written; the same operator keeps its old name in
  // Operatori.
  EXPECT_EQ(righe("SELECT Denominazione FROM Operatori WHERE Operatore = 101"),
            QStringList({"CENTRO DI FORMAZIONE ARDENZA"}));
  EXPECT_EQ(mGrupOpeScaricato, "A");
  EXPECT_EQ(mOperatoreScaricato, 101);
  EXPECT_EQ(etichette.valori.value("lblNRec"), "1");

  // The correspondence of that operator alone goes back to its legal seat.
  ImpostaCorrispondenza("Scaricato");
  // Operators 7 and 202 keep the 5 set at the start; only 101, the remembered one, moves from 0 to
  // 1.
  EXPECT_EQ(righe("SELECT Operatore, Corrispondenza FROM CorsiOper ORDER BY Operatore"),
            QStringList({"7|5", "101|1", "202|5"}));
}

TEST_F(AggScaricatoTest, APrintedOperatorRefusesTheWholeFile) {
  CorsiDB.execute("UPDATE CorsiOper SET Trasmis = 1 WHERE Operatore = 101");
  const QStringList prima = righe("SELECT * FROM CorsiOper");
  // The free operator comes first on purpose: if printed operators were checked line by line while
  // writing, 202 would already be changed when 101 is refused.
  Scrivi("oper.tx1", {Operatore("A", "202", "LIBERO"), Operatore("A", "101", "STAMPATO")});
  ui->expectMessage(ui::vbOK);
  EXPECT_FALSE(AggOperatoreScaricato(file("oper.tx1"), "CorsiOper"));
  EXPECT_EQ(ui->messages(),
            QStringList({"E' stata scaricata una base dati per l'operatore A - 101. Per l'operatore è già stata "
                         "prodotta la stampa definitiva del modulo di domanda.\n\rNon è possibile effettuare "
                         "l'aggiornamento."}));
  EXPECT_EQ(righe("SELECT * FROM CorsiOper"), prima);
  // The refusal must also leave the recordset closed, not just the rows untouched.
  EXPECT_FALSE(DE.rs(u"CorsiOper").isOpen());
}

TEST_F(AggScaricatoTest, AMissingOperatorEndsTheProgramAfterTheEarlierLines) {
  Scrivi("oper.tx1", {Operatore("A", "101", "SCRITTO PRIMA"), Operatore("A", "999", "ASSENTE")});
  ui->expectMessage(ui::vbOK);
  EXPECT_THROW(AggOperatoreScaricato(file("oper.tx1"), "CorsiOper"), ui::ProgramEnd);
  EXPECT_EQ(ui->messages(),
            QStringList({"L'operatore specificato nel file relativo all'aggiornamento non è presente nella base "
                         "dati.\r\n\r\nI files tx1 relativi all'aggiornamento non sono relativi alla base dati "
                         "corrente.\r\nCancellarli e riavviare l'applicativo."}));
  EXPECT_EQ(ui->calls().back().title, "Files di aggiornamento errati");
  // Unlike the refusal of a printed operator, this failure does not undo the earlier lines: 101
  // keeps its new name although 999 ended the program.
  EXPECT_EQ(righe("SELECT Denominazione FROM CorsiOper WHERE Operatore = 101"), QStringList({"SCRITTO PRIMA"}));
}

TEST_F(AggScaricatoTest, AnOperatorCodeThatIsNoNumberEndsTheProgram) {
  // The middle character is a letter O, so the code fails to convert and is reported as error 13,
  // type mismatch.
  Scrivi("oper.tx1", {Operatore("A", "1O1", "X")});
  ui->expectMessage(ui::vbOK);
  EXPECT_THROW(AggOperatoreScaricato(file("oper.tx1"), "CorsiOper"), ui::ProgramEnd);
  EXPECT_EQ(ui->messages(), QStringList({"Errore  13 --> Tipo non corrispondente\n\rdurante il caricamento dei dati anagrafici "
                                         "dell' OPERATORE/I"}));
  EXPECT_EQ(ui->calls().back().title, "Aggiornamento Base Dati");
}

TEST_F(AggScaricatoTest, UsesAreAppendedAsTheyCome) {
  // A missing file counts as nothing to load: no row, no box and no end of the program.
  AggUtilizzoSediOcc(file("manca.tx1"), "SediOccScaricate");
  EXPECT_EQ(conta("SediOccScaricate"), 0);
  Scrivi("util.tx1", {Riga({"AX", "101", "1001"}), Riga({"AX", "101", "1001"})});
  AggUtilizzoSediOcc(file("util.tx1"), "SediOccScaricate");
  // Only the first character of "AX" is stored as the group. The repeated line gives a second
  // identical row, since nothing here looks for duplicates, and the three fields the lines lack
  // stay empty.
  EXPECT_EQ(righe("SELECT * FROM SediOccScaricate"), QStringList({"A|101|1001|||", "A|101|1001|||"}));
  EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(AggScaricatoTest, AMissingLegalSeatOutsideTheInstallationOnlyEnds) {
  CorsiDB.execute("UPDATE CorsiOper SET Corrispondenza = 5");
  // Removes every component of 202, its legal seat included, which the step needs in order to set
  // the correspondence.
  CorsiDB.execute("DELETE FROM CorsiCompo WHERE Operatore = 202");
  // Stands in for a load, which would have left these two values behind.
  mGrupOpeScaricato = "A";
  mOperatoreScaricato = 202;
  ui->expectMessage(ui::vbOK);
  EXPECT_THROW(ImpostaCorrispondenza("Scaricato"), ui::ProgramEnd);
  EXPECT_EQ(ui->messages(),
            QStringList({"Manca la sede legale dell'Operatore A - 202. Impossibile utilizzare il programma."}));
  // The operator without a seat is not deleted; all three rows remain.
  EXPECT_EQ(conta("CorsiOper"), 3);
  // Nothing of the step is kept.
  EXPECT_EQ(righe("SELECT Operatore, Corrispondenza FROM CorsiOper ORDER BY Operatore"),
            QStringList({"7|5", "101|5", "202|5"}));
}

}  // namespace
