/*
 * Types texts into the cost estimate PreventivoSpese the way its boxes would and compares the
 * texts it hands back, then checks the functions that read and format amounts. Data goes in
 * through Imposta, for a field and a year index from 0, and comes out through Testo; the totals
 * and the split are expected to be current after each Imposta, with no separate call. Only the
 * rounding test runs ArrotondaSpese itself. The ScriptedScope of a test records the message boxes,
 * so a box that is expected has to be announced before the call that raises it, and an empty call
 * list proves that none appeared.
 */
#include <gtest/gtest.h>

#include <array>

#include "courses/importi.h"
#include "courses/preventivo_spese.h"
#include "platform/db/error.h"
#include "support/scripted_scope.h"

namespace {

// The two arrays run in parallel: the percentage at an index decides the amount at the same index
// of kImporti. Reordering one without the other would break the expected lists in the tests.
const std::array<Campo, 5> kPercentuali = {Campo::P70, Campo::P71, Campo::P72, Campo::P73, Campo::P74};
const std::array<Campo, 5> kImporti = {Campo::I70, Campo::I71, Campo::I72, Campo::I73, Campo::I74};

// Collects the five amounts of one year in the order of kImporti, so that a whole split is
// compared with one list and a failure shows all five.
QStringList Importi(const PreventivoSpese& p, int anno = 0) {
  QStringList out;
  for (Campo c : kImporti) out << p.Testo(c, anno);
  return out;
}

// Enters the percentages one at a time, so the estimate passes through sums below 100 on the way.
// The loop reads five entries, so valori must hold at least that many.
void ImpostaPercentuali(PreventivoSpese& p, const QStringList& valori, int anno = 0) {
  for (int v = 0; v < 5; ++v) p.Imposta(kPercentuali[v], anno, valori[v]);
}

}  // namespace

