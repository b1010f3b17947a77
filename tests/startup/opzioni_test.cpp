// The options window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include "support/clic.h"
#include "support/guasti.h"
#include "support/installazione.h"
#include "platform/ui/program_end.h"
#include "shared/email_check.h"
#include "shared/evidenzia.h"
#include "shared/registro_utente.h"
#include "startup/frm_opzioni.h"

namespace {

using InstallazioneProva = test::Installazione;

// Each test gets a new fixture object, hence its own program folder, settings and per-user values.
// The two databases hold a single byte: these tests only choose and store their paths.
class Opzioni : public ::testing::Test {
 protected:
  void SetUp() override {
    p.impostazioniComplete("StandAlone", "SERVER");
    p.home.write("altro.mdb", "x");
    p.home.write("VESTRAMIL.mdb", "x");
  }
  // Finds a control of the window by its object name, as the type the test needs.
  template <typename T>
  T* c(QWidget& w, const char* nome) {
    return test::Controllo<T>(w, QString::fromLatin1(nome));
  }
  InstallazioneProva p;
};

TEST_F(Opzioni, UntouchedCancelClosesWithoutAQuestion) {
  frmOpzioni f;
  // The prompt stands in the field as ordinary text, so it must not count as a change when the
  // window closes.
  EXPECT_EQ(c<QLineEdit>(f, "txtEMail")->text(), "Indirizzo e-mail...");
  EXPECT_TRUE(c<QRadioButton>(f, "optLocale")->isChecked());
  EXPECT_TRUE(c<QCheckBox>(f, "ckCambia")->isChecked());
  EXPECT_FALSE(c<QCheckBox>(f, "ckSottolinea")->isChecked());
  EXPECT_FALSE(f.modificato());
  test::Clicca(f, "cmdAnnulla");
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_TRUE(p.ui->messages().isEmpty());
}

// Checks come before any write: a refused address leaves the settings file as it was.
TEST_F(Opzioni, RefusedSaveWritesNothing) {
  frmOpzioni f;
  // The answer to the file dialog is queued before the click that opens it.
  p.ui->expectOpenFile(p.percorso("altro.mdb"));
  test::Clicca(f, "cmdSfoglia");
  EXPECT_EQ(c<QLineEdit>(f, "txtDatabase")->text(), p.percorso("altro.mdb"));
  c<QCheckBox>(f, "ckSottolinea")->setChecked(true);
  // The address field still holds its prompt text, which is what the check refuses.
  p.ui->expectMessage(ui::vbOK);  // the e-mail check's own message
  test::Clicca(f, "cmdSalva");
  // Rejected is also the result of a dialog that was never closed, so here it shows that the save
  // did not accept the window.
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_FALSE(gEMailValida);
  EXPECT_EQ(p.leggi("BaseDati", "Database"), gPathDB);
  // The second argument comes back when nothing is stored, which tells a value never written from
  // an empty one.
  EXPECT_EQ(LeggiValoreUtente("OptSottolinea", "<nessuno>"), "<nessuno>");

  // Now the address passes, and the save stops at the next check: own server chosen, but no server
  // given. The address must not be stored on the way.
  c<QLineEdit>(f, "txtEMail")->setText("utente@ente.it");
  c<QRadioButton>(f, "optMioServ")->setChecked(true);
  p.ui->expectMessage(ui::vbOK, "Indicare l'indirizzo del proprio server di posta.");
  test::Clicca(f, "cmdSalva");
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(LeggiValoreUtente("E-Mail", "<nessuno>"), "<nessuno>");
  EXPECT_EQ(p.leggi("BaseDati", "Database"), gPathDB);
}

// Options the full disk does not take: the window stays open saying so, and neither the per-user
// values nor the settings file change; with room again the same click stores them and restarts.
TEST_F(Opzioni, OptionsAFullDiskDoesNotTakeKeepTheWindowOpen) {
  frmOpzioni f;
  c<QLineEdit>(f, "txtEMail")->setText("utente@ente.it");
  c<QRadioButton>(f, "optServORVEKINT")->setChecked(true);
  c<QCheckBox>(f, "ckSottolinea")->setChecked(true);
  p.ui->expectOpenFile(p.percorso("altro.mdb"));
  test::Clicca(f, "cmdSfoglia");
  // No text is given here because the whole message, with the file's path, is compared below.
  p.ui->expectMessage(ui::vbOK);
  {
    // The disk is full only within this block, so the later click finds room again.
    test::DiscoPieno disco(8);
    test::Clicca(f, "cmdSalva");
  }
  EXPECT_EQ(p.ui->messages(), QStringList{"Impossibile memorizzare le opzioni: il file " +
                                          p.home.file("config/Tavra/VESTRAMIL.ini") +
                                          " non si può scrivere (sola lettura o disco pieno)."});
  EXPECT_EQ(p.ui->calls().back().title, "Salvataggio dati");
  EXPECT_EQ(f.result(), QDialog::Rejected);
  // The changes still count as unsaved, so the next click has something to store.
  EXPECT_TRUE(f.modificato());
  EXPECT_EQ(LeggiValoreUtente("E-Mail", "<nessuno>"), "<nessuno>");
  EXPECT_EQ(LeggiValoreUtente("ServerMail", "<nessuno>"), "<nessuno>");
  EXPECT_EQ(p.leggi("BaseDati", "Database"), gPathDB);
  // The option in memory must stay as it was too, or the program would run with a setting that was
  // never stored.
  EXPECT_FALSE(gOptSottolinea);

  // The database path has changed, which is an installation setting, so this save ends the program
  // after its message.
  p.ui->expectMessage(ui::vbOK, "Sono state modificate delle impostazioni di installazione.");
  EXPECT_THROW(test::PremiFine(f, "cmdSalva"), ui::ProgramEnd);
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "utente@ente.it");
  EXPECT_EQ(LeggiValoreUtente("ServerMail"), kServerPostaAlternativo);
  EXPECT_EQ(p.leggi("BaseDati", "Database"), p.percorso("altro.mdb"));
}

