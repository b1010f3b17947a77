// The operator section's part of the program state (support/stato.h).
#include "operator/finestre/frm_elenco_aziende.h"
#include "operator/finestre/frm_scarico_aziende.h"
#include "operator/scarico_aziende.h"
#include "support/stato.h"

namespace {

const test::ParteDelloStato kOperatore([] {
  // The window is unloaded before the globals are cleared, so a value it might set while closing
  // does not survive into the next test. With no window loaded, only the globals are cleared.
  if (FrmScaricoAziende::Caricata()) FrmScaricoAziende::Scarica();
  gSceltaAggiornamento.clear();
  gParametriScarico.clear();
  for (QString* g : {&gGrupOpeAzienda, &gOperatoreAzienda, &gDenominazioneAzienda, &gTipoOperAzienda,
                     &gCodFiscAzienda, &gPartitaIVAAzienda, &gProgrSedeLegAzienda})
    g->clear();
});

}  // namespace
