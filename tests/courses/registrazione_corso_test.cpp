// The course record: numbering, the values a save stores, and AggQuery's writes in one transaction.
#include "corsi_fixture.h"
#include "courses/numerazione_corsi.h"
#include "courses/registrazione_corso.h"
#include "courses/rifiuto_corso.h"
#include "platform/ui/program_end.h"

namespace test {
namespace {

// Gives the tests a database with one stored course and a trial window. AggQuery works on
// finestra: it reads valori and stato, and finestra.registro lists the calls made on the window in
// their order.
class RegistrazioneCorsoTest : public CorsiFixture {
 protected:
  // The window on the shown course 0001 of component 2, stored.
  void SetUp() override {
    CorsiFixture::SetUp();
    fx->corso(1, 2, "0001");
  }
  // Assigns valori and stato afresh, so a test has to make its own changes after this call and
  // before AggQuery.
  void mostra() {
    apri();
    sede(2);
    finestra.valori = CorsoValido();
    finestra.stato = StatoCorsoMemorizzato();
    ImpostaCorsoCorrente("0001", "0");
  }
  // Returns the rows of one course of application 1 as a single text, so that a comparison before
  // and after a save covers the whole content.
  QString righe(const QString& corso = "0001") { return righeCorsi("NumDoma = 1 AND Corso = ?", {corso}); }
  FinestraProva finestra;
};

// The next number is the highest one of the application plus one, over all its sites: with 0007 at
// site 1000 and 0005 at site 2 the result is 0008. Gaps are not filled, so 0001, 0002 and 0004
// give 0005, and once 9999 is taken there is no number to return.
TEST_F(RegistrazioneCorsoTest, NumbersTheNextCourseOfTheApplicationWhateverTheSite) {
  struct Caso {
    const char* nome;
    QStringList corsi;  // "site/number" of application 1
    int numDoma;
    std::optional<QString> atteso;
  };
  const Caso casi[] = {
      {"first course", {}, 1, "0001"},
      {"over two sites", {"2/0001", "1/0002", "2/0003", "1000/0007", "2/0005"}, 1, "0008"},
      {"another application starts again", {"2/0001", "1/0007"}, 2, "0001"},
      {"a gap stays free", {"2/0001", "2/0002", "2/0004"}, 1, "0005"},
      {"the highest", {"2/9998"}, 1, "9999"},
      {"every number used", {"2/0003", "1/9999"}, 1, std::nullopt},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    // The course stored by SetUp has to go, since the first case expects 0001 from an application
    // without courses.
    fx->esegui("DELETE FROM CorsiProp").esegui("DELETE FROM CorsiPropSpese");
    for (const QString& s : c.corsi) fx->corso(1, s.section('/', 0, 0).toInt(), s.section('/', 1));
    // Added only when application 1 is the one being numbered. In the case for application 2 this
    // row would push the expected 0001 up to 0501.
    if (c.numDoma == 1) fx->corso(2, 2, "0500");  // another application's numbers never count
    apri(c.numDoma);
    EXPECT_EQ(ProgrCorso(CorsiDB, gFiltroOpe), c.atteso);
  }
}

// Within an application the number together with Accorp must be unique, whatever the site. The row
// from SetUp belongs to site 2, so the attempt from site 1 fails on the number alone.
TEST_F(RegistrazioneCorsoTest, ANumberIsTakenOncePerApplication) {
  // Another site of the same application cannot store the number again; another application can.
  EXPECT_THROW(fx->corso(1, 1, "0001"), db::Error);
  EXPECT_NO_THROW(fx->corso(2, 1, "0001"));
  // A merged course shares the number.
  EXPECT_NO_THROW(fx->riga("CorsiProp", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                         {"Corso", "0001"}, {"Accorp", "1"}}));
}

TEST_F(RegistrazioneCorsoTest, ValuesAreReadAsTheirColumnsStoreThem) {
  mostra();
  // modifica changes one valid course, and attesi lists only the columns of interest. It is split
  // at blanks and at "=", so an expected value cannot contain a blank.
  struct Caso {
    const char* nome;
    std::function<void(CourseValues&)> modifica;
    QString attesi;  // "column=value ..." of the columns named
  };
  const Caso casi[] = {
      {"as shown", [](CourseValues&) {},
       "CompoResp=null CodAsse=1 CodTipologia=10 CodDest1=1 CodScol=1 CodOra=1 NumAll=10 TotOreIter=500 "
       "DurataTotIter=1 Partner=N Delega=N Param202=1000 NumOre221=400 Param71=26400 Param71P=60"},
      {"blank lists and options",
       [](CourseValues& v) {
         v.cmbDest = {""};
         // An option at -1 stores an empty text, which is distinct from the null stored for a
         // blank list; option 0 stores S.
         v.OptPartner = -1;
         v.OptDelega = 0;
       },
       "CompoResp=null CodDest1=null Partner= Delega=S"},
      {"responsible component and codes of two digits",
       [](CourseValues& v) {
         // Only the number at the head of a list entry is stored, so "1   - SEDE LEGALE ENTE ..."
         // gives 1 and "12  ALTRI" gives 12.
         v.cmbCompoResp = "1   - SEDE LEGALE ENTE - SL - VIA ROMA 1";
         v.cmbDest = {"12  ALTRI"};
         v.cmbScol = "7 DIPLOMA";
       },
       "CompoResp=1 CodDest1=12 CodScol=7"},
      {"Italian amounts and whole numbers half to even",
       [](CourseValues& v) {
         v.spese.Imposta(Campo::Param202, 0, "1.234,50");
         v.spese.Imposta(Campo::Param221, 0, "0,00");
         v.spese.Imposta(Campo::NumOre221, 0, "120");
         // Student and credit counts accept a fraction and round it half to even, 12,5 to 12 and
         // 13,5 to 14, while hours with a fraction are refused in the next test.
         v.txtNumAll = "12,5";
         v.txtNumCFU = "13,5";
       },
       "NumAll=12 NumCFU=14 Param202=1234.5 Param221=0 NumOre221=120"},
      {"empty hours are none", [](CourseValues& v) { v.spese.Imposta(Campo::NumOre75, 0, ""); }, "NumOre75=0"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CourseValues v = CorsoValido();
    c.modifica(v);
    // The last argument asks for the cost columns too; with false, as at the end of this test, the
    // list spese comes back empty.
    const RigheCorso r = LeggiRigheCorso(CorsiDB, v, true);
    QMap<QString, QVariant> tutte;
    // Both column lists go into one map, so a case can name a column without saying which table
    // holds it.
    for (const Colonna& col : r.corso + r.spese) tutte[col.nome] = col.valore;
    QStringList visti;
    for (const QString& coppia : c.attesi.split(' ')) {
      const QString nome = coppia.section('=', 0, 0);
      ASSERT_TRUE(tutte.contains(nome)) << nome.toStdString();
      const QVariant v = tutte[nome];
      // Null is written out as "null" so that it cannot be mistaken for an empty text, which shows
      // as nothing after the "=".
      visti << nome + "=" + (v.isNull() ? "null" : v.toString());
    }
    EXPECT_EQ(visti.join(' '), c.attesi);
  }
  EXPECT_TRUE(LeggiRigheCorso(CorsiDB, CorsoValido(), false).spese.isEmpty());
}

TEST_F(RegistrazioneCorsoTest, AValueThatCannotBeStoredIsRefusedForItsControl) {
  mostra();
  // controllo is the box that must be named and scheda the tab it sits on. Saving is stricter than
  // the running totals: hours such as "13,5" or "12a" count as 0 while typing but are refused
  // here. An empty cost is refused as well, whereas empty hours are stored as 0.
  struct Caso {
    const char* nome;
    std::function<void(CourseValues&)> modifica;
    const char* controllo;
    int scheda;
  };
  const Caso casi[] = {
      {"students 1,2,3", [](CourseValues& v) { v.txtNumAll = "1,2,3"; }, "txtNumAll", 1},
      {"students over the range", [](CourseValues& v) { v.txtNumAll = "99999999999"; }, "txtNumAll", 1},
      {"credits not a number", [](CourseValues& v) { v.txtNumCFU = "sessanta"; }, "txtNumCFU", 1},
      {"no duration", [](CourseValues& v) { v.cmbDurata = ""; }, "cmbDurata", 1},
      {"a name longer than its column", [](CourseValues& v) { v.txtQuali = QString(256, 'A'); }, "txtQuali", 0},
      {"a component code that is no number",
       [](CourseValues& v) { v.cmbCompoResp = "AB  - NOME - UL - VIA"; }, "cmbCompoResp", 0},
      {"a cost that is no number", [](CourseValues& v) { v.spese.Imposta(Campo::Param202, 0, "abc"); }, "txtParam202(0)", 2},
      {"an empty cost", [](CourseValues& v) { v.spese.Imposta(Campo::Param75, 0, ""); }, "txtParam75(0)", 2},
      {"hours with a fraction", [](CourseValues& v) { v.spese.Imposta(Campo::NumOre221, 0, "13,5"); }, "txtNumOre221(0)",
       2},
      {"hours with a thousands point", [](CourseValues& v) { v.spese.Imposta(Campo::NumOre75, 0, "1.000"); },
       "txtNumOre75(0)", 2},
      {"hours with a letter", [](CourseValues& v) { v.spese.Imposta(Campo::NumOre221, 0, "12a"); }, "txtNumOre221(0)", 2},
      {"a percentage with a fraction", [](CourseValues& v) { v.spese.Imposta(Campo::P72, 0, "10,5"); }, "txt72P(0)", 2},
      {"a percentage beyond its column", [](CourseValues& v) { v.spese.Imposta(Campo::P73, 0, "40000"); }, "txt73P(0)", 2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CourseValues v = CorsoValido();
    c.modifica(v);
    try {
      LeggiRigheCorso(CorsiDB, v, true);
      // Reached only when no exception was thrown, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << "not refused";
    } catch (const CorsoRifiutato& r) {
      // The comparison with ValoreNonValido covers the refusal as a whole; tab, title and opening
      // words are then checked against fixed values, because both sides of the comparison would
      // share a mistake made in that function.
      EXPECT_EQ(r.rifiuto, ValoreNonValido(c.controllo));
      EXPECT_EQ(r.rifiuto.scheda, c.scheda);
      EXPECT_EQ(r.rifiuto.titolo, "Verifica dati");
      EXPECT_TRUE(r.rifiuto.messaggio.startsWith("Il valore indicato per ")) << r.rifiuto.messaggio.toStdString();
    }
  }
}

TEST_F(RegistrazioneCorsoTest, ANewCourseIsNumberedAndStoredWithoutCostRows) {
  // The highest number sits at another site, so the new course must become 0008 and not 0004,
  // which site 2 alone would give.
  fx->corso(1, 1000, "0007").corso(1, 2, "0003");
  mostra();
  finestra.valori.lblCorso = " ---- ";
  finestra.valori.lblAccorp = " -- ";
  finestra.valori.txtQuali = "NUOVO CORSO";
  // These two flags turn the save into an insert; the labels above hold the placeholders of a
  // course without a number, and AggQuery has to replace them with the number and "0".
  finestra.stato.NuovoCorso = true;
  finestra.stato.CorsoSalvato = false;
  EXPECT_TRUE(AggQuery(finestra));
  EXPECT_EQ(finestra.valori.lblCorso, "0008");
  EXPECT_EQ(finestra.valori.lblAccorp, "0");
  // In SQL a null joined with || makes the whole text null, hence the ifnull around CompoResp.
  EXPECT_EQ(valore("SELECT SedeInteressata || '/' || Accorp || '/' || DesQualif || '/' || CodAsse || '/' || "
                   "CodTipologia || '/' || NumAll || '/' || Partner || '/' || ifnull(CompoResp, 'null') "
                   "FROM CorsiProp WHERE NumDoma = 1 AND Corso = '0008'")
                .toString(),
            "2/0/NUOVO CORSO/1/10/10/N/null");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiPropSpese WHERE Corso = '0008'").toInt(), 0);
  // The exact sequence of progress steps is compared, so adding, dropping or moving a step in the
  // save needs a change here too.
  EXPECT_EQ(finestra.registro.filter(QRegularExpression("^Avanzamento")).join(','),
            "Avanzamento 0,Avanzamento 26,Avanzamento 93,Avanzamento 94,Avanzamento 95,Avanzamento 96,Avanzamento 97,"
            "Avanzamento 98,Avanzamento 99,Avanzamento 100");
  EXPECT_EQ(finestra.registro.last(), "NascondiAvanzamento");
  // No cost row is written for a new course, so there are no amounts to round.
  EXPECT_FALSE(finestra.registro.contains("ArrotondaSpese"));
}

TEST_F(RegistrazioneCorsoTest, WhenEveryNumberIsUsedNothingIsStored) {
  fx->corso(1, 1, "9999");
  mostra();
  finestra.stato.NuovoCorso = true;
  finestra.stato.CorsoSalvato = false;
  // The answer has to be scripted before AggQuery runs, since the box appears during the call.
  ui->expectMessage(ui::vbOK, TestoNumeriEsauriti());
  EXPECT_FALSE(AggQuery(finestra));
  EXPECT_EQ(messaggi().back().title, "Inserimento Corso");
  // The window keeps the number it showed, and the table holds just the course from SetUp and the
  // 9999 added above.
  EXPECT_EQ(finestra.valori.lblCorso, "0001");
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiProp").toInt(), 2);
}

TEST_F(RegistrazioneCorsoTest, SavingRewritesTheOneCostRowWithANewGuid) {
  mostra();
  finestra.valori.txtQuali = "CORSO RINOMINATO";
  finestra.valori.chkM2 = 1;
  // A total of 100,01 split 20/40/20/10/10: the rounding rest goes into b).
  finestra.valori.spese.Imposta(Campo::Param202, 0, "100,01");
  // With these two costs at zero the total is Param202 alone, 100,01.
  finestra.valori.spese.Imposta(Campo::Param221, 0, "0,00");
  finestra.valori.spese.Imposta(Campo::Param75, 0, "0,00");
  // P73 and P74 are not set here: they keep the 10 and 10 of CorsoValido, which brings the sum to
  // 100, the condition for the rest to be placed.
  for (auto [campo, testo] : {std::pair{Campo::P70, "20"}, {Campo::P71, "40"}, {Campo::P72, "20"}})
    finestra.valori.spese.Imposta(campo, 0, testo);
  QStringList guid;
  // Saving twice shows that the cost row is replaced and not added: the count stays at one while
  // the Guid differs each time.
  for (int volta = 0; volta < 2; ++volta) {
    ASSERT_TRUE(AggQuery(finestra));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiPropSpese").toInt(), 1);
    guid << valore("SELECT Guid FROM CorsiPropSpese").toString();
  }
  EXPECT_TRUE(finestra.registro.contains("ArrotondaSpese"));
  EXPECT_EQ(guid[0].size(), 32);
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(guid[1]).hasMatch());
  EXPECT_NE(guid[0], guid[1]);
  EXPECT_NE(guid[0], "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(valore("SELECT DesQualif || '/' || M2 FROM CorsiProp").toString(), "CORSO RINOMINATO/1");
  EXPECT_EQ(valore("SELECT Param202 || '/' || Param70 || '/' || Param71 || '/' || Param74 || '/' || ProgrAnno || '/' "
                   "|| Accorp FROM CorsiPropSpese")
                .toString(),
            "100.01/20.0/40.01/10.0/1/0");
}

TEST_F(RegistrazioneCorsoTest, ACostThatIsNoNumberWritesNothing) {
  mostra();
  // Taken before the save, so that the new name "MAI SCRITTO" would show up as a difference if the
  // course row were written before the cost was refused.
  const QString prima = righe();
  finestra.valori.txtQuali = "MAI SCRITTO";
  finestra.valori.spese.Imposta(Campo::Param221, 0, "12,3,4");
  ui->expectMessage(ui::vbOK, "Il valore indicato per parametro 'A1' delle spese FORMAZIONE SPECIALISTICA non è valido.");
  EXPECT_FALSE(AggQuery(finestra));
  EXPECT_EQ(righe(), prima);
  EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
  // The progress display has to be closed first; then the focus goes to the refused box and tab 2
  // is selected, with nothing after that.
  EXPECT_EQ(finestra.registro.mid(finestra.registro.indexOf("NascondiAvanzamento")).join(','),
            "NascondiAvanzamento,Fuoco txtParam221(0),Scheda 2");
}

// One save is one transaction: the course row, its cost row, its check-box answers and its merged
// courses' parameters. A failure at any of them leaves every table as it was and names its step.
TEST_F(RegistrazioneCorsoTest, ADatabaseErrorRollsTheWholeSaveBack) {
  // guasto is the part of a trigger definition that picks the table and moment of the failure,
  // nuovo selects the insert path, and titolo is the step that the error box must name.
  const struct {
    const char* nome;
    const char* guasto;
    bool nuovo;
    const char* titolo;
  } casi[] = {
      {"the cost row", "BEFORE INSERT ON CorsiPropSpese", false, "AggQuery"},
      {"the answers", "BEFORE INSERT ON ValoriChk", false, "SalvaChk"},
      {"the merged course's parameters", "BEFORE UPDATE ON CorsiProp WHEN OLD.Accorp <> '0'", false, "AggQueryAcc"},
      {"a new course's answers", "BEFORE INSERT ON ValoriChk", true, "SalvaChk"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // Every case creates a trigger called guasto, so the database must start over or the second
    // CREATE TRIGGER would fail on the name.
    Ricomincia();
    fx->riga("CorsiProp", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                           {"Corso", "0001"}, {"Accorp", "1"}, {"b1_ParamB1", 7}});
    // The main course gets 9 where its merged course has 7, so a parameter copied to the merged
    // row and not rolled back would be visible in the comparison.
    fx->esegui("UPDATE CorsiProp SET b1_ParamB1 = 9 WHERE Accorp = '0'");
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so the
    // earlier writes disappear only if the save itself rolls back.
    fx->esegui(QString("CREATE TRIGGER guasto %1 BEGIN SELECT RAISE(ABORT, 'disco pieno'); END").arg(c.guasto));
    mostra();
    gProv = "TR";
    finestra.valori.txtQuali = "MAI SCRITTO";
    // One answer gives the save something to insert into ValoriChk, where two of the triggers
    // wait.
    finestra.valori.questionario = {{"1", 1}};
    if (c.nuovo) {
      finestra.valori.lblCorso = " ---- ";
      finestra.valori.lblAccorp = " -- ";
      finestra.stato.NuovoCorso = true;
      finestra.stato.CorsoSalvato = false;
    }
    const QString prima = righeCorsi() + " | " + valore("SELECT COUNT(*) FROM ValoriChk").toString();
    // The Guid is kept as well because a row count would not reveal a cost row that had been
    // deleted and written again.
    const QString guid = valore("SELECT Guid FROM CorsiPropSpese").toString();
    const size_t n = messaggi().size();
    // The course stays intact, so no box offers to delete it: the first names the database's error,
    // its Retry writes the whole save again, its Cancel gives the save up and the window keeps it.
    const QString errore = "\ndisco pieno\n\nSi è verificato un errore imprevisto,";
    // Two boxes are scripted because the trigger is still there on the second attempt: Retry meets
    // the same error, and Cancel then ends the save with false.
    ui->expectMessage(ui::vbRetry, errore);
    ui->expectMessage(ui::vbCancel, errore);
    EXPECT_FALSE(AggQuery(finestra));
    EXPECT_EQ(ui->pending(), 0);
    ASSERT_EQ(messaggi().size(), n + 2);
    EXPECT_EQ(messaggi()[n].title, c.titolo);
    EXPECT_EQ(messaggi()[n + 1].title, c.titolo);
    // A new course must still show its placeholder, not the number tried during the failed save,
    // and the typed name has to survive for another attempt.
    EXPECT_EQ(finestra.valori.lblCorso + finestra.valori.txtQuali, (c.nuovo ? " ---- " : "0001") + QString("MAI SCRITTO"));
    EXPECT_EQ(righeCorsi() + " | " + valore("SELECT COUNT(*) FROM ValoriChk").toString(), prima);
    EXPECT_EQ(valore("SELECT Guid FROM CorsiPropSpese").toString(), guid);
    // A transaction left open would hold the partial writes and get in the way of the next save.
    EXPECT_FALSE(CorsiDB.inTransaction());
  }
}

TEST_F(RegistrazioneCorsoTest, ACourseDeletedMeanwhileIsAnAnomaly) {
  mostra();
  // The window still treats the course as stored, so the save goes looking for a row that no
  // longer exists.
  fx->esegui("DELETE FROM CorsiProp");
  ui->expectMessage(ui::vbYes, "Eliminare il corso?");
  // After the answer Yes the end of the program arrives as an exception, which lets the test go on
  // and look at the tables.
  EXPECT_THROW(AggQuery(finestra), ui::ProgramEnd);
  // Nothing was written, and the rows of the number are gone with it.
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiPropSpese").toInt(), 0);
}

}  // namespace
}  // namespace test
