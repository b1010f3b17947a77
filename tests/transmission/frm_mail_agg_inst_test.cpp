// The e-mail prompt the application-number window opens.
#include "transmission/frm_mail_agg_inst.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "shared/email_check.h"
#include "shared/registro_utente.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"

namespace {

TEST(FrmMailAggInst, StoresOnlyAValidAddress) {
  test::TempHome home;
  test::ScriptedScope ui;
  ScriviValoreUtente("E-Mail", "vecchio@ente.it");
  gEMailValida = false;
  ui->expectModal("frmMailAggInst", [&](QDialog& d) {
    auto* box = d.findChild<QLineEdit*>("txtEMail");
    EXPECT_EQ(box->text(), "vecchio@ente.it");
    EXPECT_EQ(box->selectedText(), "vecchio@ente.it");
    box->setText("non valido");
    d.findChild<QToolButton*>("imgConferma")->click();
    EXPECT_FALSE(gEMailValida);
    EXPECT_TRUE(d.isVisible());
    box->setText("nuovo@ente.it");
    d.findChild<QToolButton*>("imgConferma")->click();
  });
  ui->expectMessage(ui::vbOK);
  PromptMailAggInst prompt;
  EXPECT_TRUE(prompt.Mostra());
  EXPECT_TRUE(gEMailValida);
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "nuovo@ente.it");

  gEMailValida = false;
  ui->expectModal("frmMailAggInst", [&](QDialog& d) { d.findChild<QToolButton*>("imgAnnulla")->click(); });
  EXPECT_FALSE(prompt.Mostra());
  EXPECT_FALSE(gEMailValida);
}

}  // namespace
