// The e-mail prompt the application-number window opens.
#include "transmission/frm_mail_agg_inst.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <vector>
#include <QToolButton>

#include "shared/email_check.h"
#include "shared/registro_utente.h"
#include "support/scripted_scope.h"
#include "support/temp_home.h"
#include "support/clic.h"
#include "support/guasti.h"

namespace {

// A valid address the per-user file takes: its callers read the stored address, so one the full
// disk does not take is not confirmed either, and the prompt stays open saying so.
TEST(FrmMailAggInst, StoresOnlyAValidAddress) {
  // The temporary home comes first, so that the values written below go to a per-user file of its
  // own.
  test::TempHome home;
  test::ScriptedScope ui;
  ASSERT_TRUE(ScriviValoreUtente("E-Mail", "vecchio@ente.it"));
  // Only queued here: the handler runs inside Mostra() below, while the prompt is open.
  ui->expectModal("frmMailAggInst", [&](QDialog& d) {
    auto* box = d.findChild<QLineEdit*>("txtEMail");
    EXPECT_EQ(box->text(), "vecchio@ente.it");
    EXPECT_EQ(box->selectedText(), "vecchio@ente.it");
    box->setText("non valido");
    test::Clicca(d, "imgConferma");
    EXPECT_FALSE(gEMailValida);
    EXPECT_TRUE(d.isVisible());
    box->setText("nuovo@ente.it");
    {
      // The disk is full only until the end of this block. The later click on the same text
      // therefore succeeds and closes the prompt.
      test::DiscoPieno disco(8);
      test::Clicca(d, "imgConferma");
    }
    EXPECT_FALSE(gEMailValida);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(LeggiValoreUtente("E-Mail"), "vecchio@ente.it");
    test::Clicca(d, "imgConferma");
  });
  // One box for the invalid address and one for the full disk, both shown while the handler is
  // running.
  ui->expectMessage(ui::vbOK);
  ui->expectMessage(ui::vbOK);
  PromptMailAggInst prompt;
  EXPECT_TRUE(prompt.Mostra());
  EXPECT_TRUE(gEMailValida);
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "nuovo@ente.it");
  ASSERT_EQ(ui->messages().size(), 2);
  EXPECT_EQ(ui->messages()[1], "Impossibile memorizzare l'indirizzo e-mail: il file " +
                                   home.file("config/Tavra/VESTRAMIL.ini") +
                                   " non si può scrivere (sola lettura o disco pieno).");
  // The call log also holds the modal window, so the boxes are picked out to make index 1 the same
  // box as in messages().
  std::vector<ui::ScriptedInteraction::Call> riquadri;
  for (const auto& c : ui->calls())
    if (c.kind == "message") riquadri.push_back(c);
  EXPECT_EQ(riquadri[1].title, "E-Mail");
  EXPECT_EQ(riquadri[1].flags & ui::kIconMask, ui::vbCritical);

  // Cleared so that the earlier success cannot be mistaken for the result of the cancelled prompt.
  gEMailValida = false;
  ui->expectModal("frmMailAggInst", [&](QDialog& d) { test::Clicca(d, "imgAnnulla"); });
  EXPECT_FALSE(prompt.Mostra());
  EXPECT_FALSE(gEMailValida);
}

}  // namespace
