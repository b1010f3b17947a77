#pragma once
// Change detection: whether the shown course still equals what was loaded from the database, so
// that leaving it neither checks nor writes it when the user changed nothing.
//
// Compared, in order and stopping at the first difference: the responsible component, the name,
// the axis, activity and action codes, the typology, the recipients, schooling and timetable codes
// (a blank list is not compared), students, credits, total hours, duration; for a stored course the
// year-1 cost row (without it, the course is unchanged only while the eleven cost boxes of year 1
// are all empty); the questionnaire answers that have a row; the five check boxes; the partner and
// delegation answers; the two delegation texts. A column holding Null is never a difference (but
// the responsible component, recipients, schooling and timetable, where Null reads as "" or 0), and
// a box that does not read as a number differs from any stored number. The catalogue lists of
// training needs are neither loaded nor shown, so they are not compared.
namespace db {
class Connection;
class Recordset;
}  // namespace db
struct CourseValues;
struct StatoCorsi;
class OperazioniCorsi;

// `corso`: the stored course, the current row of a recordset over QryCorsi (or CorsiProp).
// A new course (NuovoCorso) is never unchanged. Reads the cost row by gFiltroCorso.
bool CorsoInvariato(db::Connection& c, const CourseValues& valori, const StatoCorsi& stato, const db::Recordset& corso);
// The shown course against the current row of rsQryCorsi. Its errors reach the caller.
bool CorsoInvariato(OperazioniCorsi& finestra);
