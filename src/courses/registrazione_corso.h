#pragma once
// The course record: how what the course window shows becomes a CorsiProp row and its first-year
// CorsiPropSpese row, and AggQuery, the one operation that writes them.
//
// Everything is read and converted before anything is written, and a save is one transaction: a
// course is either stored whole (row, cost rows, check-box answers, its merged courses' parameters)
// or not at all.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "courses/chiave_corso.h"

namespace db {
class Connection;
}
struct CourseValues;
class OperazioniCorsi;

struct Colonna {
  QString nome;
  QVariant valore;
  bool operator==(const Colonna&) const = default;
};
using Colonne = QList<Colonna>;

struct RigheCorso {
  Colonne corso;  // CompoResp .. DelegaMotivazioni: what a save writes besides the key
  Colonne spese;  // Param202 .. Param74P of year 1 (empty unless asked for)
};

// Reads the columns from the window's values: list entries to their codes, an empty responsible
// component or recipients list to Null, options to "S", "N" or "", amounts as Italian numbers,
// whole numbers with a half to the even neighbour, hours and percentages as whole digits (an empty
// box 0). A value that does not convert to its column (no number, hours or a percentage with a
// fraction or a point, out of range, too long) throws CorsoRifiutato for its control.
RigheCorso LeggiRigheCorso(db::Connection& c, const CourseValues& valori, bool conSpese);

// A new course, numbered and inserted in one immediate transaction with Accorp "0" and no cost
// row; the key's corso and accorp are ignored. Returns the number; none when the application has
// used every number (nothing written). Database errors roll back and reach the caller.
std::optional<QString> RegistraNuovoCorso(db::Connection& c, const ChiaveCorso& chiave, const Colonne& corso);
// A stored course in one transaction: its row (RowChanged when another workstation deleted it)
// and, with spese, the cost rows of its number at the site deleted and its year-1 row inserted
// with a new Guid. Database errors roll back and reach the caller.
void RegistraCorso(db::Connection& c, const ChiaveCorso& chiave, const Colonne& corso, const Colonne* spese);

// Writes the shown course whole, in one transaction, with the progress bar ProgrBarSalva and the
// hourglass meanwhile:
//   NuovoCorso: the course takes the next number of the application, its row is inserted and its
//     check-box answers stored; lblCorso then shows the number and lblAccorp "0". The caller needs
//     no open recordset.
//   otherwise: the row of the site with lblCorso and lblAccorp is updated; when CorsoSalvato, the
//     estimate is rounded (ArrotondaSpese) and the cost rows are rewritten; its check-box answers
//     are stored and, for a main course with merged courses, they take its parameters.
// The caller has validated the course (VerifCorso) and requeries QryCorsi afterwards.
// Returns true when the course was written. False when a value cannot be stored (its "Verifica
// dati" box shown, focus and tab moved) or every number is used (a box says so): nothing written.
// A database error rolls everything back, so the stored course stays intact: the Retry/Cancel box
// titled by the step that failed ("AggQuery", "SalvaChk" or "AggQueryAcc") names it, Retry writes
// the whole course again, and Cancel returns false with the window as the user left it (a new
// course keeps no number). Only a course row deleted meanwhile by another workstation goes to the
// course-anomaly box instead (Yes deletes the course rows of the shown number and ends the program).
bool AggQuery(OperazioniCorsi& finestra);
