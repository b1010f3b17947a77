#pragma once
// Page 03 of the application, section A: the operator ("_VESTRAMIL03.doc"). The full print builds
// it after the summary, with the counter at 3, and it is printed the moment it is filled.
//
// Data: the current application's row of Installazione (gFiltroOpe) and the operator's legal seat
// in QrySedLeg (gGrOpe, gOper, and the application's NumDoma, since the view repeats the seat once
// per application of the operator), both through their named recordsets, which the page leaves
// closed and without filter. Every value is bold; of the heading only the print type is. A Null
// prints as the empty text, so no placeholder is left on the page.
//
// Errors, step by step: 91 and 462 end the page without a box; 94 skips the step without a box;
// any other shows "Errore in fase
// di compilazione file di stampa" and the page goes on. Under "DEBUG" the description is shown and
// the step runs again.
#include <QString>

class SessioneStampa;

void StampaSezioneA(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);
