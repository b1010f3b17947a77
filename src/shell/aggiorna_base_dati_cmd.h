#pragma once
// "Aggiorna base dati" of the main window: the update chooser, then either the database update or
// the download of the listed companies followed by the update of the company register.
#include "dataupdate/finestra_attesa.h"

class CanaleServer;

// The main window as the command uses it: its caption and waiting panel, and its transfer control,
// which the panel's cancel button stops.
class MainAggiornamento : public FinestraAttesa {
 public:
  virtual CanaleServer& Inet() = 0;
};

// The click handler of cmdAggInst (and of its label while the button is enabled).
void cmdAggInst_Click(MainAggiornamento& main);
