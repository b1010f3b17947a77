// Pages 01 and 02: the typology boxes of the cover and the counts of the summary.
#include "domanda_stampa_prova.h"
#include "printing/stampa_frontespizio.h"

namespace {

class Frontespizio : public test::DomandaStampaProva {
 protected:
  // The five numbers of the printed summary, as they stand in its table.
  QString numeriRiepilogo() const {
    QStringList numeri;
    for (const QString& riga : stampata().split('\n'))
      if (riga.startsWith("| N. ")) numeri << riga.section(" | ", 0, 0).mid(2);
    return numeri.join(", ");
  }
};

TEST_F(Frontespizio, BoxesTickTheTypologiesAndDurationsAmongTheApplicationsCourses) {
  struct Caso {
    const char* modifica;  // applied before the page, on top of the cases before it
    const char* segni;     // <chk1> to <chk5>: 10/1, 10/2, 10/3, 20/1, 20/2
  };
  const Caso casi[] = {
      {"", "oxoxo"},  // 0001 and its merged course 10/2, 0002 20/1, 0003 20/3 ticks nothing
      {"UPDATE CorsiProp SET CodTipologia = 10, DurataTotIter = 1 WHERE NumDoma = 1 AND Corso = '0003'", "xxoxo"},
      {"UPDATE CorsiProp SET CodTipologia = 20, DurataTotIter = 2 WHERE NumDoma = 1 AND Corso = '0003'", "oxoxx"},
      {"DELETE FROM CorsiProp WHERE NumDoma = 1 AND Corso = '0001' AND Accorp = '0'", "oxoxx"},  // merged counts
      {"DELETE FROM CorsiProp WHERE NumDoma = 1", "ooooo"},  // application 2's 10/3 is not this one's
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.modifica);
    if (*c.modifica) Esegui(c.modifica);
    stampante.clear();
    auto s = sessioneA(1);
    StampaFrontespizio(*s, "ORIGINALE", "1");
    EXPECT_EQ(Segni(stampata()), c.segni);
    EXPECT_TRUE(stampata().contains("**ORIGINALE**"));
    EXPECT_TRUE(stampata().endsWith("--- (1)\n"));
  }
}

TEST_F(Frontespizio, TheTypologyCodeIsBoundNotPartOfTheSql) {
  EXPECT_EQ(ContaCorsiTipologia("10", 2), 2);
  EXPECT_EQ(ContaCorsiTipologia("10' OR 'x'='x", 2), 0);
}

TEST_F(Frontespizio, SummaryCountsAndItsNullCountsEmptyWithoutABox) {
  auto s = sessioneA(2);
  StampaRiepilogo(*s, "BOZZA", "1");
  EXPECT_EQ(numeriRiepilogo().toStdString(), "N. **3**, N. **5**, N. **2**, N. **2**, N. **2**");
  db::Recordset& domanda = DE.rs(u"Installazione");
  ASSERT_TRUE(domanda.isOpen()) << "left open on the application for the operator page";
  EXPECT_EQ(domanda.recordCount(), 1);
  EXPECT_EQ(domanda.value(u"NumDoma").toInt(), 1);

  Esegui("UPDATE Installazione SET nImpegno = NULL, nAdesioni = NULL, nAdesioniEnti = NULL WHERE NumDoma = 1");
  Esegui("DELETE FROM CorsiPropSpese WHERE NumDoma = 1");
  stampante.clear();
  StampaRiepilogo(*s, "BOZZA", "1");
  EXPECT_EQ(numeriRiepilogo().toStdString(), "N. , N. , N. , N. **0**, N. **0**");
  EXPECT_TRUE(ui->calls().empty());
}

TEST_F(Frontespizio, SummaryOfTheOperatorsOtherApplication) {
  Corrente(2);
  auto s = sessioneA(2);
  StampaRiepilogo(*s, "BOZZA", "2");
  EXPECT_EQ(numeriRiepilogo().toStdString(), "N. **9**, N. , N. , N. **1**, N. **1**");
}

}  // namespace
