#pragma once
// Course numbers: four digits, "0001" to "9999", unique within an application whatever the site.
#include <QString>
#include <optional>

#include "platform/db/filter.h"

namespace db {
class Connection;
}

// The number for the next new course of the application (filtroOpe: GrupOpe, Operatore and
// NumDoma): the highest number plus one, gaps not reused; "0001" for the first course. None when
// the highest is 9999 already. The caller numbers and inserts in one immediate transaction, so that
// two workstations cannot draw the same number.
std::optional<QString> ProgrCorso(db::Connection& c, const db::Filter& filtroOpe);

// The refusal of a course when the application has used every number.
QString TestoNumeriEsauriti();
