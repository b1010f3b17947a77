#pragma once
// The checks of the shown course before it is stored, inserted, duplicated, printed or left. They
// run in a fixed order and stop at the first failure:
//   0. a printed application is never checked;
//   1. the required choices (responsible component of an occasional site, qualification, axis,
//      activity, action, typology, recipients, schooling, timetable, credits, students, duration);
//   2. with LasciaCorso (the user leaves the course): the partner and delegation answers and rows;
//   3. for a stored course (CorsoSalvato): the first year's estimate against the ceilings
//      (verifica_massimali.h).
// A number that does not read (students "1,2,3" or out of range, credits, duration, an amount) is
// refused with its own message instead of failing.
#include <QString>
#include <optional>

#include "courses/rifiuto_corso.h"
#include "platform/db/filter.h"

namespace db {
class Connection;
}
struct CourseValues;
struct StatoCorsi;
class OperazioniCorsi;

// Where the course is checked: whether the application is printed, the site's filter and the
// course's number (whose partners and sub-items count, main and merged courses alike).
struct AmbitoVerifica {
  bool domandaStampata = false;
  db::Filter filtroSede;
  QString corso;

  // The current application and site and the shown course (gDomandaStampata, gFiltroSede, gCorso).
  static AmbitoVerifica Corrente();
};

// The first failed check of the course, none when it passes. Reads, for stage 2, CorsiPartner and
// CorsiSottoVociSpesa; writes nothing and shows nothing (but EsistonoRecord's own error box).
std::optional<Rifiuto> VerificaCorso(db::Connection& c, const CourseValues& valori, const StatoCorsi& stato,
                                     const AmbitoVerifica& ambito);

// The check as the window runs it, on the current application, site and course: true when the
// course passes; false after the first failure was shown (normal pointer, its box, the focus, the
// tab). An unexpected error goes to the course-anomaly box titled "VerifCorso" (Yes deletes the
// course rows of the shown number, Retry checks again).
bool VerifCorso(OperazioniCorsi& finestra);
