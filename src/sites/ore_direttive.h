#pragma once
// The hours of courses a site forecasts for the training year, per directive (CorsiCompoOre): one
// row per directive, daytime and pre-evening/evening hours.
#include <QString>

#include "sites/sede_domanda.h"

namespace db {
class Connection;
}

// Stores the hours of a directive at the site: into the directive's row when the site has one,
// else into a new row. An empty text stands for 0; a text that is no whole number is refused
// (plat::RuntimeError) and nothing is written.
void ScriviOreDirettiva(db::Connection& db, const SedeDomanda& sede, qint64 codDiret, const QString& oreDiurne,
                        const QString& oreSerali);
// Deletes the directive's row at the site.
void CancellaOreDirettiva(db::Connection& db, const SedeDomanda& sede, qint64 codDiret);
// Deletes every row of the site: it runs no activity under the directives this year.
void CancellaOreSede(db::Connection& db, const SedeDomanda& sede);
