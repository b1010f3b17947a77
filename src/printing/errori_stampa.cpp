#include "printing/errori_stampa.h"

#include "platform/ui/interaction.h"

QString TestoStandardErrore(const plat::RuntimeError& errore) {
  const plat::RuntimeErrorInfo* voce = plat::runtimeErrorOfNumber(errore.number());
  return voce ? QString::fromUtf8(voce->text) : errore.description();
}

void MostraErroreGenerico(const plat::RuntimeError& errore) {
  ui::MsgBox(QStringLiteral("Errore ") + QString::number(errore.number()) + QStringLiteral(" --> ") +
                 TestoStandardErrore(errore),
             ui::vbExclamation, QStringLiteral("Errore generico"));
}

void NessunaPaginaAperta() {
  throw plat::RuntimeError(plat::ErrorKind::ObjectNotSet);
}
