#pragma once
// "Aggiorna base dati" of the main window: the update chooser, then either the database update or
// the download of the listed companies followed by the update of the company register.
#include "dataupdate/finestra_attesa.h"
#include "shared/db_backup.h"

class CanaleServer;

// The main window as the command uses it: its caption and waiting panel, and its transfer control,
// which the panel's cancel button stops.
class MainAggiornamento : public FinestraAttesa {
 public:
  virtual CanaleServer& Inet() = 0;
};

// The click handler of cmdAggInst (and of its label while the button is enabled). riapertura opens
// the database again after the update's safety copy and its restore (the main window gives the
// start-up's).
void cmdAggInst_Click(MainAggiornamento& main, const RiaperturaDB& riapertura = {});
