// Deleting a course: the rows that go with it, and Elimina on the window, which shows the next or
// the previous course of the site, or the empty window with the offer of a new course.
#include <QLabel>

#include "corsi_fixture.h"
#include "courses/cancellazione_corso.h"
#include "courses/chiave_corso.h"

namespace test {
namespace {

// The order matters: the expected texts list the name:state pairs in this same sequence.
const QStringList kNavigazione = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdVai"};

// dipendenti() and accorpato() write rows through fx before apri(); tabelle() and mostrato()
// afterwards turn the tables and the two labels into one text each, which a test compares with a
// literal.
class CancellazioneCorsoTest : public CorsiFixture {
 protected:
  // The rows that hang on a course: a partner, a delegated sub-item and an answer of its own; the
  // course answers "Si" for both.
  void dipendenti(int numDoma, const QString& corso, const QString& accorp = "0") {
    // Both inserts below bind these six values by position, so their order must follow the column
    // lists. The site is fixed at 2, so a course seeded elsewhere would not own these rows.
    const QVariantList chiave{numDoma, "A", 123, 2, corso, accorp};
    fx->esegui("UPDATE CorsiProp SET Partner = 'S', Delega = 'S' WHERE NumDoma = ? AND Corso = ? AND Accorp = ?",
               {numDoma, corso, accorp});
    fx->esegui("INSERT INTO CorsiPartner (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, CodFiscale) "
               "VALUES (?, ?, ?, ?, ?, ?, 'RSSMRA')",
               chiave);
    fx->esegui("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
               "VoceSpesa, SottoVoceSpesa) VALUES (?, ?, ?, ?, ?, ?, 'B2', '1')",
               chiave);
    // ValoriChk has no application column. Seeding 0001 for application 1 and then for application
    // 2 gives the same row twice, and OR IGNORE lets the second call pass.
    fx->esegui("INSERT OR IGNORE INTO ValoriChk (GrupOpe, Operatore, SedeInteressata, Corso, Accorp, Prov, ID, Valore) "
               "VALUES ('A', 123, 2, ?, ?, 'TR', 1, 1)",
               {corso, accorp});
  }
  void accorpato(const QString& corso, const QString& accorp) {
    // The SELECT filters on application 1 and the number but not on Accorp, so it expects a single
    // row of that number: with a merged one already there it would copy both under the same new
    // code. Only the CorsiProp row is copied; the merged course gets no cost, partner or answer
    // rows here.
    fx->esegui("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, DesQualif, "
               "CodAsse, CodMisura, CodAzione, CodTipologia, CodDest1, CodScol, CodOra, NumAll, NumCFU, TotOreIter, "
               "DurataTotIter, Partner, Delega) SELECT NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, ?, "
               "'ACCORPATO ' || ?, CodAsse, CodMisura, CodAzione, CodTipologia, CodDest1, CodScol, CodOra, NumAll, "
               "NumCFU, TotOreIter, DurataTotIter, Partner, Delega FROM CorsiProp WHERE NumDoma = 1 AND Corso = ?",
               {accorp, accorp, corso});
  }
  // What each table holds, application/number/code of each row.
  QString tabelle() {
    QStringList t;
    // The inner ORDER BY fixes the sequence of the rows, and ifnull turns the NULL that
    // group_concat gives for an empty table into an empty text, so its label is still listed.
    for (const char* tabella : {"CorsiProp", "CorsiPropSpese", "CorsiPartner", "CorsiSottoVociSpesa"})
      t << QString(tabella) + ":" +
               valore(QString("SELECT ifnull(group_concat(r, ' '), '') FROM (SELECT NumDoma || '/' || Corso || '/' || "
                              "Accorp AS r FROM %1 ORDER BY 1)")
                          .arg(tabella))
                   .toString();
    // Handled apart from the loop because its rows carry no application, so 0001/1 here means
    // number 0001, code 1.
    t << "ValoriChk:" + valore("SELECT ifnull(group_concat(r, ' '), '') FROM (SELECT Corso || '/' || Accorp AS r "
                               "FROM ValoriChk ORDER BY 1)")
                            .toString();
    return t.join(" | ");
  }
  static QString mostrato(QWidget& f) {
    return test::Controllo<QLabel>(f, "lblCorso")->text() + "/" + test::Controllo<QLabel>(f, "lblAccorp")->text();
  }
};

// Costs, partners and sub-items go once no course row of the number is left in that application,
// so deleting the main course 1/0001/0 while 1/0001/1 stays leaves them all. Answers are shared
// between applications: when the whole number goes from application 1, 0001/0 survives because
// application 2 still has that course, while 0001/1 has no owner left and is deleted.
TEST_F(CancellazioneCorsoTest, TheRowsThatHangOnANumberGoWithItsLastRow) {
  const struct {
    const char* nome;
    int numDoma;
    const char* accorp;
    // Passed on as the last argument: true removes the main and the merged rows of the number
    // together, whatever accorp says.
    bool tuttoIlNumero;
    bool conAccorpato;  // the merged course 0001/1 in application 1, with its own answer
    const char* dopo;
  } casi[] = {
      {"the only row of its number: the answers stay, the other application keeps them", 1, "0", false, false,
       "CorsiProp:2/0001/0 | CorsiPropSpese:2/0001/0 | CorsiPartner:2/0001/0 | CorsiSottoVociSpesa: | ValoriChk:0001/0"},
      {"a merged course: its main course keeps the number", 1, "1", false, true,
       "CorsiProp:1/0001/0 2/0001/0 | CorsiPropSpese:1/0001/0 2/0001/0 | CorsiPartner:1/0001/0 2/0001/0 | "
       "CorsiSottoVociSpesa:1/0001/0 | ValoriChk:0001/0 0001/1"},
      {"a main course: its merged course keeps the number", 1, "0", false, true,
       "CorsiProp:1/0001/1 2/0001/0 | CorsiPropSpese:1/0001/0 2/0001/0 | CorsiPartner:1/0001/0 2/0001/0 | "
       "CorsiSottoVociSpesa:1/0001/0 | ValoriChk:0001/0 0001/1"},
      {"every row of the number: the merged course's answer, kept by none, goes", 1, "0", true, true,
       "CorsiProp:2/0001/0 | CorsiPropSpese:2/0001/0 | CorsiPartner:2/0001/0 | CorsiSottoVociSpesa: | ValoriChk:0001/0"},
      {"the other application's", 2, "0", false, true,
       "CorsiProp:1/0001/0 1/0001/1 | CorsiPropSpese:1/0001/0 | CorsiPartner:1/0001/0 | CorsiSottoVociSpesa:1/0001/0 | "
       "ValoriChk:0001/0 0001/1"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // Needed before the seeding, since every case inserts the same course keys again.
    Ricomincia();
    fx->corso(1, 2, "0001").corso(2, 2, "0001");
    dipendenti(1, "0001");
    dipendenti(2, "0001");
    // Leaves application 1 as the sole owner of sub-items, so that table must end up empty when
    // its number goes.
    fx->esegui("DELETE FROM CorsiSottoVociSpesa WHERE NumDoma = 2");
    if (c.conAccorpato) {
      accorpato("0001", "1");
      fx->esegui("INSERT INTO ValoriChk (GrupOpe, Operatore, SedeInteressata, Corso, Accorp, Prov, ID, Valore) "
                 "VALUES ('A', 123, 2, '0001', '1', 'TR', 1, 0)");
    }
    apri(c.numDoma);
    CancellaRigheCorso(CorsiDB, {c.numDoma, "A", 123, 2, "0001", c.accorp}, c.tuttoIlNumero);
    EXPECT_EQ(tabelle(), c.dopo);
  }
}

TEST_F(CancellazioneCorsoTest, TheOnlyCourseLeavesTheEmptyWindowAndTheOffer) {
  // Course 0002 belongs to site 1: it does not count as a neighbour of 0001 at site 2, and its
  // rows must outlive the deletion.
  fx->corso(1, 2, "0001").corso(1, 1, "0002");
  dipendenti(1, "0001");
  apri();
  sede(2);
  auto f = finestraProgramma();
  // Replies are queued before the click because the question is answered while the click is still
  // running. A No leaves the course on show.
  ui->expectMessage(ui::vbNo, "Confermi cancellazione corso?");
  test::Clicca(*f, "cmdElimina");
  EXPECT_EQ(messaggi().back().flags, ui::vbYesNo);
  EXPECT_EQ(messaggi().back().title, "Corsi proposti");
  EXPECT_EQ(mostrato(*f), "0001/0");
  // Two replies for one click, in the order the messages appear: the confirmation, then the offer,
  // which comes because the site has no course left.
  ui->expectMessage(ui::vbYes, "Confermi cancellazione corso?");
  ui->expectMessage(ui::vbNo, " Nessun corso \n Vuoi inserirne uno ? ");
  test::Clicca(*f, "cmdElimina");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(messaggi().back().flags, ui::vbYesNo + ui::vbInformation);
  EXPECT_EQ(tabelle(), "CorsiProp:1/0002/0 | CorsiPropSpese:1/0002/0 | CorsiPartner: | CorsiSottoVociSpesa: | ValoriChk:");
  // The labels hold " ---- " and " -- "; the slash between them is added by mostrato().
  EXPECT_EQ(mostrato(*f), " ---- / -- ");
  EXPECT_TRUE(f->Stato().NessunCorso);
  EXPECT_EQ(abilitati(*f, {"cmdInserisci", "cmdElimina", "cmdSalva", "cmdStampa", "txtQuali"}),
            "cmdInserisci:1 cmdElimina:0 cmdSalva:0 cmdStampa:0 txtQuali:0");
  EXPECT_EQ(abilitati(*f, kNavigazione), "cmdFirst:0 cmdPrevious:0 cmdNext:0 cmdLast:0 cmdVai:0");
}

TEST_F(CancellazioneCorsoTest, YesToTheOfferStartsANewCourse) {
  fx->corso(1, 2, "0001");
  apri();
  sede(2);
  auto f = finestraProgramma();
  ui->expectMessage(ui::vbYes, "Confermi cancellazione corso?");
  // Part of the message is enough here; the test above gives the whole text.
  ui->expectMessage(ui::vbYes, " Nessun corso ");
  test::Clicca(*f, "cmdElimina");
  EXPECT_TRUE(f->Stato().NuovoCorso);
  EXPECT_EQ(abilitati(*f, {"cmdInserisci", "cmdSalva", "txtQuali"}), "cmdInserisci:0 cmdSalva:1 txtQuali:1");
  // The new course exists in the window alone: accepting the offer stores no row.
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiProp").toInt(), 0);
}

// The course shown next: the following one, the preceding one for the last, by Corso then Accorp.
TEST_F(CancellazioneCorsoTest, TheNeighbourIsShownNext) {
  // The courses run 0001/0, 0002/0, 0003/0, 0003/1. Deleting the third shows 0003/1, now the last,
  // so Next and Last go off; deleting the fourth has nothing after it and falls back to 0003/0. In
  // both cases the cost row of 0003 stays, because one course row of that number is left.
  const struct {
    const char* nome;
    int avanti;  // Next clicks from the first course
    const char* mostrato;
    const char* navigazione;
    const char* corsi;  // the rows left | the numbers of the cost rows left
  } casi[] = {
      {"the first", 0, "0002/0", "cmdFirst:0 cmdPrevious:0 cmdNext:1 cmdLast:1 cmdVai:1", "0002/0 0003/0 0003/1|0002 0003"},
      {"one in the middle", 1, "0003/0", "cmdFirst:1 cmdPrevious:1 cmdNext:1 cmdLast:1 cmdVai:1",
       "0001/0 0003/0 0003/1|0001 0003"},
      {"the main course of a merged one", 2, "0003/1", "cmdFirst:1 cmdPrevious:1 cmdNext:0 cmdLast:0 cmdVai:1",
       "0001/0 0002/0 0003/1|0001 0002 0003"},
      {"the merged course, the last", 3, "0003/0", "cmdFirst:1 cmdPrevious:1 cmdNext:0 cmdLast:0 cmdVai:1",
       "0001/0 0002/0 0003/0|0001 0002 0003"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    for (const char* n : {"0001", "0002", "0003"}) {
      fx->corso(1, 2, n);
      SpeseCoerenti(*fx, 1, 2, n);
    }
    // Comes after the loop because it copies the stored row of 0003.
    accorpato("0003", "1");
    apri();
    sede(2);
    auto f = finestraProgramma();
    for (int i = 0; i < c.avanti; ++i) test::Clicca(*f, "cmdNext");
    ui->expectMessage(ui::vbYes, "Confermi cancellazione corso?");
    test::Clicca(*f, "cmdElimina");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(mostrato(*f), c.mostrato);
    // The recordset must stand on the course the labels show. Testo() joins number and code
    // without a slash, so "0002/0" is compared as "00020".
    EXPECT_EQ(ChiaveCorso::DellaRiga(DE.rs(u"QryCorsi")).Testo(), QString(c.mostrato).remove('/'));
    EXPECT_EQ(abilitati(*f, kNavigazione), c.navigazione);
    // 5 and 6 are column positions in SELECT *, so the order relies on where Corso and Accorp
    // stand in the table; CorsiPropSpese is sorted by its fifth column in the same way.
    EXPECT_EQ(valore("SELECT group_concat(Corso || '/' || Accorp, ' ') FROM (SELECT * FROM CorsiProp ORDER BY 5, 6)")
                      .toString() +
                  "|" + valore("SELECT group_concat(Corso, ' ') FROM (SELECT * FROM CorsiPropSpese ORDER BY 5)").toString(),
              c.corsi);
  }
}

// A deletion that fails is undone whole; the window, emptied before it, stays so.
TEST_F(CancellazioneCorsoTest, AFailedDeletionKeepsTheRows) {
  fx->corso(1, 2, "0001");
  // In SQLite, RAISE(ABORT) takes back just the failing statement. Rows deleted by earlier
  // statements of the same operation return only through a rollback of the transaction.
  fx->esegui("CREATE TRIGGER Blocca BEFORE DELETE ON CorsiPropSpese BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
  apri();
  sede(2);
  auto f = finestraProgramma();
  ui->expectMessage(ui::vbYes, "Confermi cancellazione corso?");
  // Just the start of the message is given; the trigger's own text, checked below, is also part of
  // it.
  ui->expectMessage(ui::vbOK, "Errore in Corsi.CancellaCorso - ");
  test::Clicca(*f, "cmdElimina");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(messaggi().back().title, "Ardentia");
  EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
  EXPECT_TRUE(messaggi().back().text.contains("bloccato"));
  // Partners, sub-items and answers are empty because this test never seeds them, not because they
  // were deleted.
  EXPECT_EQ(tabelle(), "CorsiProp:1/0001/0 | CorsiPropSpese:1/0001/0 | CorsiPartner: | CorsiSottoVociSpesa: | ValoriChk:");
  EXPECT_EQ(mostrato(*f), " ---- / -- ");
}

}  // namespace
}  // namespace test
