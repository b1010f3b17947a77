// The writers of section A on the fixture database, without a window: the operator block into the
// application row and the register row, the outcomes when a row is missing, and the legal seat's
// contact columns.
#include <gtest/gtest.h>

#include "operator/salva_operatore.h"
#include "operator/sede_legale.h"
#include "operator_prova.h"
#include "platform/db/recordset.h"

namespace {

// Keeps one recordset open on application 1, as the writers expect, while the helpers read the
// tables directly to see what was really stored.
class SalvaOperatoreTest : public test::OperatoreProva {
 protected:
  void SetUp() override {
    // The base class goes first, because the recordset below needs the connection held by fx.
    OperatoreProva::SetUp();
    domanda = std::make_unique<db::Recordset>(&fx->connessione());
    domanda->open("QryDomande");
    domanda->setFilter(db::eq("NumDoma", 1));
    domanda->setUpdateCriteria(db::UpdateCriteria::Key);
  }
  void TearDown() override {
    // The recordset was built on a pointer to the fixture's connection, so it is released before
    // the base class tears down.
    domanda.reset();
    OperatoreProva::TearDown();
  }
  // A sheet whose every box holds a value of its own, so that each column shows where it went.
  static ValoriOperatore Distinti() {
    // The two dates differ in every part, 03/04/1971 and 05/06/2002, so a swapped day, month or
    // year shows. Texts must also fit their columns: txtContCIN takes "X" but not "XY".
    ValoriOperatore v;
    v.lblGrOpe = "A";
    v.lblOpe = "123";
    v.lblCodFisc = "01234567890";
    v.cmbTOper = "02 - UNIVERSITA'";
    v.txtDenomi = "NOME";
    v.cmbCorrispondenza = "    2 - SEDE VALLE - UL - VIA PO 3";
    v.txtLegNome = "LEG";
    v.txtcomleg = "COM";
    v.txtProvLeg = "PV";
    v.txtGGLeg = "03";
    v.txtMMLeg = "04";
    v.txtAALeg = "1971";
    v.txtIntCC = "INT";
    v.txtDesBanca = "BANCA";
    v.txtContAge = "AGE";
    v.txtIndirAge = "IND";
    v.txtNumCC = "NUM";
    v.txtContIBAN = "IBAN";
    v.txtContABI = "ABI";
    v.txtContCAB = "CAB";
    v.txtContCIN = "X";
    v.txtProvCC = "CC";
    v.txtCodCC = "REG";
    v.txtAnnCC = "2001";
    v.cmbAEco = "85.5  ALTRI SERVIZI DI ISTRUZIONE";
    v.idAteco = 10;
    v.txtNominativoReferente = "REF";
    v.txtCodFiscaleReferente = "CFREF";
    v.txtDomPrece = "DOM";
    v.txtGGPrece = "05";
    v.txtMMPrece = "06";
    v.txtAAPrece = "2002";
    v.CmbProv = "TORRE";
    v.txtDirettiva = "DIR";
    v.txtAnnoDirettiva = "2003";
    v.chkATS = true;
    return v;
  }
  QString riga(const QString& sql) {
    db::Recordset rs(&fx->connessione());
    rs.open(sql);
    QStringList valori;
    // Null is written as "<null>" so that it can be told from an empty text. The callers split on
    // '|', so no stored value may contain that character.
    for (int i = 0; i < rs.fieldCount(); ++i) valori << (rs.isNull(rs.field(i).name) ? "<null>" : rs.text(rs.field(i).name));
    return valori.join('|');
  }
  // SELECT * returns the columns in table order, which the comparison by position relies on.
  QString blocco() { return riga("SELECT * FROM Installazione WHERE NumDoma = 1"); }
  QString registro() { return riga("SELECT * FROM CorsiOper WHERE GrupOpe = 'A' AND Operatore = 123"); }
  // Runs the statement over a second connection to the same database, as another workstation
  // would. The recordset in domanda is not told of it.
  void altraPostazione(const QString& sql) {
    db::Connection altra;
    altra.open(fx->percorso(), fx->chiave());
    altra.execute(sql);
  }

