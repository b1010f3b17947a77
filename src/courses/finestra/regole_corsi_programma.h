#pragma once
// The course rules the program gives the course window: loading, saving, inserting, moving,
// duplicating, deleting and printing a course, and leaving the window.
//
// A printed application is read-only: its courses are never saved, deleted or offered for saving;
// Esci just closes and the navigation just moves.
#include "courses/regole_corsi.h"

class FinestraStampa;

class RegoleCorsiProgramma : public RegoleCorsi {
 public:
  // `stampa` is the print window Stampa opens.
  explicit RegoleCorsiProgramma(FinestraStampa& stampa) : stampa_(stampa) {}

  void AggControl(OperazioniCorsi& finestra) override;
  bool SalvaCorso(OperazioniCorsi& finestra) override;
  bool InserisciCorso(OperazioniCorsi& finestra) override;
  void CollegaGriglie(OperazioniCorsi& finestra) override;
  bool MemorizzaCorsoMostrato(OperazioniCorsi& finestra) override;
  bool Esci(OperazioniCorsi& finestra) override;
  void NavigaCorsi(OperazioniCorsi& finestra, Direzione direzione) override;
  void Vai(OperazioniCorsi& finestra) override;
  void Elimina(OperazioniCorsi& finestra) override;
  void Stampa(OperazioniCorsi& finestra) override;
  void Duplica(OperazioniCorsi& finestra) override;

 private:
  FinestraStampa& stampa_;
};
