// The ATS composition: the members it lists, adding one through the two pickers (cancelled, the own
// operator, without a site), removing exactly the chosen row, a removal that fails, the read-only
// mode, the hidden site buttons through their handlers and the routines nothing calls.
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "ats_prova.h"
#include "operator/finestre/frm_composizione_ats.h"
#include "operator/finestre/frm_elenco_aziende.h"
#include "platform/ui/picture_button.h"
#include "shared/aiuto.h"

namespace {

// Drives the composition window from inside its modal run: composizione queues the steps, shows
// the window, and the steps then click its buttons. The answers to the pickers and message boxes
// are queued on ui before the click that opens them, since that click does not return until they
// are closed. What a click did is judged on the stored rows (membri), on the grid's text (grd) and
// on the messages shown. Application 1 starts with A/123 as its lead member at site 1, so membri
// begins as "A/123/1/S" before a test adds rows of its own.
class FrmComposizioneATSTest : public test::ATSProva {
 protected:
  void SetUp() override {
    ATSProva::SetUp();
    membro(1, "A", 123, 1, true);
  }
  // Opens the window as the sheet's ATS button does and runs `passi` on it while it is shown.
  void composizione(const std::function<void(FrmComposizioneATS&)>& passi) {
    // Queued before the window is shown, because the call that shows it blocks until it closes.
    // `passi` is held by reference, which is enough as the steps run within that call. The cast is
    // unchecked: it relies on the name frmComposizioneATS belonging to this class alone.
    ui->expectModal("frmComposizioneATS", [&](QDialog& d) {
      test::Attiva(d);
      passi(static_cast<FrmComposizioneATS&>(d));
    });
    MostraComposizioneATS(nullptr);
  }
  // Read from the model, so a column hidden in the view would still be part of the text.
  static QStringList grd(QWidget& f) { return righe(f, "grdATSAtt"); }
};

TEST_F(FrmComposizioneATSTest, ShowsTheApplicationAndItsMembersLeadFirst) {
  // Site 0 and a NULL site are different things here: the grid must show "0" for the first and an
  // empty last cell for the second.
  membro(1, "A", 124, 0);
  membro(1, "B", 7, QVariant());
  // The same operator in application 2, which must not appear among the rows of application 1.
  membro(2, "A", 124, 1);
  apri();
  composizione([&](FrmComposizioneATS& f) {
    EXPECT_EQ(f.windowTitle(), "Sezione A.5 - Composizione ATS");
    EXPECT_EQ(ContestoAiuto(&f), 2500);
    EXPECT_EQ(test::Controllo<QLabel>(f, "lblGrOpePres")->text() + "/" + test::Controllo<QLabel>(f, "lblOpePres")->text() + "/" +
                  test::Controllo<QLabel>(f, "lblDenOpePres")->text() + "/" + test::Controllo<QLabel>(f, "lblProposta")->text(),
              "A/123/ENTE DI PROVA/1");
    EXPECT_EQ(intestazioni(f, "grdATSAtt"), QStringList({"NumDoma", "Gruppo operatore", "Codice operatore",
                                                         "Denominazione operatore", "Capofila", "Comp.Interessata"}));
    EXPECT_EQ(grd(f), QStringList({"1|A|123|ENTE DI PROVA|Vero|1", "1|A|124|SECONDO ENTE|Falso|0",
                                   "1|B|7|AZIENDA PARTNER|Falso|"}));
    // The lead's row is selected on opening, without a click; selezionata would give -1 for no
    // selection.
    EXPECT_EQ(selezionata(f, "grdATSAtt"), 0);
    for (const char* nome : {"cmdAggiungiEnte", "cmdCancellaEnte", "cmdAiuto", "cmdEsci"})
      EXPECT_TRUE(test::Controllo(f, nome)->isVisible() && test::Controllo(f, nome)->isEnabled()) << nome;
    // isHidden is true only for a widget hidden explicitly, so this does not pass merely because
    // some parent is not shown.
    EXPECT_TRUE(test::Controllo(f, "cmdSedeAccreditata")->isHidden());
    EXPECT_TRUE(test::Controllo(f, "cmdRimuoviSede")->isHidden());
    test::Clicca(f, "cmdAiuto");
    EXPECT_EQ(ui->calls().back().kind, "help");
    EXPECT_EQ(ui->calls().back().flags, 2500);
    test::Clicca(f, "cmdEsci");
    EXPECT_FALSE(f.isVisible());
  });
}

TEST_F(FrmComposizioneATSTest, AddsAMemberThroughBothPickersOrNothingWhenOneIsCancelled) {
  apri();
  composizione([&](FrmComposizioneATS& f) {
    // Register picker cancelled: nothing asked, nothing written.
    annullaAzienda();
    test::Clicca(f, "cmdAggiungiEnte");
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(membri(), QStringList({"A/123/1/S"}));
    // The applying operator is the lead member already.
    sceltaAzienda("A|123|");
    // The refusal comes before the site is asked for, which is why no answer for the site picker
    // is queued with this company.
    ui->expectMessage(ui::vbOK, "Non è possibile inserire la Capofila tra le Componenti ATS.");
    test::Clicca(f, "cmdAggiungiEnte");
    EXPECT_EQ(messaggi().back().flags, ui::vbOKOnly);
    EXPECT_EQ(membri(), QStringList({"A/123/1/S"}));
    // A member confirmed on the empty entry has no site: 0.
    sceltaAzienda("B|7|");
    sceltaSede("");
    test::Clicca(f, "cmdAggiungiEnte");
    // The company chosen in the register picker is left in these globals, with the name of the
    // window that asked for it.
    EXPECT_EQ(gGrupOpeATS + "/" + gOperatoreATS + " " + gChiamante, "B/7 frmComposizioneATS");
    // A member with one of its sites.
    sceltaAzienda("A|124|");
    sceltaSede("1 - SEDE SECONDO ENTE");
    test::Clicca(f, "cmdAggiungiEnte");
    // B/7 went in first but is listed last: after the lead, the rows are ordered by group and
    // operator, not by time of entry.
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "A/124/1/N", "B/7/0/N"}));
    EXPECT_EQ(grd(f), QStringList({"1|A|123|ENTE DI PROVA|Vero|1", "1|A|124|SECONDO ENTE|Falso|1",
                                   "1|B|7|AZIENDA PARTNER|Falso|0"}));
    // After an add that went in, a cancelled site picker still cancels the next one.
    sceltaAzienda("A|124|");
    annullaSede();
    ui->expectMessage(ui::vbOK, "E' necessario indicare la sede accreditata.\r\n\r\nInserimento annullato.");
    test::Clicca(f, "cmdAggiungiEnte");
    EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "A/124/1/N", "B/7/0/N"}));
  });
  // Zero pending means that each queued picker and message really came up; an answer left over
  // would show a step that was skipped.
  EXPECT_EQ(ui->pending(), 0);
}

