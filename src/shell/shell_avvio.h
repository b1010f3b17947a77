#pragma once
// The shell as the start-up opens it: the initialisation loads the main window (whose load makes
// the SERVER/CLIENT check) and the start ends by showing the backdrop MDI_Main.
#include "startup/avvio.h"

class ShellAvvio : public AperturaShell {
 public:
  // Also ties the end of the windows to the application's: they go before it does.
  ShellAvvio();
  void CaricaMain() override;
  void ApriSfondo() override;
};
