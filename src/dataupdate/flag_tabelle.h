#pragma once
// The flag files that ask for a decoding-table load: installa.tab or aggiorna.tab in the program
// folder (names matched without regard to case). The flag is removed only once the load has
// succeeded, so a load that stops midway is taken up again at the next start.
#include <QString>

#include "dataupdate/avanzamento.h"

class FlagTabelle {
 public:
  // False, after its message where there is one, when no load is to be made: neither flag, both
  // flags, or a flag that could not be removed afterwards (titoloFlag titles that box).
  bool rileva(const QString& titoloFlag);
  bool installazione() const { return installazione_; }
  // Removes the flag after a successful load; its box when it stays.
  void rimuovi(const QString& titoloFlag);

 private:
  QString percorso_;
  bool installazione_ = false;
};

// The start-up window shown with the kind of load and "Attendere ....".
void MostraFinestraAvvio(IAvanzamentoCaricamento& avanzamento, bool installazione);
