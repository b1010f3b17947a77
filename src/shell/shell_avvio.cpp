#include "shell/shell_avvio.h"

#include <QCoreApplication>

#include "shell/main_window.h"
#include "shell/mdi_main.h"
#include "startup/avvio.h"
#include "startup/avvio_sequenza.h"

void InstallaShell() {
  ImpostaCaricamentoMain([] { FinestraMain(); });
  ImpostaAperturaSfondo([] { ApriMDI_Main(); });
  // The windows go before the application object does.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
    DistruggiMain();
    DistruggiMDI_Main();
  });
}