// Members of longer and longer names widen the window for its grid: it stays where it opened,
// centred, so its exit button moves only by half of what it grows.
TEST_F(FrmComposizioneATSTest, WidenedForLongerNamesTheWindowKeepsItsCentre) {
  const QStringList nomi = {"CONSORZIO PER LA FORMAZIONE PROFESSIONALE DELLA VALLE",
                            "CONSORZIO PER LA FORMAZIONE PROFESSIONALE DELLA VALLE E DEI MONTI",
                            "CONSORZIO PER LA FORMAZIONE PROFESSIONALE DELLA VALLE E DEI MONTI DI VALDORA"};
  // Three operators, C/31 to C/33, each with a longer name than the one before, so that each add
  // can ask for a wider column.
  for (int i = 0; i < nomi.size(); ++i)
    fx->riga("Operatori", {{"GrupOpe", "C"}, {"Operatore", 31 + i}, {"Denominazione", nomi[i]}, {"TipoOper", "01"},
                           {"CodFisc", QString("2000000000%1").arg(i)}, {"PartitaIVA", QString("3000000000%1").arg(i)}});
  apri();
  composizione([&](FrmComposizioneATS& f) {
    const QPoint centro = f.frameGeometry().center();
    const int larghezza = f.width();
    for (int i = 0; i < nomi.size(); ++i) {
      SCOPED_TRACE(i);
      sceltaAzienda(QString("C|%1|").arg(31 + i));
      sceltaSede("");
      test::Clicca(f, "cmdAggiungiEnte");
      // Layout requests are posted, not carried out at once. They are delivered here so that the
      // frame is measured after the window has taken its new width.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      // Compared with the first centre, not the previous one, so small shifts cannot add up
      // unseen. One pixel is allowed for rounding: a frame from 100 to 199 has its centre at 149,
      // and grown by 5 to span 98 to 202 it has it at 150.
      EXPECT_LE((f.frameGeometry().center() - centro).manhattanLength(), 1);
    }
    // Without this the test would also pass if the window had never grown.
    EXPECT_GT(f.width(), larghezza);
    EXPECT_TRUE(f.screen()->availableGeometry().contains(f.frameGeometry()));
  });
}

