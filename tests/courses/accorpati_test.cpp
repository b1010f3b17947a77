// Merged courses: which main course has them, the copy of its ten parameters, and saving a main or
// a merged course from the window.
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include "corsi_fixture.h"
#include "courses/accorpati.h"
#include "courses/chiave_corso.h"

namespace test {
namespace {

class AccorpatiTest : public CorsiFixture {
 protected:
  // Main course 0007 of component 2 with parameters 1..10 but a Null b2_ParamB2; merged courses 1
  // and 2 with parameters of their own; the same number merged at component 1 (code 3: a number is
  // unique within an application) and in application 2.
  void SetUp() override {
    CorsiFixture::SetUp();
    fx->corso(1, 2, "0007").corso(2, 2, "0007");
    SpeseCoerenti(*fx, 1, 2, "0007");
    QStringList assegna;
    for (int i = 0; i < ParametriAccorpati().size(); ++i) assegna << ParametriAccorpati()[i] + " = " + QString::number(i + 1);
    fx->esegui("UPDATE CorsiProp SET " + assegna.join(", ") + ", b2_ParamB2 = NULL WHERE NumDoma = 1 AND SedeInteressata = 2");
    for (const auto& [numDoma, sede, accorp] : {std::tuple{1, 2, "1"}, {1, 2, "2"}, {1, 1, "3"}, {2, 2, "1"}})
      fx->esegui("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, DesQualif, "
                 "CodAsse, CodMisura, CodAzione, CodTipologia, CodDest1, CodScol, CodOra, NumAll, NumCFU, "
                 "TotOreIter, DurataTotIter, Partner, Delega, a11_ParamA1, b2_ParamB2, a11_Ore) "
                 "VALUES (?, 'A', 123, ?, '0007', ?, 'ACCORPATO ' || ?, '1', '1', '1', 10, 1, 1, 1, 12, 30, 400, 1, "
                 "'N', 'N', 99, 99, 5)",
                 {numDoma, sede, accorp, accorp});
  }
  // The ten parameters and the merged course's own columns, for every merged row.
  QString accorpati() {
    return valore("SELECT group_concat(r, ' | ') FROM (SELECT NumDoma || '/' || SedeInteressata || '/' || Accorp || "
                  "': ' || ifnull(a11_ParamA1, '-') || ',' || ifnull(b1_ParamB1, '-') || ',' || ifnull(b2_ParamB2, '-') "
                  "|| ' ' || DesQualif || ' ' || NumCFU || ' ' || a11_Ore AS r FROM CorsiProp WHERE Accorp <> '0' "
                  "ORDER BY NumDoma, SedeInteressata, Accorp)")
        .toString();
  }
  const QString kPrima = "1/1/3: 99.0,-,99.0 ACCORPATO 3 30 5 | 1/2/1: 99.0,-,99.0 ACCORPATO 1 30 5 | "
                         "1/2/2: 99.0,-,99.0 ACCORPATO 2 30 5 | 2/2/1: 99.0,-,99.0 ACCORPATO 1 30 5";
};

TEST_F(AccorpatiTest, AMainCourseWithMergedCourses) {
  apri();
  const struct {
    ChiaveCorso chiave;
    bool esistono;
  } casi[] = {
      {{1, "A", 123, 2, "0007", "0"}, true},
      {{1, "A", 123, 2, "0007", "1"}, false},  // a merged course has none
      {{1, "A", 123, 2, "0008", "0"}, false},
      {{1, "A", 124, 2, "0007", "0"}, false},
  };
  for (const auto& c : casi) EXPECT_EQ(EsistonoAccorpati(CorsiDB, c.chiave), c.esistono) << c.chiave.Testo().toStdString();
  // Another application's merged course counts, though the copy then finds nothing to write.
  fx->chiudi();
  CorsiDB.execute("DELETE FROM CorsiProp WHERE NumDoma = 1 AND Accorp <> '0'");
  EXPECT_TRUE(EsistonoAccorpati(CorsiDB, {1, "A", 123, 2, "0007", "0"}));
  EXPECT_EQ(CopiaParametriAccorpati(CorsiDB, {1, "A", 123, 2, "0007", "0"}), 0);
}

TEST_F(AccorpatiTest, TheMergedCoursesOfTheSiteAndApplicationTakeTheTenParameters) {
  apri();
  EXPECT_EQ(accorpati(), kPrima);
  EXPECT_EQ(CopiaParametriAccorpati(CorsiDB, {1, "A", 123, 2, "0007", "0"}), 2);
  EXPECT_EQ(accorpati(), "1/1/3: 99.0,-,99.0 ACCORPATO 3 30 5 | 1/2/1: 1.0,9.0,- ACCORPATO 1 30 5 | "
                         "1/2/2: 1.0,9.0,- ACCORPATO 2 30 5 | 2/2/1: 99.0,-,99.0 ACCORPATO 1 30 5");
  QStringList dieci;
  for (const QString& p : ParametriAccorpati()) dieci << "ifnull(" + p + ", '-')";
  EXPECT_EQ(valore("SELECT " + dieci.join(" || ',' || ") + " FROM CorsiProp WHERE NumDoma = 1 AND SedeInteressata = 2 "
                   "AND Accorp = '2'")
                .toString(),
            "1.0,2.0,3.0,4.0,5.0,6.0,7.0,8.0,9.0,-");
}

// Saved from the window: the main course passes its parameters on; a merged course passes nothing.
TEST_F(AccorpatiTest, SavingFromTheWindow) {
  apri();
  sede(2);
  auto f = finestraProgramma();
  ASSERT_EQ(test::Controllo<QLabel>(*f, "lblCorso")->text(), "0007");
  digita(*f, "txtNumCFU", "61");
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore("SELECT NumCFU FROM CorsiProp WHERE NumDoma = 1 AND SedeInteressata = 2 AND Accorp = '0'").toInt(), 61);
  EXPECT_EQ(accorpati(), "1/1/3: 99.0,-,99.0 ACCORPATO 3 30 5 | 1/2/1: 1.0,9.0,- ACCORPATO 1 30 5 | "
                         "1/2/2: 1.0,9.0,- ACCORPATO 2 30 5 | 2/2/1: 99.0,-,99.0 ACCORPATO 1 30 5");
  // The merged course 2, saved: its own row only.
  CorsiDB.execute("UPDATE CorsiProp SET a11_ParamA1 = 50 WHERE Accorp = '1'");  // to see them untouched
  const QString kPrincipale = "SELECT DesQualif || NumCFU || a11_ParamA1 || b1_ParamB1 FROM CorsiProp WHERE NumDoma = 1 "
                              "AND SedeInteressata = 2 AND Accorp = '0'";
  const QVariant principale = valore(kPrincipale);
  test::Clicca(*f, "cmdLast");
  ASSERT_EQ(test::Controllo<QLabel>(*f, "lblAccorp")->text(), "2");
  digita(*f, "txtNumCFU", "33");
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore(kPrincipale), principale);
  EXPECT_EQ(accorpati(), "1/1/3: 99.0,-,99.0 ACCORPATO 3 30 5 | 1/2/1: 50.0,9.0,- ACCORPATO 1 30 5 | "
                         "1/2/2: 1.0,9.0,- ACCORPATO 2 33 5 | 2/2/1: 50.0,-,99.0 ACCORPATO 1 30 5");
}

