// The start-up hands over to the shell: the initialisation loads the main window, the backdrop
// shows it, and its first activation takes a newcomer to a new application from the server.
#include <QLabel>

#include "shared/chiavi_installazione.h"
#include "shared/decodifica_xor.h"
#include "shell/seldoma.h"
#include "shell/shell_avvio.h"
#include "shell_fixture.h"
#include "startup/avvio_sequenza.h"

namespace {

using AvvioShellTest = test::ShellFixture;

TEST_F(AvvioShellTest, NewcomerReachesTheMainWindowWithANewApplication) {
  fx->chiudi();
  home.write("VESTRAMIL.html", "<html><body></body></html>");
  const struct { const char *sezione, *chiave; QString valore; } impostazioni[] = {
      {"Installazione", "Tipo", "Multiutenza"},
      {"BaseDati", "Database", gPathDB},
      {"BaseDati", "NumDoma", "0"},
      {"Help", "FILEHELP", "VESTRAMIL.html"},
      {"CONNESSIONE", "NREG", server.url(test::FakeRegionServer::kNumeroDomanda)},
      {"CONNESSIONE", "PWD", DecodificaXor(QString::fromLatin1(test::FakeRegionServer::kAccount) + '@', ChiaveXor())},
  };
  for (const auto& i : impostazioni) {
    gIni().setSezione(i.sezione);
    gIni().Scrivi(i.chiave, i.valore);
  }
  AzzeraStatoAvvio();
  ShellAvvio shell;
  Inizializza(false, [&] { shell.CaricaMain(); });
  ASSERT_TRUE(MainCaricata());
  EXPECT_TRUE(FinestraMain().windowTitle().endsWith(" ***SERVER***"));
  CaricaDomandaINI();
  ASSERT_EQ(gNumDoma, 0);

  // No application yet: the chooser opens; the user inserts one and confirms it.
  ui->expectModal("Seldoma", [](QDialog& d) {
    auto& s = static_cast<Seldoma&>(d);
    s.cmdInserisci_Click();
    s.cmdConfer_Click();
  });
  attendiNumero();
  ui->expectMessage(ui::vbOK, "Domanda inserita correttamente");
  ApriMDI_Main();
  SfondoMain()->MDIForm_Activate();
  EXPECT_TRUE(ui->callsOf("modeless").contains("Main"));
  FinestraMain().Form_Activate();
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_FALSE(SfondoMain()->isEnabled());
  EXPECT_EQ(gNumDoma, server.nextNumber - 1);
  EXPECT_EQ(FinestraMain().findChild<QLabel*>("lblDenOper")->text(), "-  ENTE DI PROVA");
  EXPECT_EQ(ini("BaseDati", "NumDoma"), QString::number(gNumDoma));
}

}  // namespace