// Each case is typed into a cleared estimate, percentages first, so the split has to follow every
// later change of the total. No case may raise a box.
TEST(PreventivoSpese, FiguresAsTheWindowShowsThem) {
  // One row holds the texts typed in and the texts expected back. In the worked example 500 + 100
  // × 12 + 30 × 10 gives 2.000,00, of which 10 percent is 200,00 and 55 percent 1.100,00. For
  // 100,01 the rounded shares add up to 100,00, so the missing 0,01 goes to I71; for 99,99 they
  // add up to 100,00 as well and I71 drops to 39,99. That correction needs a duration and
  // percentages that sum to exactly 100, where a text such as "10,5" or "," counts as 0.
  struct Case {
    const char* nome;
    const char* durata;
    const char *p202, *p221, *ore221, *p75, *ore75;
    QStringList percentuali;
    const char *tot215, *tot75, *totAnno;
    QStringList importi;
    const char *totIter, *oreFormazione, *oreTutoring;
  } cases[] = {
      {"worked example", "1", "500,00", "100,00", "12", "30,00", "10", {"10", "55", "10", "10", "15"},
       "1.200,00", "300,00", "2.000,00", {"200,00", "1.100,00", "200,00", "200,00", "300,00"}, "22", "12", "10"},
      {"rest +0,01 to b)", "1", "100,01", "", "", "", "", {"20", "40", "20", "10", "10"},
       "0,00", "0,00", "100,01", {"20,00", "40,01", "20,00", "10,00", "10,00"}, "0", "0", "0"},
      {"rest -0,01 to b)", "1", "99,99", "", "", "", "", {"20", "40", "20", "10", "10"},
       "0,00", "0,00", "99,99", {"20,00", "39,99", "20,00", "10,00", "10,00"}, "0", "0", "0"},
      {"percentages summing to 90 left alone", "1", "100,01", "", "", "", "", {"20", "40", "10", "10", "10"},
       "0,00", "0,00", "100,01", {"20,00", "40,00", "10,00", "10,00", "10,00"}, "0", "0", "0"},
      {"no duration: no rest", "", "100,01", "", "", "", "", {"20", "40", "20", "10", "10"},
       "0,00", "0,00", "100,01", {"20,00", "40,00", "20,00", "10,00", "10,00"}, "0", "0", "0"},
      {"duration beyond the year frames", "5", "100,01", "", "", "", "", {"20", "40", "20", "10", "10"},
       "0,00", "0,00", "100,01", {"20,00", "40,01", "20,00", "10,00", "10,00"}, "0", "0", "0"},
      {"lone comma as a percentage", "1", "100,01", "", "", "", "", {",", "40", "20", "10", "10"},
       "0,00", "0,00", "100,01", {"0,00", "40,00", "20,00", "10,00", "10,00"}, "0", "0", "0"},
      {"thousands and line breaks", "1", "1.000,5\r\n", "1.000", "2\r\n", "", "", {"0", "100", "0", "0", "0"},
       "2.000,00", "0,00", "3.000,50", {"0,00", "3.000,50", "0,00", "0,00", "0,00"}, "2", "2", "0"},
      {"hours 13,5 count nowhere", "1", "", "100,00", "13,5", "10,00", "3", {"0", "100", "0", "0", "0"},
       "0,00", "30,00", "30,00", {"0,00", "30,00", "0,00", "0,00", "0,00"}, "3", "0", "3"},
      {"hours 12a count nowhere", "1", "", "100,00", "12a", "", "", {"0", "100", "0", "0", "0"},
       "0,00", "0,00", "0,00", {"0,00", "0,00", "0,00", "0,00", "0,00"}, "0", "0", "0"},
      {"a percentage with decimals counts as none, in the split and its rest", "1", "1.000,00", "", "", "", "",
       {"10,5", "50", "20", "10", "10"},
       "0,00", "0,00", "1.000,00", {"0,00", "500,00", "200,00", "100,00", "100,00"}, "0", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    test::ScriptedScope s;
    PreventivoSpese p;
    // The duration is set before any figure because it decides whether year 0 gets the rest: for
    // 100,01 the amount I71 ends at 40,00 with an empty duration and at 40,01 with "1".
    p.ImpostaDurata(c.durata);
    p.AzzeraSpese();
    ImpostaPercentuali(p, c.percentuali);
    p.Imposta(Campo::Param202, 0, c.p202);
    p.Imposta(Campo::Param221, 0, c.p221);
    p.Imposta(Campo::NumOre221, 0, c.ore221);
    p.Imposta(Campo::Param75, 0, c.p75);
    p.Imposta(Campo::NumOre75, 0, c.ore75);
    EXPECT_EQ(p.Testo(Campo::Tot215), c.tot215);
    EXPECT_EQ(p.Testo(Campo::Tot75), c.tot75);
    EXPECT_EQ(p.Testo(Campo::TotAnno), c.totAnno);
    // With only the first year filled in, the overall total must equal that year's total.
    EXPECT_EQ(p.Testo(Campo::Tot), c.totAnno);
    EXPECT_EQ(Importi(p), c.importi);
    EXPECT_EQ(p.Testo(Campo::TotIter), c.totIter);
    EXPECT_EQ(p.Testo(Campo::OreFormazione), c.oreFormazione);
    EXPECT_EQ(p.Testo(Campo::OreTutoring), c.oreTutoring);
    // The years after the first keep their design texts.
    EXPECT_EQ(p.Testo(Campo::Tot, 1), "0");
    EXPECT_EQ(p.Testo(Campo::I71, 2), "");
    EXPECT_TRUE(s->calls().empty());
  }
}

// Keystroke by keystroke, every text the boxes pass through reads without a box.
TEST(PreventivoSpese, TypingKeyByKeyRaisesNoBox) {
  test::ScriptedScope s;
  PreventivoSpese p;
  p.ImpostaDurata("1");
  p.AzzeraSpese();
  // The texts include deletions as well as additions, and the last one, "50", is what the final
  // split uses.
  for (const char* t : {"", ",", "5", "50", "50,", "50,5", "50,", "50"}) p.Imposta(Campo::P71, 0, t);
  // Ends on "1,,", which is no number at all, so P70 contributes 0 to the split.
  for (const char* t : {"", ",", ",,", "1", "1,", "1,,"}) p.Imposta(Campo::P70, 0, t);
  // Ends on 120,01, of which 50 percent is 60,005, shown as 60,01. The percentages sum to 50, so
  // the remainder of the total is not moved into I71.
  for (const char* t : {"1", "12", "120", "120,", "120,0", "120,01"}) p.Imposta(Campo::Param202, 0, t);
  EXPECT_EQ(p.Testo(Campo::Tot), "120,01");
  // A percentage left with a comma counts as none.
  EXPECT_EQ(Importi(p), QStringList({"0,00", "60,01", "0,00", "0,00", "0,00"}));
  EXPECT_TRUE(s->calls().empty());
}

// The same figures are split twice, first with no duration and then with "2", which covers the
// year indexes 0 and 1. The shares of 99,99 round to 100,00 in total, so I71 of year 1 goes from
// 40,00 to 39,99 once that year falls within the duration.
TEST(PreventivoSpese, RestOnlyForTheYearsOfTheDuration) {
  test::ScriptedScope s;
  PreventivoSpese p;
  // A later year as the window's arrays hold it; no event of the window fills it, the chain still works.
  ImpostaPercentuali(p, {"20", "40", "20", "10", "10"}, 1);
  p.Imposta(Campo::Param202, 1, "99,99");
  EXPECT_EQ(Importi(p, 1), QStringList({"20,00", "40,00", "20,00", "10,00", "10,00"}));
  p.ImpostaDurata("2");
  p.ArrotondaSpese();
  EXPECT_EQ(p.Testo(Campo::I71, 1), "39,99");
  p.ArrotondaSpese();  // a second run finds no rest
  EXPECT_EQ(p.Testo(Campo::I71, 1), "39,99");
  // Year 0 has empty amount boxes: passed over.
  EXPECT_EQ(p.Testo(Campo::I71, 0), "");
}

TEST(PreventivoSpese, AzzeraSpeseClearsTheFirstYearAndTheHours) {
  test::ScriptedScope s;
  PreventivoSpese p;
  p.ImpostaDurata("1");
  p.Imposta(Campo::NumOre75, 2, "4");  // a later year's tutoring hours count in the hours frame
  p.Imposta(Campo::Param221, 0, "100,00");
  p.Imposta(Campo::NumOre221, 0, "12");
  p.Imposta(Campo::Param75, 0, "30");
  p.Imposta(Campo::NumOre75, 0, "10");
  ImpostaPercentuali(p, {"10", "55", "10", "10", "15"});
  // The hours add up over the years: 10 of year 0 and 4 of year 2 make 14, and the 12 hours of
  // NumOre221 bring TotIter to 26.
  EXPECT_EQ(p.Testo(Campo::OreTutoring), "14");
  EXPECT_EQ(p.Testo(Campo::TotIter), "26");

  p.AzzeraSpese();
  // A cleared box is not the same in each group: costs and hours become empty, percentages become
  // "0" and computed amounts "0,00".
  for (Campo c : {Campo::Param202, Campo::Param2124, Campo::Param221, Campo::NumOre221, Campo::Param75,
                  Campo::NumOre75})
    EXPECT_EQ(p.Testo(c), "") << NomeControllo(c);
  for (Campo c : kPercentuali) EXPECT_EQ(p.Testo(c), "0") << NomeControllo(c);
  for (Campo c : {Campo::Tot215, Campo::Tot75, Campo::TotAnno, Campo::Tot}) EXPECT_EQ(p.Testo(c), "0,00");
  EXPECT_EQ(Importi(p), QStringList({"0,00", "0,00", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(p.Testo(Campo::OreFormazione), "0");
  EXPECT_EQ(p.Testo(Campo::OreTutoring), "4");  // the later year was not touched
  EXPECT_EQ(p.Testo(Campo::TotIter), "4");
  // The line break belongs to the text and is compared with it, so trimming it would fail here.
  EXPECT_EQ(p.Testo(Campo::NumAll221), "1\r\n");
  EXPECT_TRUE(s->calls().empty());
}

TEST(PreventivoSpese, IniSpeseDefaultsOnlyForANewCourse) {
  // nessunaSpesa is what the look-up answers, chiesto whether it may be called at all, and
  // azzerato whether zeros replace the typed values. The look-up runs only for a new course with a
  // duration, and zeros follow only when it answers true. Without a course and without a new one
  // the tabs stay as they are, even with duration "2".
  struct Case {
    const char* nome;
    bool nessunCorso, nuovoCorso;
    const char* durata;
    bool nessunaSpesa;
    SchedeSpese schede;
    bool chiesto, azzerato;
  } cases[] = {
      {"no course, none entered", true, false, "2", true, SchedeSpese::Invariate, false, false},
      {"stored course without duration", false, false, "", true, SchedeSpese::Spente, false, false},
      {"new course without duration", false, true, "", true, SchedeSpese::Spente, false, false},
      {"stored course keeps its values", false, false, "1", true, SchedeSpese::PrimoAnno, false, false},
      {"new course gets zeros", false, true, "1", true, SchedeSpese::PrimoAnno, true, true},
      {"first course of the site", true, true, "3", true, SchedeSpese::PrimoAnno, true, true},
      {"new course with a year-1 row", false, true, "1", false, SchedeSpese::PrimoAnno, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    test::ScriptedScope s;
    PreventivoSpese p;
    p.ImpostaDurata(c.durata);
    // Values other than zero are put in first, so that a reset and an untouched estimate give
    // different texts.
    p.Imposta(Campo::Param202, 0, "500,00");
    p.Imposta(Campo::NumOre221, 0, "12");
    p.Imposta(Campo::P71, 0, "55");
    bool chiesto = false;
    // The lambda notes that it was called, which lets the next check prove that the look-up is
    // skipped where its answer is not needed.
    EXPECT_EQ(p.IniSpese(c.nessunCorso, c.nuovoCorso, [&] { chiesto = true; return c.nessunaSpesa; }), c.schede);
    EXPECT_EQ(chiesto, c.chiesto);
    if (c.azzerato) {
      // The defaults of a new course are written zeros, "0,00" for costs and "0" for hours,
      // whereas AzzeraSpese leaves those boxes empty.
      for (Campo k : {Campo::Param202, Campo::Param2124, Campo::Param221, Campo::Param75, Campo::TotAnno})
        EXPECT_EQ(p.Testo(k), "0,00") << NomeControllo(k);
      for (Campo k : {Campo::NumOre221, Campo::NumOre75, Campo::P71, Campo::TotIter}) EXPECT_EQ(p.Testo(k), "0");
    } else {
      EXPECT_EQ(p.Testo(Campo::Param202), "500,00");
      EXPECT_EQ(p.Testo(Campo::NumOre221), "12");
      EXPECT_EQ(p.Testo(Campo::P71), "55");
    }
    EXPECT_TRUE(s->calls().empty());
  }
}

// The look-up's exception must not leave IniSpese: it becomes one critical box with number 3704,
// the first-year tab is still returned, and the typed 500,00 is not replaced by zeros.
TEST(PreventivoSpese, IniSpeseReportsAFailedLookUpAndKeepsTheFirstYearOn) {
  test::ScriptedScope s;
  PreventivoSpese p;
  p.ImpostaDurata("1");
  p.Imposta(Campo::Param202, 0, "500,00");
  s->expectMessage(ui::vbOK, "Errore in Corsi.IniSpese - 3704 - ");
  EXPECT_EQ(p.IniSpese(false, true, []() -> bool { throw db::Error(db::ErrorKind::Closed); }), SchedeSpese::PrimoAnno);
  EXPECT_EQ(s->calls().back().flags, ui::vbCritical);
  EXPECT_EQ(p.Testo(Campo::Param202), "500,00");
}

TEST(Importi, TwoReadingsAndWholeHoursAndPercentages) {
  // importo is the value as read, intero the same value rounded half to even, so 12,5 gives 12 but
  // 13,5 gives 14. Points are dropped wherever they stand, which makes "1.5" read as 15. cifre is
  // stricter: blanks around the digits and leading zeros pass, while a point, comma, sign or
  // exponent gives 0, and so does 1234567890 despite being a valid amount.
  struct Case {
    const char* testo;
    bool numero;
    double importo, intero;
    int cifre;  // hours and percentages: whole digits, anything else 0
  } cases[] = {
      {"1.234,50", true, 1234.5, 1234, 0},
      {"12,5", true, 12.5, 12, 0},
      {"13,5", true, 13.5, 14, 0},
      {"55,5", true, 55.5, 56, 0},
      {"12a", false, 0, 0, 0},
      {" 12\r\n", true, 12, 12, 12},
      {"0012", true, 12, 12, 12},
      {"", false, 0, 0, 0},
      {",", true, 0, 0, 0},
      {",,", false, 0, 0, 0},
      {"1.5", true, 15, 15, 0},
      {"-3", true, -3, -3, 0},
      {"1E3", true, 1000, 1000, 0},
      {"abc", false, 0, 0, 0},
      {"1234567890", true, 1234567890, 1234567890, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.testo);
    // Only the success flag of LeggiImporto is compared here; the number itself is checked through
    // ImportoOZero on the next line.
    double v = -1;
    EXPECT_EQ(LeggiImporto(c.testo, v), c.numero);
    EXPECT_DOUBLE_EQ(ImportoOZero(c.testo), c.importo);
    EXPECT_DOUBLE_EQ(InteroOZero(c.testo), c.intero);
    EXPECT_EQ(OreIntere(c.testo), c.cifre);
    EXPECT_EQ(PercentualeIntera(c.testo), c.cifre);
    // Whole digits, or an empty box; anything else is refused where hours and percentages are
    // stored or checked.
    const bool valido = c.cifre > 0 || QString(c.testo).isEmpty();
    int n = -1;
    EXPECT_EQ(LeggiOre(c.testo, n), valido);
    EXPECT_EQ(LeggiPercentuale(c.testo, n), valido);
  }
}

// An amount is rounded to cents with a tie going up, so 0,125 shows as 0,13, unlike the
// half-to-even rule for whole numbers. The form used while editing leaves out the thousands
// points.
TEST(Importi, FormatsAndFocusRules) {
  EXPECT_EQ(TestoImporto(1234.5), "1.234,50");
  EXPECT_EQ(TestoImporto(0), "0,00");
  EXPECT_EQ(TestoImporto(1234567.891), "1.234.567,89");
  EXPECT_EQ(TestoImporto(0.125), "0,13");
  EXPECT_EQ(TestoImportoInModifica(1234.5), "1234,50");
  EXPECT_EQ(TestoNumero(22), "22");
  EXPECT_EQ(TestoNumero(12.5), "12,5");

  // inModifica is the text while the box is edited, uscita the text once it is left. Blank boxes
  // turn into "0,00" only on leaving, and a text that is no number, such as "1,000,50", passes
  // through both unchanged so that the user can correct it.
  struct Case { const char *testo, *inModifica, *uscita; } cases[] = {
      {"1.234,50", "1234,50", "1.234,50"}, {"1234,5", "1234,50", "1.234,50"}, {"", "", "0,00"},
      {"abc", "abc", "abc"}, {"1,000,50", "1,000,50", "1,000,50"}, {" ", " ", "0,00"}, {"0,00", "0,00", "0,00"},
      {"7", "7,00", "7,00"}, {",", "0,00", "0,00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormattaImportoInModifica(c.testo), c.inModifica) << c.testo;
    EXPECT_EQ(FormattaImporto(c.testo), c.uscita) << c.testo;
    // Going through the editing form first must give the same result as formatting directly, or
    // merely entering and leaving a box would change its amount.
    EXPECT_EQ(FormattaImporto(FormattaImportoInModifica(c.testo)), c.uscita) << c.testo;
  }

  // A lone comma reads as zero and is emptied too, whereas ",," is no number and stays.
  for (const char* zero : {"0", "0,00", ","}) EXPECT_EQ(SvuotaSeZero(zero), "") << zero;
  for (const char* altro : {"5", ",,", ""}) EXPECT_EQ(SvuotaSeZero(altro), altro) << altro;
  EXPECT_EQ(ZeroSeVuoto(""), "0");
  EXPECT_EQ(ZeroSeVuoto("15"), "15");
}

// Named variables are passed so that the test can show that the call leaves both texts as they
// were.
TEST(InviaNebrix, DoesNothing) {
  QString proxy = "proxy.example", porta = "8080";
  InviaNebrix(proxy, porta);
  EXPECT_EQ(proxy, "proxy.example");
  EXPECT_EQ(porta, "8080");
}
