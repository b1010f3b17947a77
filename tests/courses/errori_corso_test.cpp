// The course-anomaly sequence and the questions about the site's courses, on the database alone.
#include "corsi_fixture.h"
#include "courses/errori_corso.h"
#include "courses/interrogazioni_corsi.h"
#include "platform/ui/program_end.h"

namespace test {
namespace {

class ErroriCorsoTest : public CorsiFixture {
 protected:
  void SetUp() override {
    CorsiFixture::SetUp();
    fx->corso(1, 2, "0001").corso(1, 2, "0002").corso(1, 1, "0003").corso(2, 2, "0001");
    // A merged course of 0001 with its own partner.
    fx->riga("CorsiProp", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                           {"Corso", "0001"}, {"Accorp", "1"}});
    fx->riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                              {"Corso", "0001"}, {"Accorp", "1"}, {"CodFiscale", "RSSMRA"}});
    apri();
    sede(2);
  }
  QString corsi(const char* tabella) {
    return valore(QString("SELECT group_concat(NumDoma || '/' || SedeInteressata || '/' || Corso || '/' || Accorp, ' ')"
                          " FROM (SELECT * FROM %1 ORDER BY NumDoma, SedeInteressata, Corso, Accorp)")
                      .arg(tabella))
        .toString();
  }
};

TEST_F(ErroriCorsoTest, YesDeletesTheShownCourseAndEndsTheProgram) {
  const plat::RuntimeError errore(3021, "No current record");
  // With the Accorp: the merged course goes, its main course keeps the number and the shared rows.
  ui->expectMessage(ui::vbYes, TestoAnomaliaCorso());
  EXPECT_THROW(AnomaliaCorso(errore, "AggQueryAcc", CancellaAnomalia::CorsoEAccorp, "0001", "1"), ui::ProgramEnd);
  EXPECT_EQ(corsi("CorsiProp"), "1/1/0003/0 1/2/0001/0 1/2/0002/0 2/2/0001/0");
  EXPECT_EQ(corsi("CorsiPartner"), "1/2/0001/1");
  EXPECT_EQ(corsi("CorsiPropSpese"), "1/1/0003/0 1/2/0001/0 1/2/0002/0 2/2/0001/0");
  // The number: every row of it at the site goes, and with it the rows it shared; the other
  // application and the other site keep theirs.
  ui->expectMessage(ui::vbYes, "Eliminare il corso?");
  EXPECT_THROW(AnomaliaCorso(errore, "AggControl", CancellaAnomalia::Corso, "0001", "0"), ui::ProgramEnd);
  EXPECT_EQ(corsi("CorsiProp"), "1/1/0003/0 1/2/0002/0 2/2/0001/0");
  EXPECT_EQ(corsi("CorsiPropSpese"), "1/1/0003/0 1/2/0002/0 2/2/0001/0");
  EXPECT_EQ(corsi("CorsiPartner"), "");
  // While no stored course is shown the placeholders match nothing.
  ui->expectMessage(ui::vbYes, "Eliminare il corso?");
  EXPECT_THROW(AnomaliaCorso(errore, "IniAsse", CancellaAnomalia::CorsoEAccorp, " ---- ", " -- "), ui::ProgramEnd);
  EXPECT_EQ(corsi("CorsiProp"), "1/1/0003/0 1/2/0002/0 2/2/0001/0");
}

TEST_F(ErroriCorsoTest, NoOffersRetryOrTheEnd) {
  const plat::RuntimeError errore(3265, "Item not found in this collection.");
  ui->expectMessage(ui::vbNo, "Eliminare il corso?");
  ui->expectMessage(ui::vbRetry, "Errore 3265\nItem not found in this collection.\n\n");
  AnomaliaCorso(errore, "IniOra", CancellaAnomalia::Corso, "0001", "0");
  EXPECT_EQ(messaggi().back().title, "IniOra");
  ui->expectMessage(ui::vbNo, "Eliminare il corso?");
  ui->expectMessage(ui::vbCancel, "Errore 3265");
  EXPECT_THROW(AnomaliaCorso(errore, "IniOra", CancellaAnomalia::Corso, "0001", "0"), ui::ProgramEnd);
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiProp").toInt(), 5);

  ui->expectMessage(ui::vbOK, "Errore in Corsi.IniNumAll - 3265 - Item not found in this collection.");
  MsgErroreCorsi("IniNumAll", errore);
  EXPECT_EQ(messaggi().back().title, "Ardentia");
  EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
}

TEST_F(ErroriCorsoTest, QuestionsAboutTheSiteCourses) {
  const db::Filter sede2 = gFiltroSede, sede1 = gFiltroOpe && db::eq("SedeInteressata", 1);
  const db::Filter vuota = gFiltroOpe && db::eq("SedeInteressata", 1000);
  EXPECT_TRUE(CountCorsi(CorsiDB, sede2));
  EXPECT_FALSE(CountCorsi(CorsiDB, sede1));
  EXPECT_FALSE(CountCorsi(CorsiDB, vuota));
  EXPECT_EQ(CercaFirstCors(CorsiDB, sede2), "00010");
  EXPECT_EQ(CercaLastCors(CorsiDB, sede2), "0002" "0");
  EXPECT_EQ(CercaFirstCors(CorsiDB, vuota), "");
  EXPECT_EQ(CercaLastCors(CorsiDB, vuota), "");
  EXPECT_FALSE(NessunaSpesaAnno(CorsiDB, sede2, "0001", 1));
  EXPECT_TRUE(NessunaSpesaAnno(CorsiDB, sede2, "0001", 2));
  EXPECT_FALSE(NessunaSpesaAnno(CorsiDB, sede2, "0001", 0));
  EXPECT_TRUE(NessunaSpesaAnno(CorsiDB, sede2, " ---- ", 0));
}

}  // namespace
}  // namespace test
