// The writer of loads: values converted as the recordset converts them, rows found by key without
// regard to case, the first of equal keys in the table's order, only changed columns written.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/table_writer.h"
#include "support/errore.h"
#include "support/installazione.h"
#include "support/temp_home.h"

namespace {

using test::errorOf;

const char* const kSchema = R"(
CREATE TABLE Comuni(CodComune VARCHAR(6) NOT NULL COLLATE NOCASE, Denominazione VARCHAR(10), Abitanti INTEGER,
  Superficie DOUBLE, Capoluogo BOOLEAN DEFAULT 0, PRIMARY KEY(CodComune));
CREATE TABLE Elenco(Codice INTEGER, Nome VARCHAR(10));
CREATE TABLE Scritture(Colonna TEXT);
CREATE TRIGGER ScritturaNome AFTER UPDATE OF Denominazione ON Comuni BEGIN INSERT INTO Scritture VALUES('Denominazione'); END;
CREATE TRIGGER ScritturaAbitanti AFTER UPDATE OF Abitanti ON Comuni BEGIN INSERT INTO Scritture VALUES('Abitanti'); END;
INSERT INTO Comuni VALUES('A001', 'Alfa', 100, 1.5, 0);
INSERT INTO Elenco VALUES(7, 'primo'), (7, 'secondo'), (8, 'terzo');
CREATE TABLE Sigle(Sigla VARCHAR(4) PRIMARY KEY, Nome VARCHAR(10));
INSERT INTO Sigle VALUES('ab', 'minuscole'), ('AB', 'maiuscole');
)";

class TableWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = home.file("VESTRAMIL.mdb");
    test::makeDatabase(path, QString::fromLatin1(kSchema));
    conn.open(path, QString::fromLatin1(test::kTestKey));
  }
  QStringList rows(const QString& sql) {
    db::Recordset rs(&conn);
    rs.open(sql);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
      QStringList v;
      for (int i = 0; i < rs.fieldCount(); ++i) v << (rs.value(i).isNull() ? "<null>" : rs.value(i).toString());
      out << v.join('|');
    }
    return out;
  }
  test::TempHome home;
  QString path;
  db::Connection conn;
};

TEST_F(TableWriterTest, InsertsConvertedValuesAndRefusesWhatTheRecordsetRefuses) {
  db::TableWriter w(conn, "Comuni");
  w.addNew();
  w.setValue(u"codcomune", "B002");
  w.setValue(u"Abitanti", "1.234");  // Italian thousands
  w.setValue(u"Superficie", "2,5");
  w.update();
  EXPECT_EQ(rows("SELECT * FROM Comuni WHERE CodComune = 'B002'"), QStringList({"B002|<null>|1234|2.5|false"}));

  w.addNew();
  EXPECT_EQ(errorOf([&] { w.setValue(u"Abitanti", "molti"); }), db::kErrDataConversion);
  EXPECT_EQ(errorOf([&] { w.setValue(u"Denominazione", "troppo lungo"); }), db::kErrDataConversion);
  EXPECT_EQ(errorOf([&] { w.setValue(u"Nessuna", 1); }), db::kErrNoSuchField);
  w.setValue(u"CodComune", "a001");
  EXPECT_EQ(errorOf([&] { w.update(); }), db::kErrGenericFailure);  // duplicate key
  EXPECT_EQ(errorOf([&] { db::TableWriter(conn, "Manca"); }), db::kErrGenericFailure);
}

TEST_F(TableWriterTest, SeeksByKeyAndWritesOnlyTheChangedColumns) {
  db::TableWriter w(conn, "Comuni");
  ASSERT_TRUE(w.seek({"CodComune"}, {"a001"}));
  EXPECT_EQ(w.value(u"Denominazione").toString(), "Alfa");
  w.setValue(u"Denominazione", "Alfa");  // the same value: not written
  w.setValue(u"Abitanti", 150);
  w.update();
  EXPECT_EQ(rows("SELECT Colonna FROM Scritture"), QStringList({"Abitanti"}));
  EXPECT_EQ(rows("SELECT Denominazione, Abitanti FROM Comuni"), QStringList({"Alfa|150"}));

  EXPECT_FALSE(w.seek({"CodComune"}, {"Z999"}));
  EXPECT_TRUE(w.eof());
  EXPECT_EQ(errorOf([&] { w.setValue(u"Abitanti", 1); }), db::kErrNoCurrentRow);
}

