// Page 04: the ATS members in the order of the ATS window, the table growing from its one row,
// the footer's sheet numbers and the counter after a page of several sheets.
#include <QRegularExpression>

#include "domanda_stampa_prova.h"
#include "printing/stampa_ats.h"

namespace {

class PaginaATS : public test::DomandaStampaProva {
 protected:
  // The rows of the member table as printed.
  QStringList righeMembri() const {
    // Only lines opening with one capital letter, a dash and digits pass, so the heading and a row
    // left empty never show up here. An empty row needs its own check on the raw text, as in the
    // one-member test.
    QStringList righe = stampata().split('\n').filter(QRegularExpression("^\\| [A-Z] - \\d+ \\|"));
    return righe;
  }
};

// A - 5 ahead of A - 124 shows the numbers compared as numbers, since as text 124 would come
// first. A - 123, the row with its first box ticked, stands ahead of both.
TEST_F(PaginaATS, FiveMembersFillTheOneRowTableInTheAtsWindowsOrder) {
  auto s = sessioneA(4);
  StampaATS(*s, "BOZZA", "1");
  EXPECT_EQ(righeMembri().join('\n').toStdString(),
            "| A - 123 | ENTE DI PROVA | ☒ | ☒ | 1 |\n"
            "| A - 5 |  | ☐ | ☒ | 3 |\n"
            "| A - 124 | SECONDO ENTE | ☐ | ☐ |  |\n"
            "| A - 300 |  | ☐ | ☐ |  |\n"
            "| B - 7 | AZIENDA PARTNER | ☐ | ☒ | 12 |");
  EXPECT_EQ(stampante.records().front().sheets, 1);
  EXPECT_TRUE(stampata().endsWith("--- 4\n")) << "sheet numbers, without parentheses";
  EXPECT_EQ(s->contatorePagine, 4);
  EXPECT_FALSE(s->stop);
  // The recordset outlives the page, so it must be left closed and with no filter on it.
  EXPECT_FALSE(DE.rs(u"QryATSAtt").isOpen());
  EXPECT_TRUE(DE.rs(u"QryATSAtt").filter().isEmpty());
}

TEST_F(PaginaATS, OneMemberFillsTheTemplatesRowAndAddsNone) {
  Corrente(2);
  auto s = sessioneA(4);
  StampaATS(*s, "BOZZA", "2");
  EXPECT_EQ(righeMembri().join('\n').toStdString(), "| A - 124 | SECONDO ENTE | ☒ | ☐ |  |");
  EXPECT_EQ(stampata().count("\n|  |  |  |  |  |"), 0) << "no empty row left";
}

TEST_F(PaginaATS, APageOfThreeSheetsNumbersThemFromTheCounterAndAdvancesIt) {
  // Eighty members, C - 1000 to C - 1079, join the fixture's five to make the 85 rows counted
  // below. The counter ends on the last number used: 4 + 3 - 1 = 6.
  for (int operatore = 1000; operatore < 1080; ++operatore)
    Esegui("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila) VALUES (1, 'C', ?, 0, 0)",
           {operatore});
  auto s = sessioneA(4);
  StampaATS(*s, "BOZZA", "1");
  ASSERT_EQ(stampante.records().size(), 1u);
  const doc::RecordingSink::Record& pagina = stampante.records().front();
  ASSERT_EQ(pagina.sheets, 3);
  EXPECT_EQ(pagina.document->bandText(doc::Band::Footer, 1), "4");
  EXPECT_EQ(pagina.document->bandText(doc::Band::Footer, 3), "6");
  EXPECT_EQ(s->contatorePagine, 6) << "the next page is number 7";
  EXPECT_EQ(righeMembri().size(), 85);
  EXPECT_EQ(righeMembri().last().toStdString(), "| C - 1079 |  | ☐ | ☐ |  |");
}

TEST_F(PaginaATS, ARecordsetWithoutItsConnectionIsBoundAgain) {
  DE.rs(u"QryATSAtt").setActiveConnection(nullptr);
  auto s = sessioneA(4);
  StampaATS(*s, "BOZZA", "1");
  // Five rows show that the data was read after binding, not just that the pointer was set.
  EXPECT_EQ(righeMembri().size(), 5);
  EXPECT_EQ(DE.rs(u"QryATSAtt").activeConnection(), &CorsiDB);
}

}  // namespace
