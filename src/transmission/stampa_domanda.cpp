/*
 * Runs the site choice as a modal dialog for the requested print mode, and turns its outcome into
 * the yes or no that the caller needs.
 */
#include "transmission/stampa_domanda.h"

#include "platform/ui/interaction.h"
#include <memory>

#include "printing/corse_stampa.h"
#include "printing/errori_stampa.h"
#include "printing/globali_stampa.h"
#include "printing/sel_bozza.h"

bool StampaDomandaProgramma::SelBozza(const QString& modoStampa, QWidget* parent) {
  gModoStampa = modoStampa;
  std::unique_ptr<::SelBozza> dialoghi;
  try {
    dialoghi = std::make_unique<::SelBozza>(CorseDomanda(), UsciteStampa(), parent);
  } catch (const plat::RuntimeError& e) {
    // The sites could not be read: nothing to choose from, nothing printed.
    MostraErroreGenerico(e);
    return false;
  }
  ui::service().showModal(*dialoghi);
  // A draft gives false even if it was printed: originaleStampato counts only in kDefinitivo mode.
  return modoStampa == StampaDomanda::kDefinitivo && dialoghi->originaleStampato();
}
