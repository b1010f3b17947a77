// The operator chooser and the operator and province chooser.
#include <QComboBox>
#include <QLabel>

#include "shell/frm_sel_domanda.h"
#include "shell/sel_ope.h"
#include "shell_fixture.h"
#include "support/clic.h"

namespace {

// Both windows end the same way: they leave the chosen application in the globals and in the
// BaseDati section. The tests therefore compare the two after each confirm.
class SelOperatoreTest : public test::ShellFixture {
 protected:
  // setSezione comes first because Scrivi writes into whichever section is selected. Tests call
  // this after rendiCorrente, which also saves the settings, so these are the last values written
  // before the window is built.
  void scriviBaseDati(const QString& grOpe, const QString& oper, const QString& prov) {
    gIni().setSezione("BaseDati");
    gIni().Scrivi("GrOpe", grOpe);
    gIni().Scrivi("Oper", oper);
    gIni().Scrivi("Prov", prov);
  }
};

// Application 5 is number 2 of operator A 124, so confirming finds an existing row and sends no
// request to the server.
TEST_F(SelOperatoreTest, OperatorWithApplicationsIsChosenWithoutTheServer) {
  fx->domanda(5, 2, "A", 124);
  apri();
  // Set before SelOpe is built, because the window preselects the list row that matches these
  // globals.
  gGrOpe = "A";
  gOper = "124";
  SelOpe s;
  auto* lista = s.findChild<QComboBox*>("cmbOpe");
  EXPECT_EQ(lista->currentText(), "A  124  SECONDO ENTE");
  test::Clicca(s, "cmdConfer");
  EXPECT_EQ(s.result(), QDialog::Accepted);
  EXPECT_TRUE(server().received.isEmpty());
  EXPECT_EQ(ini("BaseDati", "GrOpe"), "A");
  EXPECT_EQ(ini("BaseDati", "Oper"), "124");
  EXPECT_EQ(ini("BaseDati", "Prov"), "000");
  EXPECT_EQ(ini("BaseDati", "Domanda"), "2");
  EXPECT_EQ(gNumDoma, 5);
  EXPECT_EQ(gDomanda, 2);

  // An operator not in the list: the first is shown.
  gOper = "999";
  SelOpe t;
  EXPECT_EQ(t.findChild<QComboBox*>("cmbOpe")->currentIndex(), 0);
}

// The same window is confirmed twice: first the number is refused, then it is obtained. A failed
// attempt must leave the window open and usable.
TEST_F(SelOperatoreTest, OperatorWithoutApplicationNeedsANumber) {
  apri();
  SelOpe s;
  ui->expectModal("FrmnReg", {});  // closed without a number
  ui->expectMessage(ui::vbOK, "E' necessario eseguire lo scarico del numero di registrazione per l'operatore A 123.");
  test::Clicca(s, "cmdConfer");
  EXPECT_NE(s.result(), QDialog::Accepted);
  EXPECT_EQ(gDenominazioneOP, "ENTE DI PROVA");
  // The first attempt had already set gDenominazioneOP, but nothing reached the settings file;
  // ini() returns its fallback text for a key that is not there.
  EXPECT_EQ(ini("BaseDati", "Oper"), "<assente>");

  attendiNumero();
  test::Clicca(s, "cmdConfer");
  EXPECT_EQ(s.result(), QDialog::Accepted);
  // The fake server has already moved its counter on, so the number handed out is one less than
  // nextNumber.
  EXPECT_EQ(gNumDoma, server().nextNumber - 1);
  EXPECT_EQ(valore("SELECT DenominazioneOP FROM Installazione").toString(), "ENTE DI PROVA");
}

// The empty Prov leaves the list on entry 0, which is not a province. The component and the
// occasional site both in TR give one entry, hence a count of 2.
TEST_F(SelOperatoreTest, ProvincesOfTheRegionOnly) {
  fx->domanda(1, 1);
  apri();
  rendiCorrente(1);
  scriviBaseDati("A", "123", "");
  frmSelDomanda f;
  auto* province = f.findChild<QComboBox*>("cmbProvince");
  // Components in TR (region 01) and BV (another region), an occasional site in TR.
  ASSERT_EQ(province->count(), 2);
  EXPECT_EQ(province->itemText(1), "TR - TORRE");
  EXPECT_EQ(province->currentIndex(), 0);
  EXPECT_EQ(f.findChild<QLabel*>("Label3")->text(), "ENTE DI PROVA");
  EXPECT_TRUE(f.ProvinciaInElenco("TR - TORRE"));
  EXPECT_FALSE(f.ProvinciaInElenco("BV - BOSCOVERDE"));

  // Confirming on entry 0 is refused, and the focus goes back to the province list.
  ui->expectMessage(ui::vbOK, "Selezionare un operatore o premere Annulla.");
  test::Clicca(f, "cmdConferma");
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_EQ(ui->callsOf("focus"), QStringList{"cmbProvince"});
}

// An application is looked up by operator and province together. The first window finds one; the
// second, after the table is emptied, has to request a number.
TEST_F(SelOperatoreTest, ProvinceWithApplicationAndProvinceWithout) {
  fx->domanda(1, 1).esegui("UPDATE Installazione SET Prov = '001'");
  apri();
  rendiCorrente(1);
  scriviBaseDati("A", "123", "001");
  {
    frmSelDomanda f;
    EXPECT_EQ(f.findChild<QComboBox*>("cmbProvince")->currentText(), "TR - TORRE");
    test::Clicca(f, "cmdConferma");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(server().received.isEmpty());
    EXPECT_EQ(ini("BaseDati", "Domanda"), "1");
    EXPECT_EQ(gNumDoma, 1);
    EXPECT_EQ(gProv, "001");
  }
  // No application in the province yet: a new number, and the application belongs to it.
  CorsiDB.execute("DELETE FROM Installazione");
  gGrOpe = "A";
  gOper = "123";
  frmSelDomanda g;
  server().nextNumber = 300;
  attendiNumero();
  test::Clicca(g, "cmdConferma");
  EXPECT_EQ(g.result(), QDialog::Accepted);
  // One string checks three columns, and a Null in any of them would make the whole value Null.
  // Domanda is 1 because no earlier application remains.
  EXPECT_EQ(valore("SELECT Prov || '/' || Domanda || '/' || DenominazioneOP FROM Installazione WHERE NumDoma = 300").toString(),
            "001/1/ENTE DI PROVA");
  EXPECT_EQ(gNumDoma, 300);
  EXPECT_EQ(ini("BaseDati", "Prov"), "001");
}

}  // namespace
