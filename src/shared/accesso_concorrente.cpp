/*
 * Asks the user what to do after a failed write and turns the answer into a bool.
 * TentaAggiornamento builds a retry loop on the second question: it runs the step, and each
 * run-time error leads to the box, whose answer either repeats the step or ends the loop with
 * false.
 */
#include "shared/accesso_concorrente.h"

#include "platform/ui/interaction.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

bool ChiediReinserimento(const QString& chi, const QString& titolo) {
  return ui::MsgBox(QStringLiteral("Il record che si sta cercando di aggiornare è stato cancellato da un altro ") + chi +
                        QStringLiteral(".") + kCrLf + QStringLiteral("Reinserire il record?"),
                    ui::vbYesNo | ui::vbExclamation, titolo) == ui::vbYes;
}

bool RiprovaAggiornamento(const plat::RuntimeError& errore, const QString& titolo) {
  return ui::MsgBox(QStringLiteral("Errore ") + QString::number(errore.number()) + kCrLf + errore.description() +
                        kCrLf + kCrLf +
                        QStringLiteral("Si è verificato un errore inaspettato durante l'aggiornamento del record.") +
                        kCrLf +
                        QStringLiteral("Scegliere riprova per cercare di ripetere l'operazione, altrimenti annullare."),
                    ui::vbRetryCancel | ui::vbExclamation, titolo) == ui::vbRetry;
}

bool TentaAggiornamento(const std::function<void()>& passo, const QString& titolo) {
  for (;;) {
    try {
      // Each retry runs the step from its beginning: if its third write failed, the first two are
      // done again, so the step must bear repetition. Exceptions of other types pass through to
      // the caller.
      passo();
      return true;
    } catch (const plat::RuntimeError& e) {
      if (!RiprovaAggiornamento(e, titolo)) return false;
    }
  }
}