TEST_F(TableWriterTest, TheFirstOfEqualKeysInTheTablesOrderIsFound) {
  db::TableWriter w(conn, "Elenco");
  ASSERT_TRUE(w.seek({"Codice"}, {7}));
  EXPECT_EQ(w.value(u"Nome").toString(), "primo");
  w.setValue(u"Nome", "uno");
  w.update();
  EXPECT_EQ(rows("SELECT Nome FROM Elenco ORDER BY rowid"), QStringList({"uno", "secondo", "terzo"}));
  // A key whose text compares with case: two rows meet a seek that ignores it.
  db::TableWriter sigle(conn, "Sigle");
  ASSERT_TRUE(sigle.seek({"Sigla"}, {"Ab"}));
  EXPECT_EQ(sigle.value(u"Nome").toString(), "minuscole");
}

// A row found by its whole key is read as it is wanted, while other statements run, and stays
// whole after it is written, until the next row.
TEST_F(TableWriterTest, ARowFoundByItsKeyIsReadAsWanted) {
  db::TableWriter w(conn, "Comuni");
  w.addNew();
  w.setValue(u"CodComune", "B002");
  w.setValue(u"Denominazione", "Beta");
  w.update();
  ASSERT_TRUE(w.seek({"CodComune"}, {"a001"}));
  conn.execute("INSERT INTO Elenco VALUES(9, 'nuovo')");
  EXPECT_EQ(rows("SELECT Nome FROM Elenco WHERE Codice = 9"), QStringList({"nuovo"}));
  w.setValue(u"Abitanti", 200);
  w.update();
  EXPECT_EQ(w.value(u"Denominazione").toString(), "Alfa");
  EXPECT_EQ(w.value(u"Superficie").toDouble(), 1.5);
  EXPECT_EQ(w.value(u"Abitanti").toInt(), 200);
  ASSERT_TRUE(w.seek({"CodComune"}, {"b002"}));
  ASSERT_TRUE(w.seek({"CodComune"}, {"B002"}));
  EXPECT_EQ(w.value(u"Denominazione").toString(), "Beta");
  EXPECT_TRUE(w.value(u"Abitanti").isNull());
  EXPECT_FALSE(w.seek({"CodComune"}, {"C003"}));
  EXPECT_EQ(errorOf([&] { w.value(u"Denominazione"); }), db::kErrNoCurrentRow);
  {
    db::Transaction t(conn);
    ASSERT_TRUE(w.seek({"CodComune"}, {"A001"}));
    t.commit();  // with the row still held
  }
  EXPECT_EQ(w.value(u"Abitanti").toInt(), 200);
  EXPECT_EQ(rows("SELECT CodComune, Abitanti FROM Comuni ORDER BY CodComune"), QStringList({"A001|200", "B002|<null>"}));

  // Compared as stored before anything is read: only a value that differs, case included, is written.
  conn.execute("DELETE FROM Scritture");
  conn.execute("UPDATE Comuni SET Denominazione = 'Città' WHERE CodComune = 'B002'");
  const struct {
    const char* codice;
    QVariant nome, abitanti;
    QStringList scritte;
  } casi[] = {
      {"A001", "Alfa", qint64(200), {}},
      {"A001", "ALFA", 200, {"Denominazione"}},
      {"A001", "ALFA", qint64(201), {"Abitanti"}},
      {"B002", QString::fromUtf8("Città"), QVariant(), {}},
      {"B002", "Citta", QVariant(), {"Denominazione"}},
  };
  for (const auto& c : casi) {
    conn.execute("DELETE FROM Scritture");
    ASSERT_TRUE(w.seek({"CodComune"}, {c.codice}));
    w.setValue(w.resolve(u"Denominazione"), QVariant(c.nome));
    w.setValue(w.resolve(u"Abitanti"), QVariant(c.abitanti));
    w.update();
    EXPECT_EQ(rows("SELECT Colonna FROM Scritture"), c.scritte) << c.codice << " " << c.nome.toString().toStdString();
  }
}

