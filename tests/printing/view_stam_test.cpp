// The print window: what it reads when it loads, the run it starts by print type, its end, and its
// error rule.
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/ui/program_end.h"
#include "printing/errori_stampa.h"
#include "printing/passi_pagina.h"
#include "printing/view_stam.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "stampa_fixture.h"
#include "support/errore.h"

namespace {

// Drives the print window with small replacement runs, so that its own behaviour can be checked
// apart from the real pages. The window reads the application through gFiltroOpe when it is built,
// picks a run by gTipoStampa when it executes, and turns the outcome into a message, a dialog
// result or the end of the program. Both globals must therefore be set before the window is
// constructed. The fixture's members record which run was called and choose the error it throws.
class FinestraStampa : public test::StampaProva {
 protected:
  // Two applications differ in operator and number but share Domanda 1, and the filter matches
  // just 4711. Reading the wrong row would show up as 4712 in the loading test.
  void SetUp() override {
    StampaProva::SetUp();
    db().riga("Installazione", {{"NumDoma", 4711}, {"GrupOpe", "A"}, {"Operatore", 123}, {"Domanda", 1}});
    db().riga("Installazione", {{"NumDoma", 4712}, {"GrupOpe", "A"}, {"Operatore", 124}, {"Domanda", 1}});
    apri();
    gFiltroOpe = FiltroOperatore("A", 123) && db::eq("NumDoma", 4711);
  }

  // A run of two pages, the first going on on a continuation page, then the kept pages.
  CorseStampa corse() {
    // The lambdas capture the fixture and not its values, so a test may change errore after the
    // runs have been built and the next execution will see it.
    CorseStampa c;
    c.tutto = [this](SessioneStampa& s) {
      // The pointers serve to count executions. They are not dereferenced later, since a session
      // need not outlive its run.
      sessioni.push_back(&s);
      for (int i = 0; i < 2; ++i) {
        // The counter goes up before the page opens. The first page takes 1, its continuation 2
        // and the second page 3, which are the footers the tests expect.
        ++s.contatorePagine;
        PassiPagina p(s, RegolaCompilazione());
        if (!p.apri("_prova.doc")) continue;
        p.passo([&] { s.SostituisciSegnaposto(s.numDomaTesto, "<NumDoma>", false); });
        p.passo([&] { s.SostituisciSegnaposto(s.dataTesto, "<Data>", false); });
        // The last argument asks for bold: the print type comes out as **BOZZA**, while the number
        // and the date, passed with false, come out plain.
        p.passo([&] { s.SostituisciSegnaposto(gTipoStampa, "<NomStampa>", true); });
        if (i == 0) {
          // The continuation is opened inside the same PassiPagina, so concludi closes the
          // continuation and not the page on which the steps began.
          p.passo([&] { s.ChiudiPagina(); });
          p.passo([&] { s.ApriDoc(gTipoStampa, s.numDomaTesto, "0001", "", "2", "C.2"); });
        }
        p.concludi();
      }
      // The error is thrown when all three pages are built but before this run prints them. Pages
      // that appear after an error were thus printed by the window's own error handling.
      if (errore) throw test::ErroreQualsiasi(errore, QStringLiteral("descrizione %1").arg(errore));
      s.StampaPagineSalvate();
    };
    c.unCorso = [this](SessioneStampa&) { ++corsiStampati; };
    return c;
  }

  std::vector<SessioneStampa*> sessioni;
  int corsiStampati = 0;
  int errore = 0;
};

TEST_F(FinestraStampa, LoadingReadsTheApplicationNumberAndShowsWhatIsCompiled) {
  gTipoStampa = "ORIGINALE";
  ViewStam w(corse(), uscite());
  EXPECT_EQ(w.objectName(), "ViewStam");
  EXPECT_EQ(w.windowTitle(), "Compilazione File di stampa");
  // No minimise or maximise; its close button is refused while the print runs (the walk of the
  // windows' closes checks it).
  EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w.findChild<QLabel*>("Label4")->text(), "Compilazione ORIGINALE in corso ...");
  EXPECT_EQ(w.findChild<QLabel*>("lblPagina")->text(), "Pagina");
  EXPECT_FALSE(w.findChild<QPushButton*>("cmAnnStamp")->isVisibleTo(&w));
  EXPECT_EQ(w.numDomaTesto(), "4711");
  EXPECT_EQ(w.dataTesto(), QDate::currentDate().toString("dd/MM/yyyy"));
  EXPECT_EQ(TestoVersioneStampa(), "ver. " VESTRAMIL_VERSIONE_ATTESA);
  // Loading borrows the shared recordset and must give it back closed and unfiltered, or the next
  // reader would inherit the filter on application 4711.
  EXPECT_TRUE(DE.rs(u"Installazione").filter().isEmpty());
  EXPECT_FALSE(DE.rs(u"Installazione").isOpen());
}