  std::unique_ptr<db::Recordset> domanda;
};

TEST_F(SalvaOperatoreTest, EveryColumnOfTheBlockReachesBothRowsInTheSameOrder) {
  const ValoriOperatore v = Distinti();
  EXPECT_EQ(ScriviOperatore(fx->connessione(), *domanda, v), EsitoSalvataggio::Salvato);
  for (const ColonnaOperatore& c : ColonneOperatore(v)) {
    // The name column is the one that differs between the tables: DenominazioneOP in the
    // application, Denominazione in the register.
    const QString registroColonna = c.colonna == "DenominazioneOP" ? "Denominazione" : c.colonna;
    // Read with a query of its own rather than through domanda, so the check sees the table and
    // not values held by the recordset.
    const QVariant inDomanda = fx->connessione().scalar(
        QString("SELECT \"%1\" FROM Installazione WHERE NumDoma = 1").arg(c.colonna));
    const QVariant inRegistro = fx->connessione().scalar(
        QString("SELECT \"%1\" FROM CorsiOper WHERE Operatore = 123").arg(registroColonna));
    EXPECT_EQ(inDomanda.toString(), c.valore.toString()) << c.colonna.toStdString();
    EXPECT_EQ(inRegistro.toString(), c.valore.toString()) << c.colonna.toStdString();
  }
  // A new application copies the register by position: the two blocks stand column for column.
  const QStringList domandaRiga = blocco().split('|'), registroRiga = registro().split('|');
  // The application row has five header columns and the register two. With n register columns, the
  // n - 2 values from index 5 must equal those from index 2, so NOME stands at 5 in one and at 2
  // in the other.
  EXPECT_EQ(domandaRiga.mid(5, registroRiga.size() - 2), registroRiga.mid(2));
  // The header is left alone, and the recordset holds what it wrote.
  EXPECT_EQ(domandaRiga.mid(0, 5), QStringList({"1", "A", "123", "000", "1"}));
  EXPECT_EQ(domanda->text(u"ContIBAN"), "IBAN");
  EXPECT_EQ(domanda->editMode(), db::EditMode::None);
}

TEST_F(SalvaOperatoreTest, ARowMissingElsewhereIsReportedNotHalfWritten) {
  const QString primaRegistro = registro();
  altraPostazione("DELETE FROM Installazione WHERE NumDoma = 1");
  EXPECT_EQ(ScriviOperatore(fx->connessione(), *domanda, Distinti()), EsitoSalvataggio::DomandaCancellata);
  // The register row still exists, yet it must stay as it was when the application row is gone.
  EXPECT_EQ(registro(), primaRegistro);
  // After the failed write the recordset stands on no row.
  EXPECT_TRUE(domanda->eof());

  // Added again with the header it had.
  EXPECT_EQ(ReinserisciOperatore(fx->connessione(), *domanda, {1, 1, "000"}, Distinti()), EsitoSalvataggio::Salvato);
  // The header passed in holds just 1, 1 and "000". The group A and operator 123 are the sheet's
  // lblGrOpe and lblOpe.
  EXPECT_TRUE(blocco().startsWith("1|A|123|000|1|NOME|02|"));
  EXPECT_TRUE(registro().startsWith("A|123|NOME|02|"));
  EXPECT_EQ(domanda->text(u"Descrizione"), "UNIVERSITA'");  // the new row, read back with its look-ups

  // Without a register row the application row still stands.
  altraPostazione("DELETE FROM CorsiOper");
  ValoriOperatore v = Distinti();
  // A new name, because the row already holds "NOME" and a write that did nothing would otherwise
  // go unnoticed.
  v.txtDenomi = "SOLO DOMANDA";
  EXPECT_EQ(ScriviOperatore(fx->connessione(), *domanda, v), EsitoSalvataggio::RegistroMancante);
  EXPECT_TRUE(blocco().startsWith("1|A|123|000|1|SOLO DOMANDA|"));
}

TEST_F(SalvaOperatoreTest, AFailureRollsBothWritesBack) {
  const QString prima = blocco();
  // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open. An
  // update already made to Installazione therefore goes away only if the writer rolls back itself.
  fx->esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON CorsiOper BEGIN SELECT RAISE(ABORT, 'no'); END");
  EXPECT_THROW(ScriviOperatore(fx->connessione(), *domanda, Distinti()), db::Error);
  EXPECT_EQ(blocco(), prima);
  // The recordset must also return to the loaded name, or the sheet would show a value the table
  // does not have.
  EXPECT_EQ(domanda->text(u"DenominazioneOP"), "ENTE DI PROVA");
  EXPECT_EQ(domanda->editMode(), db::EditMode::None);
  // A value too long for its column is refused before anything is written.
  fx->esegui("DROP TRIGGER rifiuta");
  ValoriOperatore v = Distinti();
  // One character more than the "X" that the other tests store. The trigger is already dropped, so
  // the length is the one cause of this error.
  v.txtContCIN = "XY";
  EXPECT_THROW(ScriviOperatore(fx->connessione(), *domanda, v), db::Error);
  EXPECT_EQ(blocco(), prima);
}

class SedeLegaleScritturaTest : public test::OperatoreProva {
 protected:
  void SetUp() override {
    OperatoreProva::SetUp();
    // Fills both prefixes beforehand, so that the test can see them emptied by the save.
    fx->esegui("UPDATE CorsiCompo SET Pref = '0551', PrefFax = '0552' WHERE Componente = 1");
    sede = std::make_unique<db::Recordset>(&fx->connessione());
    sede->open("QryCompo");
    sede->setFilter(db::eq("GrupOpe", "A") && db::eq("Operatore", 123) && db::eq("TipoCompo", "SL"));
    sede->setUpdateCriteria(db::UpdateCriteria::Key);
  }
  void TearDown() override {
    sede.reset();
    OperatoreProva::TearDown();
  }
  QString seme() {
    // In SQL, joining with a Null gives Null for the whole text. A full expected string therefore
    // also proves that the emptied columns hold "" and not Null.
    return fx->connessione()
        .scalar("SELECT Componente || '|' || TipoCompo || '|' || Denominazione || '|' || CodComune || '|' || "
                "Indirizzo || '|' || Cap || '|' || Pref || '|' || Tel || '|' || PrefFax || '|' || Fax || '|' || "
                "Email || '|' || Riferimento FROM CorsiCompo WHERE Operatore = 123 AND TipoCompo = 'SL'")
        .toString();
  }
  std::unique_ptr<db::Recordset> sede;
};

TEST_F(SedeLegaleScritturaTest, ContactsAreWrittenAndTheSeatComesBackWhenDeleted) {
  const ValoriSedeLegale v{"10101", "055 1", "055 2", "a@b.it", "ROSSI"};
  SalvaSedeLegale(*sede, v);
  // The empty places before 055 1 and 055 2 are the two prefixes set in SetUp: the number is now
  // stored whole in Tel and Fax.
  EXPECT_EQ(seme(), "1|SL|SEDE LEGALE ENTE|001001|VIA ROMA 1|10101||055 1||055 2|a@b.it|ROSSI");

  db::Connection altra;
  altra.open(fx->percorso(), fx->chiave());
  altra.execute("DELETE FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1");
  try {
    SalvaSedeLegale(*sede, v);
    ADD_FAILURE() << "the deleted seat was not reported";
  } catch (const db::Error& e) {
    // Here a deleted row arrives as an exception with its kind, whereas ScriviOperatore reports it
    // as a return value.
    EXPECT_EQ(e.kind(), db::ErrorKind::RowChanged);
  }
  EXPECT_EQ(sede->editMode(), db::EditMode::None);
  // The first braces carry what the contacts do not: group, operator, component, name,
  // municipality and address. The type SL is not among them, yet the new row must have it.
  ReinserisciSedeLegale(*sede, {"A", 123, "1", "SEDE LEGALE ENTE", "001001", "VIA ROMA 1"},
                        {"", "1", "2", "", "VERDI"});
  EXPECT_EQ(seme(), "1|SL|SEDE LEGALE ENTE|001001|VIA ROMA 1|||1||2||VERDI");
}

}  // namespace
