#pragma once
// Questions the course window asks the database about the site's courses, each on a query of its
// own (courses another workstation added or removed count). The site's courses come in the order
// of their number, Corso then Accorp, as the window shows them.
#include <QString>

#include "platform/db/filter.h"

namespace db {
class Connection;
}

// True when the site (filtroSede) has two or more course rows.
bool CountCorsi(db::Connection& c, const db::Filter& filtroSede);
// The key (Corso followed by Accorp) of the site's first and last course; "" when it has none.
QString CercaFirstCors(db::Connection& c, const db::Filter& filtroSede);
QString CercaLastCors(db::Connection& c, const db::Filter& filtroSede);
// True when CorsiPropSpese has no row of the course number `corso` at the site, for the year
// `anno` (any year when 0). Main and merged courses share their cost rows.
bool NessunaSpesaAnno(db::Connection& c, const db::Filter& filtroSede, const QString& corso, int anno);
