#pragma once
// The answers of the questionnaire check boxes (controls with a Tag, the characteristic's ID) in
// ValoriChk, one row per course, province and characteristic. The course window has no such box
// today, so both operations pass over an empty list; they work on any list all the same.
#include <QList>
#include <QString>
#include <optional>

#include "courses/chiave_corso.h"
#include "courses/valori_corso.h"

namespace db {
class Connection;
}
class OperazioniCorsi;

// The stored answer of the course (GrupOpe, Operatore, SedeInteressata, Corso, Accorp of the key),
// the province and the characteristic `tag`; none when it has no row.
std::optional<bool> RispostaMemorizzata(db::Connection& c, const ChiaveCorso& corso, const QString& prov,
                                        const QString& tag);
// Stores every answer of the list (ticked is yes, clear or grey no), updating the row of the course
// or adding it, in one transaction.
void SalvaRisposte(db::Connection& c, const ChiaveCorso& corso, const QString& prov, const QList<RispostaChk>& risposte);

// The window's loading of the answers, on the shown course and gProv, after lblCorso and lblAccorp
// name it: a box without a row shows clear. Its errors go to the course-anomaly box titled
// "CaricaChk", deleting the shown number and Accorp. The answers are stored with the course
// (AggQuery, registrazione_corso.h).
void CaricaChk(OperazioniCorsi& finestra);