TEST_F(Opzioni, InstallationChangeEndsTheProgramAndLeavesTheHoverOptions) {
  // Stored before the window is built, since the window reads it then: an address of the user's
  // own selects optMioServ and fills txtMioServ.
  ASSERT_TRUE(ScriviValoreUtente("ServerMail", "smtp.mio.it"));
  frmOpzioni f;
  // The window has to be on the screen for its geometry and the isVisible check to mean anything.
  f.show();
  // Centred at the size it is shown with (a wrapped label may settle a few pixels when shown); the
  // own-server option keeps its whole caption beside its box.
  EXPECT_LE((f.frameGeometry().center() - f.screen()->geometry().center()).manhattanLength(), 8);
  auto* mio = c<QRadioButton>(f, "optMioServ");
  EXPECT_EQ(mio->text(), "Proprio server di posta");
  EXPECT_GE(mio->width(), mio->sizeHint().width());
  EXPECT_TRUE(c<QLineEdit>(f, "txtMioServ")->isVisible());
  EXPECT_TRUE(c<QRadioButton>(f, "optMioServ")->isChecked());
  EXPECT_EQ(c<QLineEdit>(f, "txtMioServ")->text(), "smtp.mio.it");
  // Going from StandAlone to Multiutenza is the change that ends the program on saving.
  c<QRadioButton>(f, "optMultiutenza")->setChecked(true);
  c<QCheckBox>(f, "ckAumenta")->setChecked(true);
  c<QLineEdit>(f, "txtEMail")->setText("utente@ente.it");
  p.ui->expectMessage(ui::vbOK, "Sono state modificate delle impostazioni di installazione.");
  EXPECT_THROW(test::PremiFine(f, "cmdSalva"), ui::ProgramEnd);
  EXPECT_EQ(p.leggi("Installazione", "Tipo"), "Multiutenza");
  // The mail address is written before the program ends, while the hover option ticked in the same
  // window is not.
  EXPECT_EQ(LeggiValoreUtente("E-Mail"), "utente@ente.it");
  EXPECT_EQ(LeggiValoreUtente("OptAumenta", "<nessuno>"), "<nessuno>");
}

// Nothing of the installation changes here, so answering Yes saves and closes the window without
// ending the program.
TEST_F(Opzioni, CancelWithChangesOffersToSaveTheHoverOptions) {
  frmOpzioni f;
  c<QLineEdit>(f, "txtEMail")->setText("utente@ente.it");
  c<QRadioButton>(f, "optServORVEKINT")->setChecked(true);
  c<QCheckBox>(f, "ckCambia")->setChecked(false);
  c<QCheckBox>(f, "ckSottolinea")->setChecked(true);
  p.ui->expectMessage(ui::vbYes, "Salvare le modifiche effettuate?");
  test::Clicca(f, "cmdAnnulla");
  // Accepted although Annulla was pressed: the Yes turned the cancel into a save.
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(LeggiValoreUtente("ServerMail"), kServerPostaAlternativo);
  // Ticks are stored as "0" and "1", and the globals checked below follow them at once, without a
  // restart.
  EXPECT_EQ(LeggiValoreUtente("OptCambia"), "0");
  EXPECT_EQ(LeggiValoreUtente("OptSottolinea"), "1");
  EXPECT_TRUE(gOptSottolinea);
  EXPECT_FALSE(gOptCambia);
  EXPECT_EQ(p.leggi("Installazione", "Tipo"), "StandAlone");
}

}  // namespace