TEST_F(FinestraStampa, WithoutTheApplicationsRowTheWindowDoesNotLoad) {
  gFiltroOpe = FiltroOperatore("A", 123) && db::eq("NumDoma", 1);
  // No row has NumDoma 1, so the constructor itself fails with 3021. The filter must be cleared on
  // this path as well.
  EXPECT_EQ(test::ErroreDi([&] { ViewStam w(corse(), uscite()); }), 3021);
  EXPECT_TRUE(DE.rs(u"Installazione").filter().isEmpty());
}

TEST_F(FinestraStampa, ShownItRunsTheFullPrintOnceReportsAndCloses) {
  gTipoStampa = "BOZZA";
  ViewStam w(corse(), uscite());
  // The wait lets the event loop start the print that showing the window sets off. After it the
  // window must have closed by itself, with no button pressed.
  ui->expectModal("ViewStam", [](QDialog& d) {
    QTest::qWait(50);
    EXPECT_FALSE(d.isVisible());
  });
  ui->expectMessage(ui::vbOK, "Stampa effettuata.");
  EXPECT_EQ(ui::service().showModal(w), QDialog::Accepted);
  EXPECT_EQ(ui->calls().back().title, "Compilazione File di stampa");
  EXPECT_EQ(ui->calls().back().flags, ui::vbInformation);
  ASSERT_EQ(sessioni.size(), 1u);
  // The pages come out in the order of their numbers, the continued page first.
  EXPECT_EQ(piediStampati(), QStringList({"(1)", "(2)", "(3)"}));
  EXPECT_TRUE(stampante.printed().at(2).contains("Domanda 4711 del " + QDate::currentDate().toString("dd/MM/yyyy") +
                                                  " **BOZZA**"));
  EXPECT_EQ(w.findChild<QLabel*>("lblPag")->text(), "3");
  w.Esegui();  // a window runs one print only
  EXPECT_EQ(sessioni.size(), 1u);
}

TEST_F(FinestraStampa, ThePrintTypeChoosesTheRun) {
  // Only the exact text "BOZZA CORSO" starts the single-course run here. "Bozza" and the empty
  // type match no run, since case counts, yet the window still reports success and is accepted.
  const std::vector<std::pair<QString, int>> casi{{"BOZZA CORSO", 1}, {"Bozza", 0}, {"", 0}};
  for (const auto& [tipo, corsi] : casi) {
    gTipoStampa = tipo;
    corsiStampati = 0;
    sessioni.clear();
    ViewStam w(corse(), uscite());
    ui->expectMessage(ui::vbOK, "Stampa effettuata.");
    w.Esegui();
    EXPECT_EQ(corsiStampati, corsi) << tipo.toStdString();
    EXPECT_TRUE(sessioni.empty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
}

TEST_F(FinestraStampa, ErrorsOfTheRunEndThePrintByTheirNumber) {
  gTipoStampa = "BOZZA";
  // Both numbers reject the dialog and still print the three pages built so far. They differ in
  // the message: 482 asks to check the printer, 91 says nothing.
  for (const int numero : {91, 482}) {
    stampante.clear();
    errore = numero;
    ViewStam w(corse(), uscite());
    if (numero == 482) ui->expectMessage(ui::vbOK, "Controllare la stampante.");
    w.Esegui();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(piediStampati(), QStringList({"(1)", "(2)", "(3)"})) << "the pages built before the error";
    if (numero == 482) {
      EXPECT_EQ(ui->calls().back().title, "Errore in compilazione file di stampa");
      EXPECT_EQ(ui->calls().back().flags, ui::vbExclamation);
    }
  }
  EXPECT_EQ(ui->messages().size(), 1) << "91 ends the print without a box";

  // A number without a rule of its own is shown with its description and then ends the whole
  // program, by way of the ProgramEnd exception.
  errore = 3021;
  ViewStam w(corse(), uscite());
  ui->expectMessage(ui::vbOK, "Errore 3021 --> descrizione 3021");
  EXPECT_THROW(w.Esegui(), ui::ProgramEnd);
  EXPECT_EQ(ui->calls().back().title, "Errore generico");
  EXPECT_EQ(ui->calls().back().flags, ui::vbExclamation);
}

TEST_F(FinestraStampa, UnderDebugTheRunIsRepeatedAfterTheDescriptionAtMostThreeTimes) {
  ImpostaRigaComando({"DEBUG"});
  gTipoStampa = "BOZZA";
  errore = 482;
  ViewStam w(corse(), uscite());
  // Each of the first three failures shows the bare description and starts the run again. The
  // fourth falls through to the normal rule for 482, which makes 1 + 3 = 4 sessions.
  for (int i = 0; i < 3; ++i) ui->expectMessage(ui::vbOK, "descrizione 482");
  ui->expectMessage(ui::vbOK, "Controllare la stampante.");
  w.Esegui();
  EXPECT_EQ(sessioni.size(), 4u);
  EXPECT_EQ(ui->calls().at(0).title, gTitoloProgramma);
  EXPECT_EQ(ui->pending(), 0);
}

}  // namespace
