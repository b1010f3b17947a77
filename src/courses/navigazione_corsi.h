#pragma once
// Moving the course window from the shown course to another course of the site.
#include "shared/direzione.h"

class OperazioniCorsi;
struct ChiaveCorso;

// One move of the navigation buttons over rsQryCorsi (Corso, Accorp). A shown
// course that changed is checked first (LasciaCorso): refused, the window stays on it and nothing is
// written; accepted, it is stored (MemorizzaCorso) before the move. A printed application just
// moves. The course reached is loaded and the navigation buttons set for its place.
void NavigaCorsi(OperazioniCorsi& finestra, Direzione direzione);
// "Vai": the same move to the course chosen in the course list. A course that another workstation
// removed meanwhile gives the first course with its number, else the first course of the site, else
// the no-course state.
void NavigaCorsi(OperazioniCorsi& finestra, const ChiaveCorso& scelto);
