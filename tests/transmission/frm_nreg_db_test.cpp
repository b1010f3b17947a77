// The application-number window against the installation's database.
#include <gtest/gtest.h>

#include "support/clic.h"
#include "support/installazione.h"
#include "shared/contesto.h"
#include "shared/registro_utente.h"
#include "transmission/frm_nreg.h"
#include "transmission/numero_domanda.h"
#include "transmission/prompt_email.h"

namespace {

// Stands in for the e-mail window: it stores a fixed address without asking and succeeds if the
// store does.
struct PromptValido : PromptEMail {
  bool Mostra() override {
    return ScriviValoreUtente("E-Mail", "mario@ente.it");
  }
};

class NumeroDomandaDB : public test::InstallazioneTest {
 protected:
  void SetUp() override {
    apri();
    server();
    // Operator A 123 holds progressives 2 and 1, so its next is 3. The 6 belongs to group C and
    // must not count.
    CorsiDB.execute("INSERT INTO Installazione(NumDoma, GrupOpe, Operatore, Domanda) VALUES"
                    " (7, 'A', 123, 2), (9, 'A', 123, 1), (8, 'C', 123, 6)");
    gGrOpe = "A";
    gOper = "123";
  }
  int domande() { return CorsiDB.scalar("SELECT COUNT(*) FROM Installazione").toInt(); }
  PromptValido prompt;
};

TEST_F(NumeroDomandaDB, OneRowPerSuccessWithTheNextProgressive) {
  FrmnReg f(ArchivioDomandeDatabase(), prompt);
  test::Clicca(f, "CmdnReg");
  ASSERT_TRUE(gNumRegOttenuto);
  EXPECT_EQ(gNumDoma, 101);
  // Three rows from the setup plus the new one.
  EXPECT_EQ(domande(), 4);
  EXPECT_EQ(righe("SELECT GrupOpe, Operatore, Domanda, Prov FROM Installazione WHERE NumDoma = 101"),
            QStringList{"A|123|3|000"});
  // The recordset stays open on the operator's rows, the new one current.
  db::Recordset& rs = DE.rs(u"Installazione");
  EXPECT_TRUE(rs.isOpen());
  // Two earlier rows of A 123 and the new one; the row of group C is left out.
  EXPECT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs.value(u"NumDoma").toInt(), 101);

  // A number the database already holds: reported, no row, nothing obtained.
  gNumRegOttenuto = false;
  // Number 8 is already taken by C 123. The request comes from C 5, so the clash lies in the
  // number alone and not in the operator.
  server().nextNumber = 8;
  gGrOpe = "C";
  gOper = "5";
  ui->expectMessage(ui::vbOK, "Impossibile registrare la domanda numero 8.");
  FrmnReg g(ArchivioDomandeDatabase(), prompt);
  test::Clicca(g, "CmdnReg");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_FALSE(gNumRegOttenuto);
  // Still the number of the first success: a failed insert leaves the global as it was.
  EXPECT_EQ(gNumDoma, 101);
  EXPECT_EQ(domande(), 4);
}

}  // namespace
