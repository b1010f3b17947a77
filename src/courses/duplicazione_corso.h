#pragma once
// Duplicating the shown course: a new main course of the same site with the next number, every
// value the window shows, its check-box answers, and the partners and delegated sub-items listed
// for the copied number (whatever their Accorp).
//
// The copy is checked before anything is written, then inserted, given its partners and sub-items
// and stored with its cost rows in one transaction, with no box shown while it is open: it is made
// whole or not at all, and no work table is shared with other workstations.
#include <QList>
#include <QString>
#include <optional>

#include "courses/chiave_corso.h"
#include "courses/registrazione_corso.h"
#include "courses/valori_corso.h"

namespace db {
class Connection;
}
class OperazioniCorsi;

// Writes the copy of the course `origine` (its site's rows of that number) from the stored values
// `righe` (course row and year-1 cost row) and the answers; returns the copy's number. None when
// the application has used every number (nothing written). A database error rolls everything back
// and reaches the caller.
std::optional<QString> CopiaCorso(db::Connection& c, const ChiaveCorso& origine, const RigheCorso& righe,
                                  const QString& prov, const QList<RispostaChk>& risposte);

// Duplica of the course window, under the hourglass: the shown course checked (as when it is left)
// and stored; the copy checked as a new course and as a stored one; then the copy written
// (CopiaCorso) and shown, and "Corso duplicato". A refused check shows its box and "Corso non
// duplicato!" and leaves the window on the shown course; a database error shows its box, nothing of
// the copy is written, and the window closes.
void DuplicaCorso(OperazioniCorsi& finestra);
