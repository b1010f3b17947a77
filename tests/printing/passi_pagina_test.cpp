// The steps of a page under its error rule: boxes, skipped steps, pages that end, remedies and
// repetitions, and the template that cannot be opened.
#include "printing/errori_stampa.h"
#include "printing/passi_pagina.h"
#include "stampa_prova.h"

namespace {

// Throws numbered errors inside the steps of a page and checks what PassiPagina makes of them. A
// page goes through apri, any number of passo calls and concludi; passo catches the error,
// consults the RegolaPagina and returns whether the page goes on. An error can be passed over,
// shown in a box, end the page, or lead to a remedy and another try. Once a page has ended, later
// steps and concludi do nothing, so callers need not test each result.
[[noreturn]] void fallisce(int numero) { throw plat::RuntimeError(numero, QStringLiteral("descrizione %1").arg(numero)); }

class Passi : public test::StampaProva {};

TEST_F(Passi, EachErrorNumberIsHandledAsThePagesRuleSays) {
  struct Caso {
    const char* regola;
    int numero;
    bool box;          // the rule's box is shown
    bool prosegue;     // the later steps run
  };
  // While compiling, 94 is passed over in silence, 91 and 462 end the page without a box, and the
  // others show a box and go on. In the printing phase each number listed shows its box and the
  // page continues, 91 and 94 included.
  const std::vector<Caso> casi{
      {"compilazione", 94, false, true},   {"compilazione", 53, true, true},
      {"compilazione", 3709, true, true},  {"compilazione", 91, false, false},
      {"compilazione", 462, false, false}, {"stampa", 91, true, true},
      {"stampa", 94, true, true},          {"stampa", 482, true, true},
  };
  for (const Caso& c : casi) {
    const bool compilazione = QByteArray(c.regola) == "compilazione";
    SCOPED_TRACE(std::string(c.regola) + " " + std::to_string(c.numero));
    stampante.clear();
    auto s = sessione();
    s->contatorePagine = 3;
    int fine = 0;
    RegolaPagina regola = compilazione ? RegolaCompilazione() : RegolaFaseStampa();
    // Counts the calls of the hook, which must run once for a page that an error ends and not at
    // all for one that reaches its end.
    regola.allaFinePagina = [&] { ++fine; };
    if (c.box) ui->expectMessage(ui::vbOK, QStringLiteral("%1\r\ndescrizione %1").arg(c.numero));
    int dopo = 0;
    {
      PassiPagina p(*s, regola);
      ASSERT_TRUE(p.apri("_prova.doc"));
      EXPECT_EQ(p.passo([&] { fallisce(c.numero); }), c.prosegue);
      p.passo([&] { ++dopo; });
      // Called even when the page has ended; the count of records below proves that nothing is
      // printed then.
      p.concludi();
      EXPECT_EQ(p.finita(), !c.prosegue);
    }
    EXPECT_FALSE(s->paginaAperta());
    EXPECT_EQ(dopo, c.prosegue ? 1 : 0);
    EXPECT_EQ(fine, c.prosegue ? 0 : 1);
    EXPECT_EQ(stampante.records().size(), c.prosegue ? 1u : 0u) << "a page that ended is not printed";
    if (c.box) {
      EXPECT_EQ(ui->calls().back().title, compilazione ? "Errore in fase di compilazione file di stampa"
                                                      : "Errore in fase di stampa");
      EXPECT_EQ(ui->calls().back().flags, ui::vbCritical);
    }
  }
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(Passi, ARemedyRunsBeforeTheStepRunsAgainAndGivesUpAfterThreeTries) {
  auto s = sessione();
  RegolaPagina regola = RegolaFaseStampa();
  int rimedi = 0;
  // The remedy is tied to one error number; here it merely counts its calls.
  regola.rimedio = RimedioAutomatico{kErrConnessioneRecordset, [&] { ++rimedi; }};
  PassiPagina p(*s, regola);
  ASSERT_TRUE(p.apri("_prova.doc"));
  int tentativi = 0;
  EXPECT_TRUE(p.passo([&] {
    // The first two tries fail and the third succeeds: three tries with a remedy before each
    // repetition, so two remedies and no box.
    if (++tentativi < 3) fallisce(kErrConnessioneRecordset);
  }));
  EXPECT_EQ(tentativi, 3);
  EXPECT_EQ(rimedi, 2);

  tentativi = rimedi = 0;
  ui->expectMessage(ui::vbOK, "3709");
  // The count of repetitions starts afresh with each step. One try and three repetitions make
  // four, with three remedies; then the rule's box appears and passo still returns true.
  EXPECT_TRUE(p.passo([&] {
    ++tentativi;
    fallisce(kErrConnessioneRecordset);
  }));
  EXPECT_EQ(rimedi, 3);
  EXPECT_EQ(tentativi, 4) << "three repetitions, then the box and the next step";
}

TEST_F(Passi, UnderDebugTheDescriptionIsShownAndTheStepRunsAgainAtMostThreeTimes) {
  ImpostaRigaComando({"DEBUG"});
  auto s = sessione();
  RegolaPagina regola = RegolaCompilazione();
  regola.ripetiInDebug = true;
  PassiPagina p(*s, regola);
  ASSERT_TRUE(p.apri("_prova.doc"));
  int tentativi = 0;
  // Error 94 is silent under this rule, but in debug its description is shown, without the number,
  // before the step is repeated.
  ui->expectMessage(ui::vbOK, "descrizione 94");
  EXPECT_TRUE(p.passo([&] {
    if (++tentativi < 2) fallisce(kErrUsoNull);
  }));
  EXPECT_EQ(tentativi, 2);

  // Three failures show the bare description and lead to a repetition; the fourth falls back on
  // the rule's own box with number and description.
  for (int i = 0; i < 3; ++i) ui->expectMessage(ui::vbOK, "descrizione 53");
  ui->expectMessage(ui::vbOK, "53\r\ndescrizione 53");
  EXPECT_TRUE(p.passo([] { fallisce(kErrFileNonTrovato); }));
  EXPECT_EQ(ui->calls().back().title, "Errore in fase di compilazione file di stampa");
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(Passi, ATemplateThatCannotBeOpenedGivesOneBoxAndAbandonsThePage) {
  for (auto regola : {RegolaCompilazione(), RegolaFaseStampa()}) {
    auto s = sessione();
    ui->expectMessage(ui::vbOK, "53\r\nImpossibile trovare il file");
    PassiPagina p(*s, regola);
    EXPECT_FALSE(p.apri("_VESTRAMIL09.doc"));
    int passi = 0;
    // After a failed apri a step is not run at all, since there is no document for it to work on.
    EXPECT_FALSE(p.passo([&] { ++passi; }));
    p.concludi();
    EXPECT_EQ(passi, 0);
    EXPECT_TRUE(p.finita());
  }
  EXPECT_TRUE(stampante.records().empty());
  EXPECT_EQ(ui->pending(), 0);
  // One box for each of the two rules; the skipped step and concludi add none.
  EXPECT_EQ(ui->messages().size(), 2);
}

TEST_F(Passi, ConcludiWritesTheFooterAndPrints) {
  auto s = sessione();
  s->contatorePagine = 2;
  {
    PassiPagina p(*s, RegolaCompilazione());
    ASSERT_TRUE(p.apri("_prova.doc"));
    p.passo([&] { s->SostituisciSegnaposto("ORIGINALE", "<NomStampa>", true); });
    // Concludi takes the footer's number from the session's counter, here 2.
    p.concludi();
  }
  ASSERT_EQ(stampante.printed().size(), 1);
  EXPECT_TRUE(stampante.printed().front().contains("**ORIGINALE**"));
  EXPECT_TRUE(stampante.printed().front().endsWith("--- (2)\n"));
}

}  // namespace
