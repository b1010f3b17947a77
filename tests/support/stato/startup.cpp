// The start-up's part of the program state (support/stato.h).
#include <QMainWindow>

#include "startup/avvio.h"
#include "startup/avvio_sequenza.h"
#include "support/stato.h"

namespace {

const test::ParteDelloStato kAvvio([] {
  AzzeraStatoAvvio();
  delete SfondoProvvisorio();
});

}  // namespace
