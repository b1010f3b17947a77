#pragma once
// Page 06 of the application: the sheet of one course with its year-1 cost estimate,
// "_VESTRAMIL06.doc". The print runs build it for every course row they print (main and merged
// courses alike), with the counter raised for it and the named recordset QryCorsi standing on the
// course's row; the page reads that row and neither moves nor closes it. It is always printed (or
// saved under "STAMPA_SU_FILE") when it ends, never kept for the end of the run.
//
// Course sheet: "<n1>" the site, "<n2>" the responsible component (empty at a component), "<n3>"
// the course number, "<chk1>"/"<chk2>" typology "10"/"20", "<n18>" the years, "<cfu1>" the credits,
// "<d20>"/"<d21>" the hours of specialist training and of tutoring over every year (empty without
// cost rows), "<d1>" the degree course, "<n9>" the five recipient codes joined by blanks, "<d3>",
// "<n10>", "<d4>", "<n13>", "<d5>" recipients, schooling and timetable. A Null prints as the
// empty text, so no placeholder is left on the page.
//
// Errors, step by step: 91 and 462 end the page without a box; 94 skips the step without a box;
// any other shows "Errore in fase di compilazione file di stampa" and the page goes on.
#include <QString>
#include <QStringList>
#include <optional>

class PassiPagina;
class SessioneStampa;
namespace db {
class Recordset;
}

void StampaSchedaCorso(SessioneStampa& sessione, const QString& tipoStampa, const QString& nDoma);

// The cost table of the open page 06 from the course's year-1 row of CorsiPropSpese (application
// and course number: merged courses print their main course's table), one step per placeholder.
void CompilaCostiCorso(PassiPagina& passi, SessioneStampa& sessione, const QString& corso);

// The thirteen texts of the cost table in the order of its placeholders ("<1d1>", "<1d3>" to
// "<1d8>", "<1tot1>", "<1p1>" to "<1p5>"), from the row the recordset stands on; "/" each when it
// stands on none. Amounts "#,##0.00" in Italian form; hours "#,##0"; each product rate x hours
// rounded to cents half to even (a Null factor counts as 0); the five items' total unrounded. A
// Null amount, hour count or item gives an empty text.
QStringList TestiCostiCorso(const db::Recordset& spese);

// Hours of specialist training (NumOre221) and of individual tutoring (NumOre75) of a course
// number of the current application over all its cost rows; none without cost rows. 32-bit: error
// 6 beyond.
std::optional<int> TotaleOre221(const QString& corso);
std::optional<int> TotaleOre75(const QString& corso);