TEST_F(FrmComposizioneATSTest, RemovesExactlyTheChosenRowAfterYes) {
  // Two rows of one member that differ only in the site: a removal by group and operator alone
  // would take both.
  membro(1, "A", 124, 1);
  membro(1, "A", 124, 0);
  apri();
  composizione([&](FrmComposizioneATS& f) {
    // The whole row is given, since "1|A|124|" would also fit the row with site 0, which comes
    // first.
    clicRiga(f, "grdATSAtt", "1|A|124|SECONDO ENTE|Falso|1");
    ui->expectMessage(ui::vbNo, "Confermi la rimozione della componente?");
    test::Clicca(f, "cmdCancellaEnte");
    EXPECT_EQ(messaggi().back().title, "Cancellazione");
    EXPECT_EQ(messaggi().back().flags, ui::vbYesNo);
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "A/124/0/N", "A/124/1/N"}));
    ui->expectMessage(ui::vbYes, "Confermi la rimozione della componente?");
    test::Clicca(f, "cmdCancellaEnte");
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "A/124/0/N"}));
    EXPECT_EQ(grd(f), QStringList({"1|A|123|ENTE DI PROVA|Vero|1", "1|A|124|SECONDO ENTE|Falso|0"}));
    // The lead member goes like any other; with no row left nothing is asked.
    for (const char* riga : {"1|A|124|", "1|A|123|"}) {
      clicRiga(f, "grdATSAtt", riga);
      ui->expectMessage(ui::vbYes, "Confermi la rimozione");
      test::Clicca(f, "cmdCancellaEnte");
    }
    EXPECT_TRUE(membri().isEmpty());
    EXPECT_TRUE(grd(f).isEmpty());
    test::Clicca(f, "cmdCancellaEnte");
  });
  // Four questions in all: one answered No, one Yes, and one for each of the last two rows. The
  // click on the empty grid added none.
  EXPECT_EQ(messaggi().size(), 4u);
}

TEST_F(FrmComposizioneATSTest, WritesThatFailAreReportedAndChangeNothing) {
  // Added before the triggers exist, as the one on INSERT would refuse this row too.
  membro(1, "B", 7, 0);
  for (const char* evento : {"INSERT", "DELETE"})
    fx->esegui(QString("CREATE TRIGGER blocca%1 BEFORE %1 ON CorsiOperAtt BEGIN SELECT RAISE(ABORT, 'riga bloccata'); "
                       "END")
                   .arg(evento));
  apri();
  composizione([&](FrmComposizioneATS& f) {
    clicRiga(f, "grdATSAtt", "1|B|7|");
    ui->expectMessage(ui::vbYes, "Confermi la rimozione");
    // Retry runs the removal again, and the trigger, still in place, stops it again; Cancel on the
    // second box ends it. One click therefore uses three answers, the question included.
    ui->expectMessage(ui::vbRetry, "riga bloccata");
    ui->expectMessage(ui::vbCancel, "Scegliere riprova per cercare di ripetere l'operazione, altrimenti annullare.");
    test::Clicca(f, "cmdCancellaEnte");
    EXPECT_EQ(messaggi().back().flags, ui::vbRetryCancel | ui::vbExclamation);
    sceltaAzienda("A|124|");
    sceltaSede("1 - SEDE SECONDO ENTE");
    ui->expectMessage(ui::vbCancel, "riga bloccata");
    test::Clicca(f, "cmdAggiungiEnte");
    // Neither the failed removal nor the failed add leaves a trace in the table, and the grid
    // still has its two rows.
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "B/7/0/N"}));
    EXPECT_EQ(grd(f).size(), 2);
    EXPECT_TRUE(f.isVisible());
  });
}

TEST_F(FrmComposizioneATSTest, PrintedApplicationOpensReadOnly) {
  apri();
  // Set before the window opens, because the warning is shown on opening: by the time the steps
  // run it is already the last message.
  gDomandaStampata = true;
  ui->expectMessage(ui::vbOK, "Domanda già stampata in definitivo\r\nNon sarà possibile modificarne i dati");
  composizione([&](FrmComposizioneATS& f) {
    EXPECT_EQ(messaggi().back().title, "Sezione 2 - Piano Formativo di Area");
    EXPECT_EQ(messaggi().back().flags, ui::vbExclamation);
    for (const char* nome : {"cmdAggiungiEnte", "cmdCancellaEnte", "cmdSedeAccreditata", "cmdRimuoviSede"})
      EXPECT_FALSE(test::Controllo(f, nome)->isEnabled()) << nome;
    // A disabled button ignores a click, so no question or picker is queued for these two.
    test::Clicca(f, "cmdAggiungiEnte");
    test::Clicca(f, "cmdCancellaEnte");
    EXPECT_EQ(grd(f).size(), 1);
    test::Clicca(f, "cmdEsci");
  });
  EXPECT_EQ(membri(), QStringList({"A/123/1/S"}));
}

