// The empty database of an installation made through the data layer, and the fixture builder:
// every named command opens, the catalog sees the keys in order, the operator block copies by
// position, and the stored queries the editors write through take their writes.
#include <QFile>
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "schema/expected_schema.h"
#include "shared/de.h"
#include "shared/schema_database.h"
#include "support/installazione.h"

namespace {

// Creates an installation's database from nothing and checks it from outside, through connections,
// the catalog and recordsets. Some tests work on the bare file, others on the fixture builder,
// whose calls add decoding rows, then the register, then applications and courses that rely on
// them. Writes go through a recordset and are read back with separate SQL, so that a value held
// only in memory cannot pass for a stored one. The expected names and keys come from
// expected_schema.h.
class DatabaseVuoto : public test::InstallazioneTest {
 protected:
  // Initialised while the fixture object is being constructed, after the base class and before
  // SetUp runs, so it holds the value gPathDB has at that moment.
  const QString percorso_ = gPathDB;
};

TEST_F(DatabaseVuoto, OpensOnlyWithTheInstallationKey) {
  CreaDatabaseVuoto(percorso_, "QX47MBTRE");
  {
    // The inner block destroys the refused connection before the second one opens the same file.
    db::Connection c;
    EXPECT_THROW(c.open(percorso_, "ALTRA"), db::Error);
  }
  db::Connection c;
  c.open(percorso_, "QX47MBTRE");
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Installazione").toInt(), 0);
  EXPECT_TRUE(c.catalog().exists("QryDomande"));
}

TEST_F(DatabaseVuoto, RefusesAnExistingFileAndLeavesItAlone) {
  home.write("VESTRAMIL.mdb", "dati");
  EXPECT_THROW(CreaDatabaseVuoto(percorso_, "QX47MBTRE"), plat::RuntimeError);
  // The refusal must come before anything is written: the four bytes already in the file are still
  // there.
  EXPECT_EQ(home.read("VESTRAMIL.mdb"), QByteArray("dati"));
}

TEST_F(DatabaseVuoto, EveryNamedCommandOpensItsRecordset) {
  test::FixtureDb& fx = db();
  QStringList sorgenti;
  for (int i = 1; i <= DE.count(); ++i) sorgenti << DE.comando(i).sorgente;
  // Commands without a source leave empty strings, and removing them all drops CmdQuery. The
  // remaining 73 plus that one give 74, so a second command without a source would also fail here.
  sorgenti.removeAll(QString());
  EXPECT_EQ(sorgenti.size() + 1, 74);  // every command but CmdQuery names a table or query
  for (const QString& nome : test::NomiComandiDE()) {
    if (nome == u"CmdQuery") continue;
    SCOPED_TRACE(nome.toStdString());
    EXPECT_TRUE(sorgenti.contains(nome, Qt::CaseInsensitive));
    // A recordset of its own on the fixture's connection tests the name in the database itself,
    // and leaves the shared DE recordsets untouched.
    db::Recordset rs(&fx.connessione());
    EXPECT_NO_THROW(rs.open(nome));
    EXPECT_TRUE(rs.isOpen());
  }
}

TEST_F(DatabaseVuoto, CatalogGivesEveryKeyInOrder) {
  test::FixtureDb& fx = db();
  const db::Catalog catalogo = fx.connessione().catalog();
  const auto attese = test::ChiaviAttese();
  // The loop below visits expected tables only. Comparing the counts is what reveals a table that
  // exists in the database but is not expected.
  EXPECT_EQ(catalogo.tables().size(), attese.size());
  for (const auto& [tabella, chiave] : attese.asKeyValueRange()) {
    SCOPED_TRACE(tabella.toStdString());
    EXPECT_EQ(catalogo.primaryKey(tabella), chiave);
  }
}

// A new application copies the operator's register row by position: column i of CorsiOper
// (from the third) into column i + 3 of Installazione. Every column must land in its twin.
TEST_F(DatabaseVuoto, OperatorBlockCopiedByPositionLandsInItsTwins) {
  test::FixtureDb& fx = db();
  fx.decodifiche().registro();
  db::Connection& c = fx.connessione();
  // A distinct value in every column that fits its declared type and size.
  const QList<db::ColumnInfo> colonne = c.columnsOf("CorsiOper");
  // The loop starts at 2 because the first two columns, GrupOpe and Operatore, are the key by
  // which the UPDATE finds its row.
  for (int i = 2; i < colonne.size(); ++i) {
    const db::ColumnInfo& col = colonne[i];
    // Text takes the last digits of the column index that fit: index 12 gives "12" in a column of
    // size 2 and "2" in one of size 1. Without a declared size, up to nine digits are kept. A
    // Boolean gets 1 and any other type 1000 + i.
    QVariant v = col.type.isText() ? QVariant(QString::number(i).right(col.type.size > 0 ? col.type.size : 9))
                                   : QVariant(col.type.type == db::DataType::Boolean ? 1 : 1000 + i);
    c.execute(QStringLiteral("UPDATE CorsiOper SET \"%1\"=? WHERE GrupOpe='A' AND Operatore=123").arg(col.name),
              {v});
  }
  db::Recordset oper(&c);
  oper.open("SELECT * FROM CorsiOper WHERE GrupOpe='A' AND Operatore=123");
  db::Recordset inst(&c);
  inst.open("Installazione");
  inst.addNew();
  inst.setValue(u"NumDoma", 5);
  inst.setValue(u"GrupOpe", "A");
  inst.setValue(u"Operatore", 123);
  inst.setValue(u"Prov", "000");
  inst.setValue(u"Domanda", 1);
  // Column 2 goes to index 5, column 3 to index 6, and so on. A column inserted or moved in either
  // table shifts the pairs, which the comparison by name below then reports.
  for (int i = 2; i < oper.fieldCount(); ++i) inst.setValue(i + 3, oper.value(i));
  inst.update();
  // Reading the row again makes the comparison use what the database stored, not the values still
  // held by the recordset.
  inst.requery();
  ASSERT_EQ(inst.recordCount(), 1);
  for (int i = 2; i < oper.fieldCount(); ++i) {
    const QString nome = oper.field(i).name;
    // The operator's name is the one column whose twin has a different name, because Installazione
    // calls it DenominazioneOP.
    const QString gemella = nome == u"Denominazione" ? QStringLiteral("DenominazioneOP") : nome;
    EXPECT_EQ(inst.value(gemella), oper.value(i)) << nome.toStdString();
  }
  EXPECT_EQ(inst.value(u"DomandaStampata").toInt(), 0);
}

TEST_F(DatabaseVuoto, FixtureApplicationStartsFromTheRegisterRow) {
  test::FixtureDb& fx = db();
  fx.decodifiche().registro().domanda(1).domanda(2, 2).corso(1, 1000, "0001");
  db::Recordset rs(&fx.connessione());
  rs.open("SELECT * FROM QryDomande WHERE NumDoma=2");
  EXPECT_EQ(rs.text(u"DenominazioneOP"), "ENTE DI PROVA");
  EXPECT_EQ(rs.text(u"Prov"), "000");
  EXPECT_EQ(rs.text(u"Descrizione"), "ENTE DI FORMAZIONE");
  EXPECT_EQ(rs.text(u"TipoCompo"), "SL");
  EXPECT_EQ(rs.text(u"DESCR_GRUPPO"), "ALTRI SERVIZI DI ISTRUZIONE");
  EXPECT_TRUE(rs.isNull(u"ContIBAN"));
  EXPECT_EQ(fx.connessione().scalar("SELECT COUNT(*) FROM QryStSediOcc WHERE NumDoma=1").toInt(), 1);
  EXPECT_EQ(fx.connessione().scalar("SELECT COUNT(*) FROM QryCorsiPropSpese WHERE NumDoma=1").toInt(), 1);
}

// The operator sheet, the legal-seat window and the site editor write through these queries.
TEST_F(DatabaseVuoto, QueriesTheEditorsWriteThroughReachTheirTables) {
  test::FixtureDb& fx = db();
  fx.decodifiche().registro().domanda(1);
  db::Connection& c = fx.connessione();

  db::Recordset dom(&c);
  dom.open("QryDomande");
  dom.addNew();
  dom.setValue(u"NumDoma", 9);
  dom.setValue(u"GrupOpe", "A");
  dom.setValue(u"Operatore", 124);
  dom.setValue(u"Domanda", 1);
  dom.update();
  // Moves from the new application 9 back to application 1, so one recordset tests both an insert
  // and an edit through the query.
  dom.moveFirst();
  dom.setValue(u"DenominazioneOP", "NUOVO NOME");
  dom.update();
  // Prov was not set on the new row, so "000" has to come from the table's default.
  EXPECT_EQ(c.scalar("SELECT Prov FROM Installazione WHERE NumDoma=9").toString(), "000");
  EXPECT_EQ(c.scalar("SELECT DenominazioneOP FROM Installazione WHERE NumDoma=1").toString(), "NUOVO NOME");

  db::Recordset op(&c);
  op.open("SELECT * FROM QryOper WHERE GrupOpe='A' AND Operatore=123");
  op.setValue(u"CorsiOper.Denominazione", "NUOVO NOME");
  op.setValue(u"ContIBAN", "IT60X0542811101000000123456");
  op.update();
  EXPECT_EQ(c.scalar("SELECT Denominazione FROM CorsiOper WHERE Operatore=123").toString(), "NUOVO NOME");

  db::Recordset compo(&c);
  compo.open("SELECT * FROM QryCompo WHERE GrupOpe='A' AND Operatore=123 AND NumDoma=1 AND TipoCompo='SL'");
  ASSERT_EQ(compo.recordCount(), 1);
  // With Key, the update finds its row by the key columns alone and does not compare the old
  // values of the others.
  compo.setUpdateCriteria(db::UpdateCriteria::Key);
  compo.setValue(u"Tel", "0987654321");
  compo.update();
  EXPECT_EQ(c.scalar("SELECT Tel FROM CorsiCompo WHERE Operatore=123 AND Componente=1").toString(), "0987654321");

  db::Recordset occ(&c);
  occ.open("SELECT * FROM QrySediOccUtil WHERE NumDoma=1");
  ASSERT_EQ(occ.recordCount(), 1);
  occ.setUpdateCriteria(db::UpdateCriteria::Key);
  // One update writes to both sides of the join: the name belongs to CorsiSediOcc and the contact
  // to CorsiSediOccUtil. The two queries after it check each table separately.
  occ.setValue(u"CorsiSediOcc.Denominazione", "AULA NUOVA");
  occ.setValue(u"Riferimento", "VERDI");
  occ.update();
  EXPECT_EQ(c.scalar("SELECT Denominazione FROM CorsiSediOcc WHERE SedeOcc=1000").toString(), "AULA NUOVA");
  EXPECT_EQ(c.scalar("SELECT Riferimento FROM CorsiSediOccUtil WHERE SedeOcc=1000").toString(), "VERDI");
}

}  // namespace
