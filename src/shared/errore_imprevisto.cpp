/*
 * Builds the texts of error messages and runs a step again until it succeeds. EseguiConRiprova
 * first applies the automatic remedy, if one fits, and otherwise asks through MsgErroreImprevisto.
 */
#include "shared/errore_imprevisto.h"

#include "platform/ui/interaction.h"
#include "platform/ui/program_end.h"

QString TestoErroreImprevisto(int numero, const QString& descrizione) {
  return QStringLiteral("Errore ") + QString::number(numero) + QLatin1Char('\n') + descrizione +
         QStringLiteral("\n\n") + QStringLiteral("Si è verificato un errore imprevisto,") +
         QStringLiteral("scegliere riprova per ritentare l'operazione.");
}

QString TestoErrore(const plat::RuntimeError& errore) { return TestoErrore(errore.number(), errore.description()); }

QString TestoErrore(int numero, const QString& descrizione) {
  // 5 gives "Errore  5 --> " with two blanks, -5 gives "Errore -5 --> " with one.
  return QStringLiteral("Errore ") + (numero >= 0 ? QStringLiteral(" ") : QString()) + QString::number(numero) +
         QStringLiteral(" --> ") + descrizione;
}

void MsgErroreImprevisto(int numero, const QString& descrizione, const QString& titolo) {
  if (!ChiediRiprova(numero, descrizione, titolo)) ui::EndProgram();
}

bool ChiediRiprova(int numero, const QString& descrizione, const QString& titolo) {
  return ui::MsgBox(TestoErroreImprevisto(numero, descrizione), ui::vbRetryCancel + ui::vbExclamation, titolo) ==
         ui::vbRetry;
}

// The whole step runs again after a failure, so it must bear being repeated from its start.
void EseguiConRiprova(const std::function<void()>& passo, const QString& titolo,
                      const std::optional<RimedioAutomatico>& rimedio) {
  int rimediDiFila = 0;
  for (;;) {
    try {
      passo();
      return;
    } catch (const plat::RuntimeError& e) {
      // The first three matching errors in a row are handled silently; the fourth goes to the box.
      if (rimedio && e.number() == rimedio->numero && rimediDiFila < kMaxRimediAutomatici) {
        ++rimediDiFila;
        if (rimedio->rimedio) rimedio->rimedio();
        continue;
      }
      // After the user chooses Retry the remedy has its three attempts again.
      rimediDiFila = 0;
      MsgErroreImprevisto(e.number(), e.description(), titolo);
    }
  }
}
