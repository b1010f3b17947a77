// Page 06: the course sheet from QryCorsi's row, the typology boxes, the hours over every year and
// the year-1 cost table with its masks, rounding and Null rules.
#include <QRegularExpression>

#include "domanda_stampa_prova.h"
#include "printing/stampa_scheda_corso.h"

namespace {

class SchedaCorso : public test::DomandaStampaProva {
 protected:
  QString stampaCorso(const QString& corso, const QString& accorp = "0") {
    stampante.clear();
    SulCorso(corso, accorp);
    auto s = sessioneA(6);
    StampaSchedaCorso(*s, "BOZZA CORSO", "1");
    return stampata();
  }
  // The lines of the cost table and of the hours, from the printed page.
  static QString costi(const QString& testo) {
    const QStringList righe = testo.split('\n');
    QStringList out = righe.filter("| Ore di formazione");
    // Nothing sets dentro back, so from the Parametri heading on every table row to the end of the
    // page is taken, which joins the rates and the expense items. The hours line stands outside
    // that stretch and is fetched by its own filter.
    bool dentro = false;
    for (const QString& r : righe) {
      if (r.startsWith("| **Parametri**")) dentro = true;
      if (dentro && r.startsWith("| ")) out << r;
    }
    return out.join('\n');
  }
};

TEST_F(SchedaCorso, RatesTimesHoursAndTheItemsInItalianFormWithTheHoursBold) {
  const QString testo = stampaCorso("0002");
  // The products are 12,50 * 100 = 1.250,00 and 30,00 * 20 = 600,00, and the total is 30.000 + 4 *
  // 5.000 = 50.000,00. The 1.000,00 for preparation in the upper table is not part of that total.
  EXPECT_EQ(costi(testo).toStdString(),
            "| Ore di formazione specialistica | **100** | Ore di tutoraggio individuale | **20** |\n"
            "| **Parametri** | **Costo orario** | **Ore** | **Importo** |\n"
            "| Spese di preparazione |  |  | 1.000,00 |\n"
            "| Formazione specialistica | 12,50 | 100 | 1.250,00 |\n"
            "| Tutoraggio individuale | 30,00 | 20 | 600,00 |\n"
            "| **Voci di spesa** | **Importo** |\n"
            "| a) Preparazione | 5.000,00 |\n"
            "| b) Realizzazione | 30.000,00 |\n"
            "| c) Diffusione risultati | 5.000,00 |\n"
            "| d) Direzione e controllo | 5.000,00 |\n"
            "| e) Indiretti | 5.000,00 |\n"
            "| **Totale** | **50.000,00** |");
  EXPECT_TRUE(testo.contains("| Sede | **2** | Componente responsabile |  | Corso | **0002** |"));
  EXPECT_TRUE(testo.contains("| Destinatari | 1     | OCCUPATI |")) << "CodDest1 and four blanks";
}

TEST_F(SchedaCorso, WithoutAYearOneRowEveryCostFieldIsASlashAndTheHoursAreEmpty) {
  const QString testo = stampaCorso("0003");
  // The closing bar is only looked ahead at, so it can open the next match; if it were consumed,
  // the second of two adjacent slash cells would be missed. Thirteen is also the number of texts
  // in each case of the TestiCostiCorso test.
  EXPECT_EQ(testo.count(QRegularExpression("\\| (\\*\\*)?/(\\*\\*)? (?=\\|)")), 13);
  EXPECT_TRUE(testo.contains("| Ore di formazione specialistica |  | Ore di tutoraggio individuale |  |"));
  EXPECT_TRUE(testo.contains("| Sede | **1000** | Componente responsabile | **1** | Corso | **0003** |"));
  EXPECT_EQ(Segni(testo), "ox");
}

TEST_F(SchedaCorso, AMergedCoursePrintsItsMainCoursesCostsOfThisApplicationOnly) {
  const QString principale = costi(stampaCorso("0001"));
  EXPECT_TRUE(principale.contains("| **400** |")) << "application 2's course 0001 adds no hours";
  EXPECT_EQ(costi(stampaCorso("0001", "1")), principale);
}

TEST_F(SchedaCorso, TheTypologyTicksOneBoxOrNone) {
  const std::pair<QVariant, const char*> casi[] = {{10, "xo"}, {20, "ox"}, {30, "oo"}, {QVariant(), "oo"}};
  for (const auto& [tipologia, segni] : casi) {
    SCOPED_TRACE(tipologia.toString().toStdString());
    Esegui("UPDATE CorsiProp SET CodTipologia = ? WHERE NumDoma = 1 AND Corso = '0002'", {tipologia});
    EXPECT_EQ(Segni(stampaCorso("0002")), segni);
  }
}

TEST_F(SchedaCorso, ANullDescriptionPrintsEmptyAndHoursAboveSixteenBitsPrint) {
  Esegui("UPDATE CorsiProp SET DesQualif = NULL WHERE NumDoma = 1 AND Corso = '0002'");
  // 40000 is past 32767, the top of a signed 16-bit integer, and the amount follows it: 12,50 *
  // 40000 = 500.000,00. The hours line prints the bare number, the cost table groups the
  // thousands.
  Esegui("UPDATE CorsiPropSpese SET NumOre221 = 40000 WHERE NumDoma = 1 AND Corso = '0002'");
  const QString testo = stampaCorso("0002");
  EXPECT_TRUE(testo.contains("| Corso di laurea |  |"));
  EXPECT_TRUE(testo.contains("| Ore di formazione specialistica | **40000** |"));
  EXPECT_TRUE(testo.contains("| Formazione specialistica | 12,50 | 40.000 | 500.000,00 |"));
  EXPECT_FALSE(TotaleOre221("0002' OR '1'='1").has_value()) << "the course number is bound";
}

TEST_F(SchedaCorso, CostTextsFollowTheirMasksRoundingAndNullRules) {
  struct Caso {
    QVariantList riga;  // Param202, Param221, NumOre221, Param75, NumOre75, Param70 .. Param74
    // Each product stands after its hours, and the total ahead of the five items it adds.
    const char* testi;
  };
  const QVariant null;
  // Rates and products round differently: the rate 0,125 prints as 0,13, yet 0,125 * 1 prints as
  // 0,12, the tie going to the even digit. A Null factor makes its product 0,00, while a Null item
  // empties the total. The total adds unrounded values: 0,004 + 0,004 = 0,008 prints as 0,01
  // though both items print as 0,00.
  const Caso casi[] = {
      {{1234567.5, 0.125, 1, 30.005, 1, 1, 2, 3, 4, 5.004},
       "1.234.567,50|0,13|1|0,12|30,01|1|30,00|15,00|1,00|2,00|3,00|4,00|5,00"},
      {{null, null, 100, 30, null, null, 2, 3, 4, 5}, "||100|0,00|30,00||0,00|||2,00|3,00|4,00|5,00"},
      {{0, 12.5, 100, 30, 20, 0.004, 0.004, 0, 0, 0}, "0,00|12,50|100|1.250,00|30,00|20|600,00|0,01|0,00|0,00|0,00|0,00|0,00"},
  };
  for (const Caso& c : casi) {
    db::Recordset riga(&CorsiDB);
    // Selecting bound values under the column names gives a one-row recordset without touching a
    // table.
    riga.open("SELECT ? AS Param202, ? AS Param221, ? AS NumOre221, ? AS Param75, ? AS NumOre75, ? AS Param70, "
              "? AS Param71, ? AS Param72, ? AS Param73, ? AS Param74",
              c.riga);
    EXPECT_EQ(TestiCostiCorso(riga).join('|').toStdString(), c.testi);
  }
}

}  // namespace
