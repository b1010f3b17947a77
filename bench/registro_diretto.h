#pragma once
// The register files loaded straight through the SQLCipher C API, the reference the program's first
// installation is measured against: the files read line by line, one prepared insert per table,
// the same columns the install loaders write, every field bound as UTF-8 text (the columns' affinity
// stores numbers as numbers), the legal seats set by one UPDATE, all in one transaction.
#include <QString>

struct sqlite3;

namespace bench {

// Returns the rows inserted.
long CaricaRegistroDiretto(sqlite3* db, const QString& cartella);
// The same for the four files an update loads (operators, components, occasional sites and their
// uses), without the legal seats.
long CaricaAggiornamentoDiretto(sqlite3* db, const QString& cartella);

}  // namespace bench