// Moving onto a merged course stored "No" asks only about the partners and sub-items it owns (its
// own Accorp), never about its main course's: the main course keeps them and its "Si". Every move
// of the window lands on the merged courses: next, previous, first, last and the course list; and
// the user's own "No" on a merged course deletes nothing of its main course either.
TEST_F(AccorpatiTest, AMergedCourseStoredNoAsksOnlyAboutItsOwnRows) {
  const QString riga = "INSERT INTO %1 (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, %2) "
                       "VALUES (1, 'A', 123, 2, '0007', ?, %3)";
  fx->esegui("UPDATE CorsiProp SET Partner = 'S', Delega = 'S', DelegaDescrizione = 'DESCRIZIONE', "
             "DelegaMotivazioni = 'MOTIVI' WHERE NumDoma = 1 AND SedeInteressata = 2 AND Accorp = '0'");
  fx->esegui(riga.arg("CorsiPartner", "CodFiscale, Denominazione", "'PRNCPL70A01H501X', 'PRINCIPALE SRL'"), {"0"});
  fx->esegui(riga.arg("CorsiSottoVociSpesa", "VoceSpesa, SottoVoceSpesa, Selezionato", "'B2', '1', 1"), {"0"});
  // Merged course 2 has a partner of its own; merged course 1 has none.
  fx->esegui(riga.arg("CorsiPartner", "CodFiscale, Denominazione", "'CCRPTD80B02F205Y', 'ACCORPATO DUE SPA'"), {"2"});
  const QString righe = "SELECT (SELECT group_concat(Accorp || ':' || CodFiscale, ' ') FROM CorsiPartner) || ' | ' || "
                        "(SELECT group_concat(Accorp || ':' || VoceSpesa || Selezionato, ' ') FROM CorsiSottoVociSpesa)";
  apri();
  sede(2);
  auto f = finestraProgramma();
  const auto mostrato = [&] { return test::Controllo<QLabel>(*f, "lblAccorp")->text(); };
  const auto partnerSi = [&] { return test::Controllo<QAbstractButton>(*f, "OptPartner(0)")->isChecked(); };
  ASSERT_EQ(mostrato(), "0");
  EXPECT_TRUE(partnerSi());

  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(mostrato(), "1");
  EXPECT_FALSE(partnerSi());
  // Merged course 2 is asked about its own partner; Yes deletes that row alone.
  ui->expectMessage(ui::vbYes, "Sono presenti dei partner per il corso corrente, procedendo verranno cancellati");
  test::Clicca(*f, "cmdNext");
  EXPECT_EQ(mostrato(), "2");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore(righe).toString(), "0:PRNCPL70A01H501X | 0:B21");
  test::Clicca(*f, "cmdPrevious");
  EXPECT_EQ(mostrato(), "1");
  test::Clicca(*f, "cmdFirst");
  EXPECT_EQ(mostrato(), "0");
  EXPECT_TRUE(partnerSi());
  test::Clicca(*f, "cmdLast");
  EXPECT_EQ(mostrato(), "2");
  ui->expectModal("EleCorsi", [](QDialog& d) {
    test::Controllo<QListWidget>(d, "lstAllCorsi")->setCurrentRow(1);
    test::Clicca(d, "cmdSele2");
  });
  test::Clicca(*f, "cmdVai");
  EXPECT_EQ(mostrato(), "1");
  // Nor does the user's own "No" there, after "Si".
  for (const auto& [scheda, opzione] : {std::pair{10, "OptPartner"}, {11, "OptDelega"}}) {
    test::Controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(scheda);
    test::Clicca(*f, QString(opzione) + "(0)");
    test::Clicca(*f, QString(opzione) + "(1)");
    EXPECT_TRUE(test::Controllo<QAbstractButton>(*f, QString(opzione) + "(1)")->isChecked());
  }
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(messaggi().size(), 1u);
  EXPECT_EQ(valore(righe).toString(), "0:PRNCPL70A01H501X | 0:B21");
  EXPECT_EQ(valore("SELECT group_concat(Accorp || Partner || Delega, ' ') FROM CorsiProp WHERE NumDoma = 1 AND "
                   "SedeInteressata = 2")
                .toString(),
            "0SS 1NN 2NN");
}

}  // namespace
}  // namespace test
