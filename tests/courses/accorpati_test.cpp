// Merged courses: which main course has them, the copy of its ten parameters, and saving a main or
// a merged course from the window.
#include <QLabel>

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
  ASSERT_EQ(w<QLabel>(*f, "lblCorso")->text(), "0007");
  digita(*f, "txtNumCFU", "61");
  clic(*f, "cmdSalva");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore("SELECT NumCFU FROM CorsiProp WHERE NumDoma = 1 AND SedeInteressata = 2 AND Accorp = '0'").toInt(), 61);
  EXPECT_EQ(accorpati(), "1/1/3: 99.0,-,99.0 ACCORPATO 3 30 5 | 1/2/1: 1.0,9.0,- ACCORPATO 1 30 5 | "
                         "1/2/2: 1.0,9.0,- ACCORPATO 2 30 5 | 2/2/1: 99.0,-,99.0 ACCORPATO 1 30 5");
  // The merged course 2, saved: its own row only.
  CorsiDB.execute("UPDATE CorsiProp SET a11_ParamA1 = 50 WHERE Accorp = '1'");  // to see them untouched
  const QString kPrincipale = "SELECT DesQualif || NumCFU || a11_ParamA1 || b1_ParamB1 FROM CorsiProp WHERE NumDoma = 1 "
                              "AND SedeInteressata = 2 AND Accorp = '0'";
  const QVariant principale = valore(kPrincipale);
  clic(*f, "cmdLast");
  ASSERT_EQ(w<QLabel>(*f, "lblAccorp")->text(), "2");
  digita(*f, "txtNumCFU", "33");
  clic(*f, "cmdSalva");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore(kPrincipale), principale);
  EXPECT_EQ(accorpati(), "1/1/3: 99.0,-,99.0 ACCORPATO 3 30 5 | 1/2/1: 50.0,9.0,- ACCORPATO 1 30 5 | "
                         "1/2/2: 1.0,9.0,- ACCORPATO 2 33 5 | 2/2/1: 50.0,-,99.0 ACCORPATO 1 30 5");
}

}  // namespace
}  // namespace test
