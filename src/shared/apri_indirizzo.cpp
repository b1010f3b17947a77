/*
 * Hands an address to the interface service under a wait cursor, which is reset before a failure
 * box waits for the user.
 */
#include "shared/apri_indirizzo.h"

#include "platform/ui/interaction.h"

bool ApriIndirizzo(const QString& indirizzo) {
  ui::service().setWaitCursor(true);
  const bool aperto = ui::service().openUrl(indirizzo);
  ui::service().resetCursor();
  if (!aperto)
    ui::MsgBox(QStringLiteral("Errore 5\nImpossibile aprire l'indirizzo ") + indirizzo, ui::vbCritical,
               QStringLiteral("Errore di collegamento"));
  return aperto;
}
