/*
 * Turns an error's number into its fixed Italian text, shows it in the general error box, and
 * raises the error for a missing page.
 */
#include "printing/errori_stampa.h"

#include "platform/ui/interaction.h"

QString TestoStandardErrore(const plat::RuntimeError& errore) {
  switch (errore.number()) {
    case kErrOverflow: return QStringLiteral("Overflow");
    case kErrFileNonTrovato: return QStringLiteral("Impossibile trovare il file");
    case kErrOggettoNonImpostato: return QStringLiteral("Variabile oggetto o variabile del blocco With non impostata");
    case kErrUsoNull: return QStringLiteral("Utilizzo non valido di Null");
    case kErrServerNonDisponibile:
      return QStringLiteral("Il computer server remoto non esiste o non è disponibile");
    case kErrStampante: return QStringLiteral("Errore della stampante");
    default: return errore.description();
  }
}

void MostraErroreGenerico(const plat::RuntimeError& errore) {
  // Number 91 shows "Errore 91 --> Variabile oggetto o variabile del blocco With non impostata",
  // whatever description the error carries.
  ui::MsgBox(QStringLiteral("Errore ") + QString::number(errore.number()) + QStringLiteral(" --> ") +
                 TestoStandardErrore(errore),
             ui::vbExclamation, QStringLiteral("Errore generico"));
}

void NessunaPaginaAperta() {
  // The description repeats the case text above, so a handler showing description() and one using
  // TestoStandardErrore read alike.
  throw plat::RuntimeError(kErrOggettoNonImpostato,
                           QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
}