TEST_F(FrmComposizioneATSTest, HiddenSiteCommandsWorkOnTheSelectedRow) {
  membro(1, "A", 124, 0);
  membro(1, "A", 124, 1);
  apri();
  composizione([&](FrmComposizioneATS& f) {
    // Taking the site away: the selected row, not the member's first one.
    clicRiga(f, "grdATSAtt", "1|A|124|SECONDO ENTE|Falso|1");
    ui->expectMessage(ui::vbYes, "Confermando l'operazione la sede specificata verrà rimossa. Procedere?");
    f.cmdRimuoviSede_Click();
    EXPECT_EQ(messaggi().back().title, "Cancellazione sede accreditata.");
    // The row that had site 1 now holds none, shown as nothing between the slashes, and sorts
    // first because SQLite puts NULL before any number. The row with site 0 is untouched.
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "A/124//N", "A/124/0/N"}));
    // A row without a site has none to take away.
    clicRiga(f, "grdATSAtt", "1|A|124|SECONDO ENTE|Falso|");
    ui->expectMessage(ui::vbOK, "Per la Componente ATS non è stata specificata la sede accreditata.");
    f.cmdRimuoviSede_Click();
    // Giving a site: the site picker for the selected member, its choice stored on that row.
    sceltaSede("1 - SEDE SECONDO ENTE");
    f.cmdSedeAccreditata_Click();
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "A/124/0/N", "A/124/1/N"}));
    annullaSede();
    // Cancelling the picker keeps the site the row already had.
    f.cmdSedeAccreditata_Click();
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "A/124/0/N", "A/124/1/N"}));
    // Another member's row selected: the member's first row.
    clicRiga(f, "grdATSAtt", "1|A|123|");
    // The selected row belongs to A/123, so it cannot say which row of A/124 is meant. The first
    // one, with site 0, gets the empty site, and the one with site 1 stays.
    f.ImpostaSedeAccreditata("A", "124", "");
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "A/124//N", "A/124/1/N"}));
    EXPECT_EQ(grd(f).size(), 3);
  });
  CorsiDB.execute("DELETE FROM CorsiOperAtt");
  composizione([&](FrmComposizioneATS& f) {
    // Queued twice, once for each of the two handlers, since neither has a row to work on.
    ui->expectMessage(ui::vbOK, "selezionare una componente.");
    ui->expectMessage(ui::vbOK, "selezionare una componente.");
    f.cmdSedeAccreditata_Click();
    f.cmdRimuoviSede_Click();
  });
}

TEST_F(FrmComposizioneATSTest, RoutinesNothingCalls) {
  // Two courses of application 1: the number that ControllaCorsiCollegati must both return and put
  // in its message.
  fx->corso(1, 1, "0001").corso(1, 2, "0002");
  apri();
  composizione([&](FrmComposizioneATS& f) {
    ui->expectMessage(ui::vbOK,
                      "ATTENZIONE: 2 corsi sono collegati alla presente scheda P.F.A.\r\nE' pertanto impossibile "
                      "cancellarla. Per procedere all'eliminaizone, è necessario cancellare i corsi ad essa associata. "
                      "Questa operazione può essere effettuata dalla finestra di gestione dei Corsi.");
    EXPECT_EQ(f.ControllaCorsiCollegati(), 2);
    EXPECT_EQ(messaggi().back().title, "Elimina Scheda P.F.A.");
    EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
    ui->expectMessage(ui::vbOK, "E' necessario indicare l'Ente/consorzio Capofila");
    EXPECT_FALSE(f.ControllaCapofila());
    EXPECT_EQ(messaggi().back().title, "Sezione 1.5 - Area Composizione ATS.");
    EXPECT_EQ(f.Nessuno(), 0);
    EXPECT_EQ(FrmComposizioneATS::Formatta(9) + "/" + FrmComposizioneATS::Formatta(10), "  9/10");
    // Binding again opens the members' query when it is closed.
    CorsiDB.execute("DELETE FROM CorsiOperAtt");
    // Closed by hand so that Aggiorna has to open it. The rows were deleted just before, so the
    // empty grid shows that the query was run anew and not filled from what it held.
    DE.rs(u"QryATSAtt").close();
    f.Aggiorna();
    EXPECT_TRUE(DE.rs(u"QryATSAtt").isOpen());
    EXPECT_TRUE(grd(f).isEmpty());
  });
  // With no course left the count is 0 and no message is queued, as there is nothing to warn of.
  CorsiDB.execute("DELETE FROM CorsiProp");
  composizione([&](FrmComposizioneATS& f) { EXPECT_EQ(f.ControllaCorsiCollegati(), 0); });
}

}  // namespace
