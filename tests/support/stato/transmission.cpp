// The transmission's part of the program state (support/stato.h).
#include "support/stato.h"
#include "transmission/connessione.h"
#include "transmission/crea_file.h"
#include "transmission/numero_domanda.h"

namespace {

const test::ParteDelloStato kTrasmissione([] {
  ImpostaConnessione(nullptr);
  gUrl.clear();
  gServizio.clear();
  gFileTrasmissione.clear();
  gEMail.clear();
  gNumRegOttenuto = false;
});

}  // namespace
