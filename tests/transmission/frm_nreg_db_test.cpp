// The application-number window against the installation's database.
#include <gtest/gtest.h>

#include "server_fixture.h"
#include "shared/contesto.h"
#include "shared/registro_utente.h"
#include "support/db_prova.h"
#include "transmission/frm_nreg.h"
#include "transmission/numero_domanda.h"
#include "transmission/prompt_email.h"

namespace {

struct PromptValido : PromptEMail {
  bool Mostra() override {
    ScriviValoreUtente("E-Mail", "mario@ente.it");
    return true;
  }
};

class NumeroDomandaDB : public test::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    prova_ = std::make_unique<test::DatabaseProva>();  // its own program folder
    server.writeTrust(gPathApp);
    CorsiDB.execute("INSERT INTO Installazione(NumDoma, GrupOpe, Operatore, Domanda) VALUES"
                    " (7, 'A', 123, 2), (9, 'A', 123, 1), (8, 'C', 123, 6)");
    gNumRegOttenuto = false;
    gGrOpe = "A";
    gOper = "123";
  }
  void TearDown() override {
    prova_.reset();
    ServerFixture::TearDown();
  }
  int righe() { return CorsiDB.scalar("SELECT COUNT(*) FROM Installazione").toInt(); }
  PromptValido prompt;
  std::unique_ptr<test::DatabaseProva> prova_;
};

TEST_F(NumeroDomandaDB, OneRowPerSuccessWithTheNextProgressive) {
  FrmnReg f(ArchivioDomandeDatabase(), prompt);
  f.CmdnReg_Click();
  ASSERT_TRUE(gNumRegOttenuto);
  EXPECT_EQ(gNumDoma, 101);
  EXPECT_EQ(righe(), 4);
  EXPECT_EQ(prova_->righe("SELECT GrupOpe, Operatore, Domanda, Prov FROM Installazione WHERE NumDoma = 101"),
            QStringList{"A|123|3|000"});
  // The recordset stays open on the operator's rows, the new one current.
  db::Recordset& rs = DE.rs(u"Installazione");
  EXPECT_TRUE(rs.isOpen());
  EXPECT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs.value(u"NumDoma").toInt(), 101);

  // A number the database already holds: reported, no row, nothing obtained.
  gNumRegOttenuto = false;
  server.nextNumber = 8;
  gGrOpe = "C";
  gOper = "5";
  ui->expectMessage(ui::vbOK, "Impossibile registrare la domanda numero 8.");
  FrmnReg g(ArchivioDomandeDatabase(), prompt);
  g.CmdnReg_Click();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_FALSE(gNumRegOttenuto);
  EXPECT_EQ(gNumDoma, 101);
  EXPECT_EQ(righe(), 4);
}

}  // namespace