// A merge asks whether a stored cell is Null or empty: the same answer before and after the cell is
// read, whatever is stored in it.
TEST_F(TableWriterTest, ACellIsNullOrEmptyAsItsValueIs) {
  conn.execute("INSERT INTO Comuni VALUES('B002', '', 0, 0.0, 0), ('C003', ' ', NULL, NULL, 1), "
               "('D004', X'', X'41', 2.5, NULL)");
  const struct {
    const char* codice;
    bool nome, abitanti, superficie, capoluogo;
  } casi[] = {
      {"A001", false, false, false, false},
      {"B002", true, false, false, false},
      {"C003", false, true, true, false},
      {"D004", true, false, false, true},
  };
  db::TableWriter w(conn, "Comuni");
  for (const auto& c : casi) {
    const bool attese[] = {c.nome, c.abitanti, c.superficie, c.capoluogo};
    const char16_t* colonne[] = {u"Denominazione", u"Abitanti", u"Superficie", u"Capoluogo"};
    for (int leggi = 0; leggi < 2; ++leggi) {
      ASSERT_TRUE(w.seek({"CodComune"}, {c.codice}));
      for (size_t i = 0; i < std::size(colonne); ++i) {
        const int indice = w.resolve(colonne[i]);
        if (leggi) w.value(indice);
        EXPECT_EQ(w.isNullOrEmpty(indice), attese[i]) << c.codice << " " << i << (leggi ? " read" : " unread");
      }
    }
  }
  w.addNew();
  EXPECT_TRUE(w.isNullOrEmpty(w.resolve(u"Denominazione")));
}

// A load seeking its rows in the order they were stored finds each without a search; whatever the
// order and whatever changed meanwhile, every seek finds what the search by key finds.
TEST_F(TableWriterTest, RowsSoughtInStoredOrderAreTheRowsOfTheirKey) {
  conn.execute("CREATE TABLE Sedi(Grup VARCHAR(1) COLLATE NOCASE NOT NULL, Num INTEGER NOT NULL, Nome VARCHAR(20), "
               "PRIMARY KEY(Grup, Num))");
  conn.execute(QString::fromUtf8("INSERT INTO Sedi VALUES('A', 1, 'a1'), ('B', 2, 'b2'), ('A', 3, 'a3'), "
                                 "('È', 4, 'e4'), ('B', 5, 'b5'), ('A', 6, 'a6')"));
  const struct {
    const char* prima;  // run before the seek
    QString grup;
    QVariant num;
    const char* nome;  // nullptr: not found
  } casi[] = {
      {nullptr, "a", 1, "a1"},
      {nullptr, "B", qint64(2), "b2"},
      {nullptr, "b", 2, "b2"},  // the same key again
      {nullptr, "A", 3, "a3"},
      {nullptr, QString::fromUtf8("È"), 4, "e4"},
      {nullptr, "A", 1, "a1"},  // back
      {nullptr, "B", 2, "b2"},
      {nullptr, "C", 9, nullptr},
      {nullptr, "A", 3, "a3"},
      {nullptr, "B", "5", "b5"},  // a number as text, compared as the column compares it
      {nullptr, "A", 3, "a3"},
      {"DELETE FROM Sedi WHERE Num = 4", "B", 5, "b5"},
      {"INSERT INTO Sedi VALUES('B', 7, 'b7')", "A", 6, "a6"},
      {nullptr, "B", 7, "b7"},
      {"DELETE FROM Sedi WHERE Num = 7", "B", 7, nullptr},
      {nullptr, "A", 4, nullptr},
  };
  db::TableWriter w(conn, "Sedi");
  for (const auto& c : casi) {
    if (c.prima) conn.execute(c.prima);
    const bool trovato = w.seek({"Grup", "Num"}, {c.grup, c.num});
    ASSERT_EQ(trovato, c.nome != nullptr) << c.grup.toStdString() << c.num.toString().toStdString();
    if (trovato) {
      EXPECT_EQ(w.value(u"Nome").toString(), c.nome);
    }
  }

  // Rows written and added between seeks.
  ASSERT_TRUE(w.seek({"Grup", "Num"}, {"A", 1}));
  w.setValue(u"Nome", "uno");
  w.update();
  ASSERT_TRUE(w.seek({"Grup", "Num"}, {"B", 2}));
  EXPECT_EQ(w.value(u"Nome").toString(), "b2");
  ASSERT_FALSE(w.seek({"Grup", "Num"}, {"A", 2}));
  w.addNew();
  w.setValue(u"Grup", "A");
  w.setValue(u"Num", 2);
  w.setValue(u"Nome", "due");
  w.update();
  ASSERT_TRUE(w.seek({"Grup", "Num"}, {"A", 3}));
  w.setValue(u"Nome", "tre");
  w.update();
  ASSERT_TRUE(w.seek({"Grup", "Num"}, {"a", 2}));
  EXPECT_EQ(w.value(u"Nome").toString(), "due");
  EXPECT_EQ(rows("SELECT Grup, Num, Nome FROM Sedi ORDER BY rowid"),
            QStringList({"A|1|uno", "B|2|b2", "A|3|tre", "B|5|b5", "A|6|a6", "A|2|due"}));
}

}  // namespace
