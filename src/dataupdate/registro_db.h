#pragma once
// The register tables as the loaders reach them: the shared recordsets of the named commands,
// opened fresh and left closed and unfiltered, and a recordset of the rows with a given key.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db/table_writer.h"
#include "platform/runtime_error.h"

namespace db {
class Recordset;
}

// The shared recordset of the named command, closed when open, unfiltered, opened again.
db::Recordset& ApriCondiviso(const QString& nome);
// Leaves the shared recordset closed and without filter.
void ChiudiCondiviso(const QString& nome);
// The table behind a named command (an identifier of the schema, never outside text).
QString TabellaDelComando(const QString& nome);
// The writer of the table behind the named command, whose shared recordset is left closed and
// without filter.
db::TableWriter ScritturaTabella(const QString& nome);
// True when the value is Null or the empty text.
bool VuotoONull(const QVariant& valore);
// ChiudiCondiviso for each name, on a failure path: errors are swallowed.
void ChiudiSenzaErrori(const QStringList& nomi);
// "Aggiornamento Base Dati - " + the loader's name: the update loaders' failure box.
void MostraErroreAggiornamento(const plat::RuntimeError& errore, const QString& loader, const QString& testo);
