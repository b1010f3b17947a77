#pragma once
// The flag files that ask for a decoding-table load: installa.tab or aggiorna.tab in the program
// folder (names matched without regard to case). The flag stays until the whole set has been
// committed, so a load cut short by a kill is taken up again at the next start; a load that fails
// removes it too, so a bad file never stops every start.
#include <QString>

#include "dataupdate/avanzamento.h"

class FlagTabelle {
 public:
  // True when a load is to be made: exactly one flag is there and its folder lets it be removed.
  // False, after its message where there is one, when neither flag is present, both are, or the
  // flag could not be removed (titoloFlag titles that box).
  bool rileva(const QString& titoloFlag);
  bool installazione() const { return installazione_; }
  // The flag found, "" before rileva or without one.
  const QString& percorso() const { return percorso_; }
  // Removes the flag found by rileva; false, after the box, when it is still there.
  bool rimuovi();

 private:
  void nonCancellabile() const;

  bool installazione_ = false;
  QString percorso_;
  QString titolo_;
};

void MostraFinestraAvvio(IAvanzamentoCaricamento& avanzamento, bool installazione);
