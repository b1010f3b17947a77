// The printing's part of the program state (support/stato.h).
#include "printing/globali_stampa.h"
#include "support/stato.h"

namespace {

const test::ParteDelloStato kStampa([] {
  gTipoStampa.clear();
  gIntervalloStampa = 0;
});

}  // namespace
