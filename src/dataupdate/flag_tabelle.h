#pragma once
// The flag files that ask for a decoding-table load: installa.tab or aggiorna.tab in the program
// folder (names matched without regard to case). The flag is removed before any table is loaded,
// so a load that ends the program midway is not taken up again at the next start.
#include <QString>

#include "dataupdate/avanzamento.h"

class FlagTabelle {
 public:
  // True when a load is to be made, its flag already removed. False, after its message where there
  // is one, when neither flag is present, both are, or the flag could not be removed (titoloFlag
  // titles that box).
  bool rileva(const QString& titoloFlag);
  bool installazione() const { return installazione_; }

 private:
  bool installazione_ = false;
};

void MostraFinestraAvvio(IAvanzamentoCaricamento& avanzamento, bool installazione);
