// The row texts of the site pickers: cells, cuts and marks, Null values, codes wider than their cell.
#include <gtest/gtest.h>

#include "sites/elenco_sedi.h"

namespace {

// A string-typed QVariant without a value, as a Null text column gives it. The tables below expect
// it to print like an empty text.
const QVariant kNull = QVariant(QMetaType::fromType<QString>());

// The code is padded to 5 characters and the name to 21: up to 20 of its own plus one place for
// the mark. A name of exactly 20 stays whole and gets a space there, while one of 21 loses its
// last letter to the ".". Type and address are neither padded nor cut.
TEST(RigheSedi, ComponentRowsPadTheCodeAndCutTheNameAt20) {
  struct Caso {
    QVariant codice, nome, tipo, indirizzo;
    const char* riga;
  } casi[] = {
      {7, "ABC", "UL", "VIA PO 3", "7     - ABC                   - UL - VIA PO 3"},
      {7, "ABCDEFGHIJKLMNOPQRST", "SL", "VIA ROMA 1", "7     - ABCDEFGHIJKLMNOPQRST  - SL - VIA ROMA 1"},
      {7, "ABCDEFGHIJKLMNOPQRSTU", "SL", "X", "7     - ABCDEFGHIJKLMNOPQRST. - SL - X"},
      {123, "ISTITUTO SUPERIORE DI STUDI AVANZATI", "UL", "CORSO ITALIA 100, PIANO TERZO",
       "123   - ISTITUTO SUPERIORE D. - UL - CORSO ITALIA 100, PIANO TERZO"},
      {99999, "", "", "", "99999 -                       -  - "},
      {5, kNull, kNull, kNull, "5     -                       -  - "},
      // Wider than its cell: the code stays whole and the row keeps its cells.
      {123456, "SEDE", "UL", "VIA", "123456 - SEDE                  - UL - VIA"},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(RigaComponente(c.codice, c.nome, c.tipo, c.indirizzo), QString::fromUtf8(c.riga)) << c.riga;
}

// Name and address both use the 21-place cell, so "PIAZZA DEL MERCATO VECCHIO 12" keeps "PIAZZA
// DEL MERCATO V" and the mark. Three spaces then separate the address from the suffix.
TEST(RigheSedi, OccasionalRowsCutNameAndAddressAndEndWithTheMark) {
  EXPECT_EQ(RigaSedeOccasionale(1000, "AULA ESTERNA", "VIA VERDI 2"),
            "1000  - AULA ESTERNA          - VIA VERDI 2             (SEDE OCCASIONALE)");
  EXPECT_EQ(RigaSedeOccasionale(1001, "CENTRO CONGRESSI DELLA VALLE", "PIAZZA DEL MERCATO VECCHIO 12"),
            "1001  - CENTRO CONGRESSI DEL. - PIAZZA DEL MERCATO V.   (SEDE OCCASIONALE)");
  // Null cells are still filled with 21 spaces, so only the two extra digits of the code shift the
  // row.
  EXPECT_EQ(RigaSedeOccasionale(1234567, kNull, kNull),
            "1234567 -                       -                         (SEDE OCCASIONALE)");
}

TEST(RigheSedi, AtsAndResponsibleRowsKeep35CharactersOfTheName) {
  const QString lungo = QStringLiteral("ISTITUTO SUPERIORE DI STUDI AVANZATI DELLA VALLE");  // 48
  // The name is cut at 35 with no "." to show it, and the code is not padded.
  EXPECT_EQ(RigaComponenteATS(2, lungo), "2 - ISTITUTO SUPERIORE DI STUDI AVANZAT");
  EXPECT_EQ(RigaComponenteATS(12, kNull), "12 - ");
  // Here the code is aligned right in 3 places, and a code of 4 digits widens the row instead of
  // being cut.
  EXPECT_EQ(RigaCompoRes(7, "SEDE", "UL", "VIA PO 3"), "  7 - SEDE - UL - VIA PO 3");
  EXPECT_EQ(RigaCompoRes(123, lungo, "SL", "VIA ROMA 1"), "123 - ISTITUTO SUPERIORE DI STUDI AVANZAT - SL - VIA ROMA 1");
  EXPECT_EQ(RigaCompoRes(1234, kNull, kNull, kNull), "1234 -  -  - ");
}

}  // namespace
