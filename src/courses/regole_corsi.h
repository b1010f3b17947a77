#pragma once
// What the course window asks of the course rules: loading the shown course, saving it, binding
// the side grids, and the record commands that check, store, move, delete, duplicate or print a
// course. Each is given the window's operations to act on.
#include "shared/direzione.h"

class OperazioniCorsi;

class RegoleCorsi {
 public:
  virtual ~RegoleCorsi() = default;

  // Loads the current row of rsQryCorsi (the shown course) into the window.
  virtual void AggControl(OperazioniCorsi& finestra) = 0;
  // Inserts the new course, or checks and stores the shown one; false when the checks refused it.
  virtual bool SalvaCorso(OperazioniCorsi& finestra) = 0;
  // Inserts the new course (its first checks only) before a side tab writes rows for it; false
  // when the checks refused it (they said why) and the course stays new.
  virtual bool InserisciCorso(OperazioniCorsi& finestra) = 0;
  // Binds the partner and sub-item grids to their recordsets (once, at load).
  virtual void CollegaGriglie(OperazioniCorsi& finestra) = 0;
  // Inserisci on a site with courses: checks and stores the shown course before the new one
  // starts; false when the checks refused it (the window stays on it).
  virtual bool MemorizzaCorsoMostrato(OperazioniCorsi& finestra) = 0;
  // Esci while a course is shown or entered: its questions; true when the window may close.
  virtual bool Esci(OperazioniCorsi& finestra) = 0;
  // The navigation buttons.
  virtual void NavigaCorsi(OperazioniCorsi& finestra, Direzione direzione) = 0;
  // Vai, Elimina, Stampa and Duplica of the button bar.
  virtual void Vai(OperazioniCorsi& finestra) = 0;
  virtual void Elimina(OperazioniCorsi& finestra) = 0;
  virtual void Stampa(OperazioniCorsi& finestra) = 0;
  virtual void Duplica(OperazioniCorsi& finestra) = 0;
};
