/*
 * Passes the start-up's calls on to the shell's windows and, on quitting, destroys Main before
 * MDI_Main.
 */
#include "shell/shell_avvio.h"

#include <QCoreApplication>

#include "shell/main_window.h"
#include "shell/mdi_main.h"

ShellAvvio::ShellAvvio() {
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
    DistruggiMain();
    DistruggiMDI_Main();
  });
}

void ShellAvvio::CaricaMain() { FinestraMain(); }

void ShellAvvio::ApriSfondo() { ApriMDI_Main(); }
