// The first installation of a SERVER: the download from the fake region server, then the load.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

#include "support/installazione.h"
#include "dataupdate/frm_inst_oper.h"
#include "shared/avvio_stato.h"
#include "startup/avvio.h"
#include "support/pacchetto_cartella.h"
#include "support/clic.h"

namespace {

using test::FakeRegionServer;
using InstallazioneProva = test::Installazione;

QByteArray PacchettoDi(const QString& cartella) {
  return test::PacchettoDaCartella(QStringLiteral(VESTRAMIL_RISORSE) + QLatin1Char('/') + cartella);
}

// A SERVER with an empty register: download from the region's server, then tables and register
// loaded, and the start goes on to the backdrop.
TEST(PrimaInstallazione, FirstInstallationFromTheServerLoadsTheRegister) {
  InstallazioneProva p;
  p.db().chiudi();
  p.creaAiuto();
  p.impostazioniComplete();
  FakeRegionServer& server = p.server();
  server.tablesPackage = PacchettoDi("tabelle");
  server.registerPackage = PacchettoDi("registro");
  p.ui->expectModal("frmInstOper", [&p](QDialog& d) {
    // The progress window comes with the load, not behind this dialog.
    EXPECT_FALSE(p.ui->callsOf("modeless").contains("Avvio"));
    auto& finestra = static_cast<frmInstOper&>(d);
    test::Controllo<QLineEdit>(finestra, "TxtGrup")->setText("A");
    test::Controllo<QLineEdit>(finestra, "TxtOper")->setText("101");
    test::Clicca(finestra, "CmdIns");
    test::Clicca(finestra, "cmdConferma");
  });
  p.ui->expectModal("frmConferma", [](QDialog& d) {
    EXPECT_EQ(test::Controllo<QListWidget>(d, "Lista")->count(), 3);
    test::Controllo<QLineEdit>(d, "txtEMail")->setText("segreteria@ente.it");
    test::Clicca(d, "cmdConferma");
  });
  Avvio avvio;
  avvio.Form_Load();
  EXPECT_EQ(p.ui->pending(), 0);
  EXPECT_TRUE(gPrimaInstallazione);
  EXPECT_EQ(p.conta("CorsiOper"), 3);
  EXPECT_GT(p.conta("CorsiCompo"), 0);
  EXPECT_GT(p.conta("Province"), 0);
  EXPECT_FALSE(p.esiste("oper.tx1"));
  EXPECT_FALSE(p.esiste("installa.tab"));
  EXPECT_FALSE(p.esiste("VESTRAMIL.mdb_BAK"));
  EXPECT_TRUE(CorsiDB.isOpen());
  EXPECT_TRUE(p.ui->callsOf("modeless").contains("MDI_Main"));
  EXPECT_TRUE(p.ui->callsOf("modeless").contains("Avvio"));
  if (QMainWindow* sfondo = SfondoProvvisorio()) sfondo->close();
  gAvvioInCorso = false;
}

}  // namespace
