#pragma once
// The two questions of an editor whose write of a row failed: the row was deleted by another
// workstation (re-insert it?), or any other error of the write (try again?). Both are titled
// "Accesso concorrente" unless the caller names its own title.
#include <QString>
#include <functional>

#include "platform/runtime_error.h"

// "Il record che si sta cercando di aggiornare è stato cancellato da un altro <chi>." and
// "Reinserire il record?" on two lines (Yes/No, exclamation icon); true for Yes.
bool ChiediReinserimento(const QString& chi = QStringLiteral("operatore"),
                         const QString& titolo = QStringLiteral("Accesso concorrente"));

// "Errore <n>", the description, an empty line, then "Si è verificato un errore inaspettato durante
// l'aggiornamento del record." and "Scegliere riprova per cercare di ripetere l'operazione,
// altrimenti annullare." (Retry/Cancel, exclamation icon); true for Retry.
bool RiprovaAggiornamento(const plat::RuntimeError& errore,
                          const QString& titolo = QStringLiteral("Accesso concorrente"));

// Runs a step that reads or writes the database; on a run-time error asks RiprovaAggiornamento,
// whose Retry runs the step again. True once the step has run, false when the user cancelled: the
// caller drops what it was doing, and the program goes on.
bool TentaAggiornamento(const std::function<void()>& passo,
                        const QString& titolo = QStringLiteral("Accesso concorrente"));
