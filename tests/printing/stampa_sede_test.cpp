// Page 05: a component read from QryCompo, an occasional site read where QryStSediOcc stands, the
// four kind boxes, and a component the register does not hold.
#include "domanda_stampa_prova.h"
#include "printing/stampa_sede.h"

namespace {

// Prints the page of one site into a test printer and compares the text that comes out with the
// database rows behind it. A component is named by its code and read through QryCompo, which is
// closed and unfiltered again afterwards, while an occasional site is taken from the row on which
// the caller has already placed QryStSediOcc. Database changes therefore come before StampaSede,
// and the printed text is read after it.
class PaginaSede : public test::DomandaStampaProva {};

TEST_F(PaginaSede, TheKindOfTheSiteTicksOneOfFourBoxes) {
  // The marks follow the order SL, UL, UO, SA, so UO gives "ooxo". An unknown code and a Null tick
  // nothing and raise no message.
  const std::pair<QVariant, const char*> casi[] = {{"SL", "xooo"}, {"UL", "oxoo"}, {"UO", "ooxo"},
                                                   {"SA", "ooox"}, {"XY", "oooo"}, {QVariant(), "oooo"}};
  for (const auto& [tipo, segni] : casi) {
    SCOPED_TRACE(tipo.toString().toStdString());
    Esegui("UPDATE CorsiCompo SET TipoCompo = ? WHERE GrupOpe = 'A' AND Operatore = 123 AND Componente = 2", {tipo});
    // One printer serves all six cases, so its output is emptied before the next page is read.
    stampante.clear();
    auto s = sessioneA(5);
    StampaSede(*s, "BOZZA", "1", kSedeComponente, 2);
    EXPECT_EQ(Segni(stampata()), segni);
    EXPECT_TRUE(stampata().contains("| Denominazione | **SEDE VALLE** |"));
  }
  EXPECT_FALSE(DE.rs(u"QryCompo").isOpen());
  EXPECT_TRUE(DE.rs(u"QryCompo").filter().isEmpty());
}

TEST_F(PaginaSede, AnOccasionalSiteIsTheRowTheLoopStandsOnAndStaysSo) {
  db::Recordset& sedi = DE.rs(u"QryStSediOcc");
  sedi.setFilter(gFiltroOpe);
  sedi.open();
  sedi.setSort("GrupOpe,Operatore,CorsiSediOcc.SedeOcc,CompoResp");
  ASSERT_EQ(sedi.recordCount(), 1);
  // The position is kept before printing so that it can be compared afterwards: a caller looping
  // over the sites would lose its place if the page moved or closed the recordset.
  const db::Bookmark riga = sedi.bookmark();
  auto s = sessioneA(5);
  StampaSede(*s, "ORIGINALE", "1", kSedeOccasionale, 0);
  const QString testo = stampata();
  EXPECT_TRUE(testo.contains("| Codice sede | **1000** |"));
  EXPECT_TRUE(testo.contains("| Denominazione | **AULA ESTERNA** |"));
  EXPECT_TRUE(testo.contains("| Comune | **BORGO** | Codice comune | **001001** |"));
  EXPECT_TRUE(testo.contains("| Indirizzo | **VIA VERDI 2** | C.A.P. | **10100** |"));
  EXPECT_EQ(Segni(testo), "ooxo");
  ASSERT_TRUE(sedi.isOpen());
  EXPECT_EQ(sedi.bookmark(), riga);
}

TEST_F(PaginaSede, ANullColumnPrintsEmpty) {
  Esegui("UPDATE CorsiCompo SET Fax = NULL, Riferimento = NULL WHERE GrupOpe = 'A' AND Operatore = 123 AND Componente = 2");
  auto s = sessioneA(5);
  StampaSede(*s, "BOZZA", "1", kSedeComponente, 2);
  // An empty value loses the bold marks too, leaving two spaces in the cell, while the filled Tel
  // on the same line keeps them.
  EXPECT_TRUE(stampata().contains("| Telefono | **0123456789** | Fax |  |"));
  EXPECT_TRUE(stampata().contains("| Persona di riferimento |  |"));
}

TEST_F(PaginaSede, AComponentTheRegisterDoesNotHoldShowsOneBoxPerStep) {
  // Component 99 has no row, so 14 steps fail with 3021, the "no current record" error, and each
  // is answered in turn. The page is still finished down to its footer.
  for (int i = 0; i < 14; ++i) ui->expectMessage(ui::vbOK, "3021\r\n");
  auto s = sessioneA(5);
  StampaSede(*s, "BOZZA", "1", kSedeComponente, 99);
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_TRUE(stampata().contains("| Codice sede | <n1> |"));
  EXPECT_TRUE(stampata().contains("<ck1>"));
  EXPECT_TRUE(stampata().endsWith("--- (5)\n"));
}

}  // namespace
