#pragma once
// The database of an installation as the program expects it: every table and stored query.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The statements that make the schema, from the SQL files embedded at build time, in file-name
// order; comments removed, one statement per entry, without the closing ";".
QStringList IstruzioniSchema();

// Makes the empty database of an installation at `percorso`, encrypted with `chiave`.
// Refuses an existing file (db::Error, which leaves the file alone). Throws db::Error when a
// statement fails; a half-made file is removed.
void CreaDatabaseVuoto(const QString& percorso, const QString& chiave);

// The tables the schema makes, in statement order.
QStringList TabelleSchema();

// Why the database open on connessione cannot be taken as an installation's database: a file of
// zero bytes, a failed integrity check (or pages that cannot be read), a table of the schema
// missing. Empty when it is sound.
QString DifettoBaseDati(db::Connection& connessione);
