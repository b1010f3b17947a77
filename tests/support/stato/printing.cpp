// The printing's part of the program state (support/stato.h).
#include "printing/globali_stampa.h"
#include "support/stato.h"

namespace {

const test::ParteDelloStato kStampa([] {
  gModoStampa.clear();
  gTipoStampa.clear();
  gIntervalloStampa = 0;
  gTipoSedeStampa.clear();
  gFiltroSedeStampa = db::Filter::none();
  gFiltroSedeOccStampa = db::Filter::none();
  gOriginaleStampato = false;
});

}  // namespace
