/*
 * Checks the wrapper that runs a step and, when it throws, shows the error and asks whether to
 * retry. Retry runs the whole step again and Cancel leaves by throwing ui::ProgramEnd. A remedy
 * tied to one error number can run first without asking, but only a limited number of times.
 */
#include "shared/errore_imprevisto.h"

#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/ui/program_end.h"
#include "support/scripted_scope.h"

namespace {
const QString kTesto = QStringLiteral("Errore 3021\nBOF o EOF è True oppure il record corrente è stato eliminato. "
                                      "L'operazione richiesta richiede un record corrente.\n\nSi è verificato un errore "
                                      "imprevisto,scegliere riprova per ritentare l'operazione.");
}

TEST(ErroreImprevisto, RetryRepeatsTheStepAndCancelEndsTheProgram) {
  test::ScriptedScope s;
  EXPECT_EQ(TestoErroreImprevisto(3021, db::Error(db::ErrorKind::NoCurrentRow).description()), kTesto);

  int tentativi = 0;
  s->expectMessage(ui::vbRetry, "Errore 3021");
  EseguiConRiprova(
      [&] {
        // Fails on the first run only, so one Retry gives two attempts and a single box.
        if (++tentativi == 1) throw db::Error(db::ErrorKind::NoCurrentRow);
      },
      "AggControl");
  EXPECT_EQ(tentativi, 2);
  ASSERT_EQ(s->calls().size(), 1u);
  EXPECT_EQ(s->calls()[0].text, kTesto);
  EXPECT_EQ(s->calls()[0].title, "AggControl");
  EXPECT_EQ(s->calls()[0].flags, ui::vbRetryCancel + ui::vbExclamation);

  s->expectMessage(ui::vbCancel, "Errore 53");
  tentativi = 0;
  EXPECT_THROW(EseguiConRiprova([&] { ++tentativi; throw plat::RuntimeError(plat::ErrorKind::FileNotFound); }),
               ui::ProgramEnd);
  EXPECT_EQ(tentativi, 1);
}

TEST(ErroreImprevisto, AnAutomaticRemedyIsBoundedAndThenAsksTheUser) {
  test::ScriptedScope s;
  int rimedi = 0, tentativi = 0;
  // The remedy is tied to error 3709, the number the box below shows for ConnectionUnusable.
  const RimedioAutomatico ricollega{3709, [&] { ++rimedi; }};

  // A remedy that helps: the step goes on without any box.
  const int valore = EseguiConRiprovaValore(
      [&] {
        // Attempts 1 and 2 throw and each is followed by the remedy; attempt 3 returns 7. The
        // bound must therefore be at least 2, or a box would appear here.
        if (++tentativi < 3) throw db::Error(db::ErrorKind::ConnectionUnusable);
        return 7;
      },
      "", ricollega);
  EXPECT_EQ(valore, 7);
  EXPECT_EQ(rimedi, 2);

  // A remedy that never helps: after the bound the user is asked, and Cancel ends the loop.
  rimedi = 0;
  s->expectMessage(ui::vbCancel, "Errore 3709");
  EXPECT_THROW(EseguiConRiprova([] { throw db::Error(db::ErrorKind::ConnectionUnusable); }, "", ricollega),
               ui::ProgramEnd);
  // The remedy is used up to its bound before the one expected box appears, and not again after
  // Cancel.
  EXPECT_EQ(rimedi, kMaxRimediAutomatici);
}
