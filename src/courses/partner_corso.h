#pragma once
// The partner rows of a course (CorsiPartner): the course key with the fiscal code is unique, so a
// course names each partner once. The partner sheet writes them; the partner tab deletes them.
#include <QString>
#include <optional>

#include "courses/chiave_corso.h"

namespace db {
class Connection;
}

struct RigaPartner {
  QString codFiscale;
  QString denominazione;
  QString attivitaSvolta;  // line breaks as CR LF
  bool operator==(const RigaPartner&) const = default;
};

// The partner of that fiscal code among the rows of the course number (main and merged courses);
// nullopt when there is none.
std::optional<RigaPartner> LeggiPartner(db::Connection& c, const ChiaveCorso& corso, const QString& codFiscale);

// Writes a partner of the course: a new row when `esistente` is "", else the row of that fiscal
// code (found as LeggiPartner finds it) takes the key of `corso` and the values of `riga`. Each
// value is converted to its column, so a text longer than the column is refused. Throws db::Error:
// DuplicateKey when the course has that fiscal code already, RowChanged when the row to change is
// gone; nothing is written then.
void ScriviPartner(db::Connection& c, const ChiaveCorso& corso, const RigaPartner& riga, const QString& esistente);

// Deletes every partner row that passes the filter; the number deleted.
int CancellaPartner(db::Connection& c, const db::Filter& filtro);
