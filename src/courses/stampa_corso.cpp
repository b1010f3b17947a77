/*
 * Stands in for the print window: restores the pointer, then shows an information box and returns.
 */
#include "courses/stampa_corso.h"

#include "platform/ui/interaction.h"

void FinestraStampaNonDisponibile::MostraViewStam() {
  ui::service().resetCursor();
  ui::MsgBox(QStringLiteral("Funzione non ancora disponibile in questa versione del programma."), ui::vbInformation,
             QStringLiteral("Corsi proposti"));
}
