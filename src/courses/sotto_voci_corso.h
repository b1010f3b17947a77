#pragma once
// The expense sub-items a course delegates (CorsiSottoVociSpesa): a copy of the whole catalogue
// (SottoVociSpesa) for the course, each row ticked (Selezionato) when its activity is delegated.
// Only sub-items the catalogue marks delegable (Delega "S") can be ticked.
#include <QString>

#include "courses/chiave_corso.h"

namespace db {
class Connection;
}

// One unticked row per catalogue row, delegable or not, with the course's key; in one transaction,
// so a failure leaves no partial copy. The number of rows added.
int CopiaVociSpesa(db::Connection& c, const ChiaveCorso& corso);

// Ticks or unticks the sub-item in every row of the course that passes the filter, when the
// catalogue marks it delegable; false (nothing written) when it does not.
bool ImpostaSelezionato(db::Connection& c, const db::Filter& filtroCorso, const QString& voceSpesa,
                        const QString& sottoVoceSpesa, bool selezionato);

// Deletes every sub-item row that passes the filter; the number deleted.
int CancellaVociSpesa(db::Connection& c, const db::Filter& filtro);
