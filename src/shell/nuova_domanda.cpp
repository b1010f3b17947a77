/*
 * Runs the number window modally and reads its result afterwards; the store and prompt are
 * declared first, so they outlive the window.
 */
#include "shell/nuova_domanda.h"

#include "platform/ui/interaction.h"
#include "shell/domande_regole.h"
#include "transmission/frm_mail_agg_inst.h"
#include "transmission/frm_nreg.h"
#include "transmission/numero_domanda.h"

std::optional<int> NuovoNumeroDomanda(QWidget* parent) {
  gNumRegOttenuto = false;
  ArchivioConBloccoOperatore archivio;
  PromptMailAggInst prompt;
  FrmnReg finestra(archivio, prompt, parent);
  ui::service().showModal(finestra);
  return finestra.numeroOttenuto();
}
