// The application-number window against a real database.
#include <gtest/gtest.h>

#include "server_fixture.h"
#include "shared/chiavi_installazione.h"
#include "shared/de.h"
#include "shared/email_check.h"
#include "shared/globals.h"
#include "support/db_fixture.h"
#include "transmission/frm_nreg.h"
#include "transmission/numero_domanda.h"
#include "transmission/prompt_email.h"
#include "transmission/valori_utente.h"

namespace {

struct PromptValido : PromptEMail {
  void Mostra() override {
    ScriviValoreUtente("E-Mail", "mario@ente.it");
    gEMailValida = true;
  }
};

class NumeroDomandaDB : public test::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    gNomeFileDB = gPathApp + "VESTRAMIL.mdb";
    gTipoInstallazione = "StandAlone";
    test::makeDatabase(gNomeFileDB,
                       "CREATE TABLE Installazione(NumDoma INTEGER NOT NULL PRIMARY KEY, GrupOpe VARCHAR(1) COLLATE NOCASE,"
                       " Operatore INTEGER, Prov VARCHAR(3) COLLATE NOCASE DEFAULT '000', Domanda INTEGER,"
                       " DomandaStampata BOOLEAN DEFAULT 0);"
                       "INSERT INTO Installazione(NumDoma, GrupOpe, Operatore, Domanda) VALUES"
                       " (7, 'A', 123, 2), (9, 'A', 123, 1), (8, 'C', 123, 6);",
                       PasswordDB());
    ApriConnessione();
    ImpostaPromptEMail(&prompt);
    gNumRegOttenuto = false;
  }
  void TearDown() override {
    ImpostaPromptEMail(nullptr);
    CorsiDB.close();
    ServerFixture::TearDown();
  }
  int righe() { return CorsiDB.scalar("SELECT COUNT(*) FROM Installazione").toInt(); }
  PromptValido prompt;
};

TEST_F(NumeroDomandaDB, OneRowPerSuccessWithTheNextProgressive) {
  FrmnReg f("A", "123");
  f.CmdnReg_Click();
  ASSERT_TRUE(gNumRegOttenuto);
  EXPECT_EQ(righe(), 4);
  EXPECT_EQ(CorsiDB.scalar("SELECT Domanda FROM Installazione WHERE NumDoma = 101").toInt(), 3);
  EXPECT_EQ(CorsiDB.scalar("SELECT Prov FROM Installazione WHERE NumDoma = 101").toString(), "000");
  EXPECT_EQ(CorsiDB.scalar("SELECT GrupOpe || Operatore FROM Installazione WHERE NumDoma = 101").toString(), "A123");
  // The recordset stays open on the operator's rows, the new one current.
  db::Recordset& rs = DE.rs(u"Installazione");
  EXPECT_TRUE(rs.isOpen());
  EXPECT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs.value(u"NumDoma").toInt(), 101);

  // A number the database already holds: reported, no row, nothing obtained.
  gNumRegOttenuto = false;
  server.nextNumber = 8;
  ui->expectMessage(ui::vbOK, "Impossibile registrare la domanda numero 8.");
  FrmnReg g("B", "5");
  g.CmdnReg_Click();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_FALSE(gNumRegOttenuto);
  EXPECT_EQ(righe(), 4);
}

}  // namespace
