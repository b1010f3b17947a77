// Writes through a stored query go to the base table of each column, located by that table's key.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordset_model.h"
#include "support/installazione.h"
#include "support/temp_home.h"

namespace {

// A recordset opened on a view joining CorsiCompo to Comuni is edited, extended and deleted from,
// and the effect is checked by querying the base tables directly. Two further tests cover a
// generated key on a plain table and a grid model that shares its position, sort and filter with
// the recordset. Each test gets its own database, so the counts start at two rows in CorsiCompo
// and two in Comuni.
const char* const kSchema = R"(
CREATE TABLE Comuni(CodComune CHAR(6) PRIMARY KEY COLLATE NOCASE, DesCom VARCHAR(30));
CREATE TABLE CorsiCompo(GrupOpe CHAR(1) COLLATE NOCASE, Operatore INTEGER, Componente INTEGER,
  Denominazione VARCHAR(10), CodComune CHAR(6), Tipo CHAR(2) DEFAULT 'SO',
  PRIMARY KEY(GrupOpe, Operatore, Componente));
CREATE TABLE CorsiSediOcc(SedeOcc INTEGER PRIMARY KEY, Denominazione VARCHAR(10));
INSERT INTO Comuni VALUES('001001','AGLIE'),('001002','AIRASCA');
INSERT INTO CorsiCompo VALUES('A',1,1,'Sede uno','001001','SL'),('A',1,2,'Sede due','001002','SO');
INSERT INTO CorsiSediOcc VALUES(7,'Occ');
CREATE VIEW QryCompo AS SELECT CorsiCompo.GrupOpe, CorsiCompo.Operatore, CorsiCompo.Componente,
  CorsiCompo.Denominazione AS "CorsiCompo.Denominazione", CorsiCompo.CodComune, Comuni.DesCom, CorsiCompo.Tipo
  FROM CorsiCompo LEFT JOIN Comuni ON CorsiCompo.CodComune = Comuni.CodComune;
)";

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::makeDatabase(home.file("VESTRAMIL.mdb"), QString::fromLatin1(kSchema));
    conn.open(home.file("VESTRAMIL.mdb"), QString::fromLatin1(test::kTestKey));
    // The open call below passes only the query's name, so the connection has to be set first.
    rs.setActiveConnection(&conn);
    rs.open(QStringLiteral("QryCompo"));
  }
  // Goes to the database and not through rs, so a check sees what was really stored and not values
  // the recordset holds.
  QVariant sql(const char* text) { return conn.scalar(QString::fromLatin1(text)); }
  test::TempHome home;
  db::Connection conn;
  // Declared last and so destroyed first, while the connection it points to still exists.
  db::Recordset rs;
};

TEST_F(ViewTest, ColumnsKnowTheirBaseTable) {
  const db::FieldInfo& den = rs.field(rs.fieldIndex(u"CorsiCompo.Denominazione"));
  EXPECT_EQ(den.baseTable, QStringLiteral("CorsiCompo"));
  EXPECT_EQ(den.baseColumn, QStringLiteral("Denominazione"));
  // The size comes from VARCHAR(10) in the base table, reached through the view's renamed column.
  EXPECT_EQ(den.type.size, 10);
  EXPECT_EQ(rs.fieldIndex(u"Denominazione"), rs.fieldIndex(u"CorsiCompo.Denominazione"));  // the one dotted name
  EXPECT_EQ(rs.field(rs.fieldIndex(u"DesCom")).baseTable, QStringLiteral("Comuni"));
}

TEST_F(ViewTest, UpdateWritesEachColumnToItsTable) {
  // Leaves the row with Componente 2 as the one to edit; the row with Componente 1 is checked
  // afterwards to be untouched.
  rs.setFilter(db::eq("Componente", 2));
  rs.setUpdateCriteria(db::UpdateCriteria::Key);
  rs.setValue(u"CorsiCompo.Denominazione", "Nuova");
  rs.setValue(u"Tipo", "SL");
  rs.update();
  EXPECT_EQ(sql("SELECT Denominazione || Tipo FROM CorsiCompo WHERE Componente=2").toString(), QStringLiteral("NuovaSL"));
  EXPECT_EQ(sql("SELECT Denominazione FROM CorsiCompo WHERE Componente=1").toString(), QStringLiteral("Sede uno"));
  EXPECT_THROW(rs.setValue(u"CorsiCompo.Denominazione", "Troppo lunga"), db::Error);  // 12 > 10

  // The look-up table's key is not among the query's columns: its row cannot be located, and
  // nothing of the change is written.
  rs.setValue(u"CorsiCompo.Denominazione", "Altra");
  // DesCom belongs to Comuni, while the CodComune the view exposes is the one of CorsiCompo. The
  // pending Denominazione could be located by its own key, yet it must not be written alone.
  rs.setValue(u"DesCom", "AIRASCA TO");
  EXPECT_THROW(rs.update(), db::Error);
  // Drops the pending values, so the recordset reads the stored Nuova again and not Altra.
  rs.cancelUpdate();
  EXPECT_EQ(sql("SELECT Denominazione FROM CorsiCompo WHERE Componente=2").toString(), QStringLiteral("Nuova"));
  EXPECT_EQ(rs.value(u"Denominazione").toString(), QStringLiteral("Nuova"));
}

