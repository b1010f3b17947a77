// The update chooser: what each answer returns and leaves in gSceltaAggiornamento, and the
// operator list it prepares for the installation's selection window.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dataupdate/caricamento_registro.h"
#include "dataupdate/frm_flag_agg.h"
#include "dataupdate/frm_inst_oper.h"
#include "caricamenti.h"
#include "support/clic.h"
#include "operator/finestre/frm_scarico_aziende.h"
#include "operator/scarico_aziende.h"

namespace {

using test::RegistroProva;

// These tests drive the chooser as a user would: a button is clicked, a handler registered
// beforehand with expectModal answers the window that the click opens, and the test then compares
// scelta() with the global gSceltaAggiornamento. Both must tell the same outcome, since one is the
// dialog's own answer and the other outlives it.
class FrmFlagAggTest : public RegistroProva {
 protected:
  void SetUp() override {
    CopiaCampioni();
    InstallaBaseDati();
    ui->clear();
    // Cancel must overwrite this value, so a dialog that left the global alone would fail the
    // first test.
    gSceltaAggiornamento = QStringLiteral("aggiornamento");  // left by an earlier run
    main.attesa = true;
  }

  test::MainProva main;
};

TEST_F(FrmFlagAggTest, CancelHidesTheWaitingPanel) {
  frmFlagAgg dlg(main);
  test::Clicca(dlg, "cmdAnnulla");
  EXPECT_EQ(dlg.scelta(), SceltaAggiornamento::Annulla);
  EXPECT_EQ(gSceltaAggiornamento, "annulla");
  EXPECT_FALSE(main.attesa);
}

TEST_F(FrmFlagAggTest, RegisterUpdateOffersEveryOperatorOnce) {
  frmFlagAgg dlg(main);
  EXPECT_TRUE(dlg.findChild<QRadioButton*>("optAggiorna")->isChecked());
  // The same dialog serves both passes, cancel first, so the second also shows that a refused
  // selection does not block a later OK. The global is cleared each time to keep one pass from
  // vouching for the other.
  for (bool conferma : {false, true}) {
    gSceltaAggiornamento.clear();
    ui->expectModal("frmInstOper", [conferma](QDialog& d) {
      auto& sel = static_cast<frmInstOper&>(d);
      EXPECT_EQ(sel.voci(), QStringList({"A      -   101", "A      -   202", "C      -     7"}));
      EXPECT_EQ(sel.findChild<QLabel*>("lblIstruzioni")->text(),
                "Impostare la lista in modo che contenga gli Operatori da aggiornare/inserire");
      if (conferma)
        sel.accept();
      else
        test::Clicca(sel, "cmdAnnulla");
    });
    test::Clicca(dlg, "cmdOK");
    // Only a confirmed download leads to the update.
    EXPECT_EQ(dlg.scelta(), conferma ? SceltaAggiornamento::Aggiornamento : SceltaAggiornamento::Annulla);
    EXPECT_EQ(gSceltaAggiornamento, conferma ? "aggiornamento" : "annulla");
  }
  EXPECT_FALSE(DE.rs(u"CorsiOper").isOpen());
}

TEST_F(FrmFlagAggTest, CompanyListAnswers) {
  frmFlagAgg dlg(main);
  dlg.findChild<QRadioButton*>("optAziende")->setChecked(true);
  // Leaving the company window counts as cancelling the whole chooser, and the window must also be
  // unloaded.
  ui->expectModal("FrmScaricoAziende", [](QDialog& d) { test::Clicca(d, "CmdEsci"); });
  test::Clicca(dlg, "cmdOK");
  EXPECT_EQ(dlg.scelta(), SceltaAggiornamento::Annulla);
  EXPECT_EQ(gSceltaAggiornamento, "annulla");
  EXPECT_FALSE(FrmScaricoAziende::Caricata());

  // The lower-case "a" must come out as "A" both in the list entry and in the download parameters.
  ui->expectModal("FrmScaricoAziende", [](QDialog& d) {
    QTest::keyClicks(d.findChild<QLineEdit*>("TxtGrup"), "a");
    QTest::keyClicks(d.findChild<QLineEdit*>("TxtOper"), "123");
    QTest::keyClick(d.findChild<QLineEdit*>("TxtOper"), Qt::Key_Return);
    test::Clicca(d, "CmdOk");
  });
  test::Clicca(dlg, "cmdOK");
  EXPECT_EQ(dlg.scelta(), SceltaAggiornamento::Aziende);
  EXPECT_EQ(gSceltaAggiornamento, "aziende");
  EXPECT_EQ(gParametriScarico, "g=A&c=123");
  ASSERT_TRUE(FrmScaricoAziende::Caricata());  // hidden, with its list, for the download check
  EXPECT_EQ(FrmScaricoAziende::Istanza().voci(), QStringList{"A      -   123"});
  EXPECT_EQ(FrmScaricoAziende::Istanza().parametriScarico(), "g=A&c=123");
}

}  // namespace
