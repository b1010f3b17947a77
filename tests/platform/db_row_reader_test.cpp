// A query read forward through one statement: the same fields, names and values a recordset
// opened on it holds, the stored values as they lie, and the errors of a reader past its rows.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/row_reader.h"
#include "support/installazione.h"
#include "support/temp_home.h"

namespace {

// Each test starts from a fresh database holding three Corsi rows and one Comuni row, joined by a
// view. The first test steps a RowReader and a Recordset over the same query together, taking the
// recordset's answers as the expected ones. The second bypasses conversion and looks at storage
// classes and raw bytes. The third turns thrown errors into their kinds, before the first row, on
// a row and after the last.
const char* const kSchema = R"(
CREATE TABLE Comuni(CodComune CHAR(6) PRIMARY KEY COLLATE NOCASE, DesCom VARCHAR(30));
CREATE TABLE Corsi(Sede INTEGER, Corso VARCHAR(4), Attivo BOOLEAN, Inizio DATETIME, Costo DOUBLE, Nota MEMO,
  Dati BLOB, CodComune CHAR(6), PRIMARY KEY(Sede, Corso));
INSERT INTO Comuni VALUES('001001','AGLIÈ');
INSERT INTO Corsi VALUES(1,'0001',1,'2012-03-15',1234.5,'riga uno' || char(13,10) || 'riga due',x'41e8',
  '001001');
INSERT INTO Corsi VALUES(1,'0002',0,'2012-03-15 10:30:00',-2,NULL,NULL,'009999');
INSERT INTO Corsi VALUES(2,'0001',NULL,'non è una data',7,'€ ok',x'',NULL);
CREATE VIEW QryCorsi AS SELECT c.*, m.DesCom, m.CodComune AS "Comuni.CodComune", c.Costo * 2 AS Doppio
  FROM Corsi c LEFT JOIN Comuni m ON m.CodComune = c.CodComune;
)";

class RowReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The schema holds È and € as UTF-8, so decoding it as Latin-1 would store different text and
    // break the comparison with the euro bytes below.
    test::makeDatabase(home.file("VESTRAMIL.mdb"), QString::fromUtf8(kSchema));
    conn.open(home.file("VESTRAMIL.mdb"), QString::fromLatin1(test::kTestKey));
  }
  // Declared before the connection, so it is destroyed after it.
  test::TempHome home;
  db::Connection conn;
};

TEST_F(RowReaderTest, ReadsWhatARecordsetHolds) {
  const QString sql = QStringLiteral("SELECT * FROM QryCorsi WHERE Sede >= ? ORDER BY Sede, Corso");
  db::Recordset rs(&conn);
  rs.open(sql, {1});
  db::RowReader r(conn, sql, {1});
  // Fatal on a mismatch, because the loops below use the reader's count to index both objects.
  ASSERT_EQ(r.fieldCount(), rs.fieldCount());
  for (int i = 0; i < r.fieldCount(); ++i) {
    EXPECT_EQ(r.field(i).name, rs.field(i).name);
    EXPECT_EQ(r.field(i).baseTable, rs.field(i).baseTable) << r.field(i).name.toStdString();
    EXPECT_EQ(r.field(i).type.type, rs.field(i).type.type) << r.field(i).name.toStdString();
  }
  // Covers another case, a dotted alias, qualified names and absent ones. Only agreement with the
  // recordset is checked, not which index comes out.
  for (const char16_t* nome : {u"corso", u"Comuni.CodComune", u"c.Corso", u"Corsi.CodComune", u"DesCom",
                               u"CodComune", u"Doppio", u"Assente", u"Comuni.Assente"})
    EXPECT_EQ(r.fieldIndex(nome), rs.fieldIndex(nome)) << QString::fromUtf16(nome).toStdString();

  int righe = 0;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++righe) {
    ASSERT_TRUE(r.next());
    for (int i = 0; i < r.fieldCount(); ++i) {
      const QVariant atteso = rs.value(i), letto = r.value(i);
      // QVariant can compare numbers of different types as equal, so the type is checked apart
      // from the value.
      EXPECT_EQ(letto.typeId(), atteso.typeId()) << righe << " " << r.field(i).name.toStdString();
      EXPECT_EQ(letto, atteso) << righe << " " << r.field(i).name.toStdString();
    }
  }
  // Without this count an empty recordset would skip the loop and pass.
  EXPECT_EQ(righe, 3);
  EXPECT_FALSE(r.next());
}

TEST_F(RowReaderTest, StoredValuesAsTheyLie) {
  db::RowReader r(conn, QStringLiteral("SELECT Sede, Costo, Nota, Dati, Attivo FROM Corsi ORDER BY Sede, Corso"));
  using S = db::RowReader::Storage;
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.storage(0), S::Integer);
  EXPECT_EQ(r.integer(0), 1);
  EXPECT_EQ(r.storage(1), S::Real);
  EXPECT_EQ(r.real(1), 1234.5);
  EXPECT_EQ(r.storage(2), S::Text);
  EXPECT_EQ(r.utf8(2), QByteArrayView("riga uno\r\nriga due"));
  EXPECT_EQ(r.storage(3), S::Blob);
  // The stored integer 1 becomes true through the column's declared BOOLEAN type.
  EXPECT_EQ(r.value(u"Attivo"), QVariant(true));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.storage(2), S::Null);
  // On a Null cell utf8() gives an empty view and does not throw, so storage() is what tells Null
  // from empty text.
  EXPECT_TRUE(r.utf8(2).isEmpty());
  // The DOUBLE column gives SQLite's real affinity, so -2 is read as a real and converted here.
  EXPECT_EQ(r.integer(1), -2);
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.utf8(2), QByteArrayView("\xE2\x82\xAC ok"));
}

TEST_F(RowReaderTest, ErrorsOfTheQueryAndOfAReaderWithoutRow) {
  auto tipo = [](auto passo) {
    try {
      passo();
    } catch (const db::Error& e) {
      return e.kind();
    }
    return db::ErrorKind::Closed;  // nothing thrown: never expected here
  };
  using K = db::ErrorKind;
  EXPECT_EQ(tipo([&] { db::RowReader(conn, QStringLiteral("SELECT * FROM Assente")); }), K::Other);
  // A placeholder left without a value is refused at construction.
  EXPECT_EQ(tipo([&] { db::RowReader(conn, QStringLiteral("SELECT * FROM Corsi WHERE Sede = ?")); }), K::Other);

  {
    db::RowReader r(conn, QStringLiteral("SELECT Corso FROM Corsi WHERE Sede = ?"), {2});
    // Column 0 exists, so the error comes from next() not having been called yet.
    EXPECT_EQ(tipo([&] { r.value(0); }), K::NoCurrentRow);
    // Sede is a column of the table but not of the select list, which is what names are resolved
    // against.
    EXPECT_EQ(tipo([&] { r.resolve(u"Sede"); }), K::NoSuchField);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(u"Corso"), QVariant(QStringLiteral("0001")));
    EXPECT_EQ(tipo([&] { r.value(1); }), K::NoSuchField);
    EXPECT_EQ(tipo([&] { r.field(-1); }), K::NoSuchField);
    EXPECT_FALSE(r.next());
    EXPECT_EQ(tipo([&] { r.utf8(0); }), K::NoCurrentRow);
  }

  // The reader went out of scope with the block above, before the connection closes.
  conn.close();
  EXPECT_EQ(tipo([&] { db::RowReader(conn, QStringLiteral("SELECT 1")); }), K::Closed);
}

}  // namespace
