#pragma once
// Pages 01 and 02 of the application: the cover ("_VESTRAMIL01.doc") and the summary
// ("_VESTRAMIL02.doc"). The full print builds them first, with the counter at 1 and at 2; each
// reads the counter (footer, progress label) and leaves it as it is, and each prints its page the
// moment it is filled. Both read the current application (gNumDoma, gFiltroOpe) and write nothing.
//
// A count never entered (Null) on page 02 prints as the empty text.
//
// Errors, step by step: 91 and 462 end the page without a box; 94 skips the step without a box;
// the cover also skips 53 without a box; any other shows "Errore in fase di compilazione file di
// stampa" and the page goes on.
#include <QString>

class SessioneStampa;

// The cover: heading, then "<chk1>" to "<chk5>" ticked for the typologies and durations that
// occur among the application's courses (main and merged alike, at any site):
//   <chk1> "10" 1 year   <chk2> "10" 2 years   <chk3> "10" 3 years   <chk4> "20" 1 year   <chk5> "20" 2 years
void StampaFrontespizio(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);

// The summary: heading, then "<n1>" to "<n3>" the counts entered in the application summary
// (nImpegno, nAdesioni, nAdesioniEnti), "<n4>" the sites and "<n5>" the cost rows of the
// application. Leaves the named recordset Installazione open on the application's row (the
// operator page closes it).
void StampaRiepilogo(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);

// The course rows of the current application with that typology code and total duration.
int ContaCorsiTipologia(const QString& codTipologia, int durataTotIter);
