// The data update's part of the program state (support/stato.h).
#include "dataupdate/caricamento_registro.h"
#include "dataupdate/caricamento_tabelle.h"
#include "dataupdate/registro_file.h"
#include "support/stato.h"

namespace {

const test::ParteDelloStato kAggiornamento([] {
  mGrupOpeScaricato.clear();
  mOperatoreScaricato = 0;
  gModoInstallazione = false;
  ImpostaAvanzamentoRegistro(nullptr);
});

}  // namespace
