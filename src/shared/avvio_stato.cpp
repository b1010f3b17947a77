/*
 * Holds two start-up flags and sets the database path and file name together.
 */
#include "shared/avvio_stato.h"

#include <QFileInfo>

#include "shared/globals.h"

bool gPrimaInstallazione = false;
bool gAvvioInCorso = false;

void ImpostaPercorsoBaseDati(const QString& percorso) {
  gPathDB = percorso;
  gNomeFileDB = percorso.isEmpty() ? QString() : QFileInfo(percorso).fileName();
}
