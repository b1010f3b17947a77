// The record line written field by field gives the bytes the value rules give: every stored value
// as Campo, CampoSicuro and the code page make it, every amount as Importo and CampoImporto; a text
// the code page cannot carry is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/db/connection.h"
#include "platform/db/row_reader.h"
#include "platform/text/cp1252.h"
#include "support/installazione.h"
#include "support/temp_home.h"
#include "transmission/file_trasmissione.h"

namespace {

// Stored values of every kind, with texts that carry line breaks, "#", characters 1252 has and
// lacks, and bytes that are no proper UTF-8.
const char* const kSchema = R"(
CREATE TABLE Valori(Testo MEMO, Intero INTEGER, Reale DOUBLE, Vero BOOLEAN, Data DATETIME, Dati BLOB,
  Libero);
INSERT INTO Valori VALUES(NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Valori VALUES('', 0, 0.0, 0, '2012-03-15', x'', '');
INSERT INTO Valori VALUES('riga uno' || char(13,10) || 'riga due', -7, 1234.5, 1, '2012-03-15 10:30:00', x'41E8', 12);
INSERT INTO Valori VALUES(char(13) || 'a' || char(10) || char(13,13,10) || 'b' || char(13), 9223372036854775807,
  -0.125, 2, 'non è una data', x'0A23', 3.5);
INSERT INTO Valori VALUES('perché #1, €5 Ā ' || char(128512) || ' ' || char(0xFEFF) || 'x', -9223372036854775808,
  1e20, -1, '', x'FF', 'SHARP#');
INSERT INTO Valori VALUES(CAST(x'41C3' AS TEXT), 1, 330.1089, 0, 'x', NULL, CAST(x'EDA08041' AS TEXT));
INSERT INTO Valori VALUES(CAST(x'EFBBBF41' AS TEXT), 2, 1e-10, 1, NULL, NULL, CAST(x'C0AF' AS TEXT));
INSERT INTO Valori VALUES(CAST(x'F09F9880E282AC0D' AS TEXT), 3, 2.5, 1, NULL, NULL, CAST(x'F4908080' AS TEXT));
)";

class RigaFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::makeDatabase(home.file("VESTRAMIL.mdb"), QString::fromUtf8(kSchema));
    conn.open(home.file("VESTRAMIL.mdb"), QString::fromLatin1(test::kTestKey));
  }
  // The line of one field as the value rules write it.
  static QByteArray Atteso(const QString& campo) { return '#' + txt::encode1252(CampoSicuro(campo)) + "#\r\n"; }

  test::TempHome home;
  db::Connection conn;
  RigaFile riga;
};

TEST_F(RigaFileTest, EveryStoredValueAsTheValueRulesWriteIt) {
  db::RowReader r(conn, QStringLiteral("SELECT * FROM Valori"));
  int righe = 0, rifiutati = 0;
  // The values written one after the other into one field of a record P: the line the value rules
  // give, or the refusal of the first value the code page cannot carry, with its column and text.
  const auto scrivi = [&](std::initializer_list<int> colonne) {
    riga.inizia();
    riga.campo().testo(u"P");
    riga.campo();
    QString atteso;
    for (int i : colonne) {
      const QString campo = Campo(r.value(i));
      if (txt::fits1252(campo)) {
        riga.colonna(r, i);
        atteso += campo;
        continue;
      }
      try {
        riga.colonna(r, i);
        ADD_FAILURE() << "not refused: " << campo.toStdString();
      } catch (const TestoNonTrasmissibile& t) {
        EXPECT_EQ(t.record, "P");
        EXPECT_EQ(t.campo, r.field(i).name);
        EXPECT_EQ(t.testo, campo);
        ++rifiutati;
      }
      return;
    }
    EXPECT_EQ(riga.fine(), "#P#,#" + Atteso(atteso).mid(1));
  };
  for (; r.next(); ++righe) {
    for (int i = 0; i < r.fieldCount(); ++i) {
      SCOPED_TRACE(std::to_string(righe) + " " + r.field(i).name.toStdString());
      scrivi({i});
      // Two values in one field are made safe together: a CR ending one and a LF starting the
      // next are one pair.
      for (int j = 0; j < r.fieldCount(); ++j) scrivi({i, j});
    }
  }
  EXPECT_EQ(righe, 8);
  EXPECT_GT(rifiutati, 0);
}

TEST_F(RigaFileTest, FieldsTextsAndNumbersMakeTheRecordLine) {
  riga.inizia();
  riga.campo().testo(u"Z");
  riga.campo().numero(-12);
  riga.campo();
  riga.campo().testo(u"a#b\r\n").testo(u"\nc\r");
  riga.campo().testo(QStringLiteral("è€"));
  EXPECT_EQ(riga.fine(), QByteArray("#Z#,#-12#,##,#aSHARPb  c #,#\xE8\x80#\r\n"));
  // No "?" for a character 1252 lacks: the text is refused with the record and what it is.
  for (const QString& testo : {QStringLiteral("è€Ā"), QStringLiteral("\U0001F600")}) {
    riga.inizia();
    riga.campo().testo(u"A");
    try {
      riga.campo().testo(testo, u"E-Mail del mittente");
      ADD_FAILURE() << "not refused: " << testo.toStdString();
    } catch (const TestoNonTrasmissibile& t) {
      EXPECT_EQ(t.record, "A");
      EXPECT_EQ(t.campo, "E-Mail del mittente");
      EXPECT_EQ(t.testo, testo);
    }
  }
}

TEST_F(RigaFileTest, AmountsAsImportoWritesThem) {
  std::vector<double> valori = {0.0, -0.0, 0.005, 0.015, 0.125, 1.005, -12.5, 330.1089, 1234.5, 40437866.495,
                                999999999999.995, 9999999999999.99, -2531425193155.625, 1e12 - 0.005, 1e13, 1e15, 1e20, -1e20, 4.5e15 + 0.125,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::denorm_min()};
  std::mt19937_64 caso(48);
  for (int i = 0; i < 20000; ++i) {
    const double base = std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(caso),
                                   std::uniform_int_distribution<int>(-10, 50)(caso));
    valori.push_back(i % 2 ? -base : base);
    // Whole cents and half cents, where rounding decides.
    valori.push_back(std::uniform_int_distribution<long long>(-1000000000, 1000000000)(caso) / 200.0);
  }
  for (double v : valori) {
    riga.inizia();
    riga.campo().importo(v);
    ASSERT_EQ(riga.fine(), Atteso(Importo(v))) << QString::number(v, 'g', 17).toStdString();
  }
  db::RowReader r(conn, QStringLiteral("SELECT Testo, Intero, Reale, Vero, Libero FROM Valori"));
  while (r.next()) {
    for (int i = 0; i < r.fieldCount(); ++i) {
      QString atteso;
      bool errore = false;
      try {
        atteso = CampoImporto(r.value(i));
      } catch (const plat::RuntimeError&) {
        errore = true;
      }
      riga.inizia();
      if (errore) {
        EXPECT_THROW(riga.campo().importo(r, i), plat::RuntimeError) << r.field(i).name.toStdString();
        continue;
      }
      riga.campo().importo(r, i);
      EXPECT_EQ(riga.fine(), Atteso(atteso)) << r.field(i).name.toStdString();
    }
  }
}

}  // namespace
