#pragma once
// The program folder of the start-up tests: an installation whose start-up has not loaded the
// main window yet.
#include "startup/avvio_sequenza.h"
#include "support/installazione_prova.h"

namespace test {

class AvvioProva : public InstallazioneProva {
 public:
  AvvioProva() { AzzeraStatoAvvio(); }
};

}  // namespace test