TEST_F(ViewTest, AddNewInsertsIntoTheTableOfTheSetColumnsAndReadsDefaults) {
  rs.addNew();
  rs.setValue(u"GrupOpe", "A");
  rs.setValue(u"Operatore", 1);
  rs.setValue(u"Componente", 3);
  // The view's only such column is named CorsiCompo.Denominazione; the short name finds it because
  // no other column ends the same way.
  rs.setValue(u"Denominazione", "Terza");
  rs.update();
  EXPECT_EQ(sql("SELECT count(*) FROM CorsiCompo").toInt(), 3);
  // No column of Comuni was set, so the insert leaves the look-up table at its two rows.
  EXPECT_EQ(sql("SELECT count(*) FROM Comuni").toInt(), 2);
  EXPECT_EQ(rs.value(u"Tipo").toString(), QStringLiteral("SO"));  // the table's default, read back
}

TEST_F(ViewTest, DeleteRemovesOnlyTheMainTableRow) {
  rs.setFilter(db::eq("Componente", 1));
  // The row shown is joined to the Comuni row 001001, which has to survive because other rows may
  // refer to it.
  rs.deleteCurrent();
  EXPECT_EQ(sql("SELECT count(*) FROM CorsiCompo").toInt(), 1);
  EXPECT_EQ(sql("SELECT count(*) FROM Comuni").toInt(), 2);
}

TEST_F(ViewTest, IntegerKeyGetsItsGeneratedValue) {
  db::Recordset occ(&conn);
  occ.open(QStringLiteral("CorsiSediOcc"));
  occ.addNew();
  occ.setValue(u"Denominazione", "Nuova");
  occ.update();
  // An INTEGER PRIMARY KEY left unset is generated by SQLite as the highest value plus one: 7
  // gives 8. The recordset has it at once, without being reopened.
  EXPECT_EQ(occ.value(u"SedeOcc").toInt(), 8);
}

TEST_F(ViewTest, GridModelShowsVisibleRowsAndFollowsThePosition) {
  db::RecordsetModel model;
  model.setRecordset(&rs);
  // Fields and headings are paired by position, so both lists need the same order.
  model.setColumns({QStringLiteral("Componente"), QStringLiteral("CorsiCompo.Denominazione")},
                   {QStringLiteral("Cod."), QStringLiteral("Nome")});
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("Sede due"));
  // Neither a row number nor the -1 sent at EOF, so a signal that never came would show.
  int followed = -5;
  QObject::connect(&model, &db::RecordsetModel::currentRowChanged, [&](int row) { followed = row; });
  // Position travels both ways: here the model moves the recordset, while the moveNext below moves
  // the recordset and the model reports it.
  model.setCurrentRow(1);
  EXPECT_EQ(rs.value(u"Componente").toInt(), 2);
  EXPECT_EQ(followed, 1);
  rs.moveNext();
  EXPECT_EQ(followed, -1);  // EOF
  rs.setAbsolutePosition(2);
  // Sorted descending, Componente 2 comes to row 0, and the model shows it without being told to
  // refresh.
  rs.setSort(QStringLiteral("Componente desc"));
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("2"));
  EXPECT_EQ(model.currentRow(), 0);
  rs.setFilter(db::eq("Componente", 1));
  EXPECT_EQ(model.rowCount(), 1);
  {
    // Destroyed at the end of this block, which must not cut the first model off from the
    // recordset.
    db::RecordsetModel second;  // a second grid over the same recordset
    second.setRecordset(&rs);
  }
  rs.close();
  EXPECT_EQ(model.rowCount(), 0);  // the first still follows
}

}  // namespace
