#pragma once
// The database of an installation as the program expects it: every table and stored query.
#include <QString>
#include <QStringList>

// The statements that make the schema, from the SQL files embedded at build time, in file-name
// order; comments removed, one statement per entry, without the closing ";".
QStringList IstruzioniSchema();

// Makes the empty database of an installation at `percorso`, encrypted with `chiave`.
// Refuses an existing file (db::Error, which leaves the file alone). Throws db::Error when a
// statement fails; a half-made file is removed.
void CreaDatabaseVuoto(const QString& percorso, const QString& chiave);
