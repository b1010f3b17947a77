#pragma once
// The course rules the program gives the course window. Loading a course and binding the side
// grids are built; the commands that check, store, move, delete, duplicate or print a course say
// that the function is not available yet.
#include "courses/regole_corsi.h"

class RegoleCorsiProgramma : public RegoleCorsi {
 public:
  void AggControl(OperazioniCorsi& finestra) override;
  bool SalvaCorso(OperazioniCorsi& finestra) override;
  void CollegaGriglie(OperazioniCorsi& finestra) override;
  bool MemorizzaCorsoMostrato(OperazioniCorsi& finestra) override;
  bool Esci(OperazioniCorsi& finestra) override;
  void NavigaCorsi(OperazioniCorsi& finestra, const QString& direzione) override;
  void Vai(OperazioniCorsi& finestra) override;
  void Elimina(OperazioniCorsi& finestra) override;
  void Stampa(OperazioniCorsi& finestra) override;
  void Duplica(OperazioniCorsi& finestra) override;
};
