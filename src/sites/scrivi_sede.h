#pragma once
// Storing the site editor's site: the change test against the row, the write of the current row of
// a site list, and the re-creation of a site another workstation deleted.
#include <QString>

#include "sites/dati_sede.h"

namespace db {
class Connection;
class Recordset;
}

// True when the shown values equal the current row of the list (a value the row lacks counting as
// ""): a component's name, type, municipality code, CAP, address, telephone, fax, foreign state
// and city, reference person and e-mail; an occasional site's name, municipality code, CAP,
// address, telephone, fax, reference person and e-mail.
bool DatiInvariati(const db::Recordset& rs, const DatiSede& sede);

// Writes the shown values into the current row and stores it. The key columns are written again
// with the values they hold, so a row another workstation deleted fails with db::Error RowChanged;
// every shown column takes its value as shown, so an empty box stores the empty text, and an
// occasional site's type becomes "UO". The columns the window does not show stay as stored. On
// failure the edit stays pending: the caller cancels it.
void ScriviSede(db::Recordset& rs, const DatiSede& sede);

// Makes again, in one transaction, the rows of a site that another workstation deleted, from the
// shown values: a component's row; an occasional site's use by the operator and the site with the
// type "UO" (all of it when it is gone too, else its type, CAP, telephone and fax).
void ReinserisciSede(db::Connection& db, const DatiSede& sede, const QString& gruppo, qint64 operatore);
