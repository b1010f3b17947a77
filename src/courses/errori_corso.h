#pragma once
// The error boxes of the course window and of the course rules.
//
// The course-anomaly sequence, for the procedures that read or write the shown course: a Yes/No
// box "Anomalia del Corso" offers to delete the course; Yes deletes its CorsiProp rows (those of
// the site with the number shown in lblCorso, and with the Accorp shown in lblAccorp where the
// procedure says so) as CancellaRigheCorso does, and ends the program at once; No shows the Retry/Cancel box of an unexpected
// error titled with the procedure's name, whose Retry runs the failing step again and whose Cancel
// ends the program. The short box "Errore in Corsi.<procedure> - <n> - <description>" reports an
// error of a procedure that then just returns.
#include <QString>
#include <functional>

#include "platform/runtime_error.h"

class OperazioniCorsi;

// The rows the anomaly box's Yes deletes: those of the shown number and Accorp, or every row of the
// shown number (the main course and its merged courses).
enum class CancellaAnomalia { CorsoEAccorp, Corso };

// The four lines of the box.
QString TestoAnomaliaCorso();

// The sequence for one error of the course shown as `corso` and `accorp` (the captions of lblCorso
// and lblAccorp). Returns when the user chose Retry; otherwise the program ends.
void AnomaliaCorso(const plat::RuntimeError& errore, const QString& titolo, CancellaAnomalia cancella,
                   const QString& corso, const QString& accorp);
// Runs the step; on a run-time error the sequence, with the course the window shows then; Retry
// runs the step again.
void EseguiConAnomalia(const OperazioniCorsi& finestra, const QString& titolo, CancellaAnomalia cancella,
                       const std::function<void()>& passo);

// The short error box of procedure `procedura` of the course window.
void MsgErroreCorsi(const QString& procedura, const plat::RuntimeError& errore);
