/*
 * Turns an error kind into the number and Italian text that callers see, and separates failures of
 * the storage from refusals of the data. One constant table feeds both constructors through
 * errorInfo. isStorageFailure later reads back the kind and, for Other, the SQLite code kept
 * beside it.
 */
#include "platform/db/error.h"

#include "platform/db/sqlite_util.h"

#include <array>

namespace db {

namespace {

// Texts as the Italian provider gave them, so that messages quoting the description read the same.
const std::array<ErrorInfo, 14> kTable = {{
    {ErrorKind::Closed, kErrClosed, "Operazione non consentita se l'oggetto è chiuso."},
    {ErrorKind::AlreadyOpen, kErrAlreadyOpen, "Operazione non consentita se l'oggetto è aperto."},
    {ErrorKind::ConnectionUnusable, kErrConnection,
     "Impossibile utilizzare la connessione per eseguire l'operazione. La connessione è chiusa o non "
     "è valida in questo contesto."},
    {ErrorKind::NoCurrentRow, kErrNoCurrentRow,
     "BOF o EOF è True oppure il record corrente è stato eliminato. L'operazione richiesta richiede "
     "un record corrente."},
    {ErrorKind::NoSuchField, kErrNoSuchField,
     "Impossibile trovare l'elemento nell'insieme corrispondente al nome o al numero richiesto. %1"},
    {ErrorKind::DuplicateKey, kErrGenericFailure,
     "Impossibile apportare le modifiche richieste alla tabella: valori duplicati nell'indice, nella "
     "chiave primaria o nella relazione. Modificare i dati nel campo o nei campi che contengono i "
     "dati duplicati, rimuovere l'indice o ridefinirlo in modo da consentire voci duplicate e "
     "riprovare."},
    {ErrorKind::RowChanged, kErrRowChanged,
     "Impossibile individuare la riga per l'aggiornamento. Alcuni valori potrebbero essere stati "
     "modificati dall'ultima lettura."},
    {ErrorKind::WrongPassword, kErrWrongPassword,
     "Password non valida oppure il file non è una base dati riconosciuta."},
    {ErrorKind::Locked, kErrGenericFailure, "Impossibile utilizzare '%1'; file già in uso."},
    {ErrorKind::FileNotFound, kErrGenericFailure, "Impossibile trovare il file '%1'."},
    {ErrorKind::DataConversion, kErrDataConversion,
     "Errori nell'operazione in più passaggi. Il valore non è valido per il campo '%1'."},
    {ErrorKind::DiskFull, plat::errorNumber(plat::ErrorKind::DiskFull), "Disco pieno"},
    {ErrorKind::PermissionDenied, plat::errorNumber(plat::ErrorKind::PermissionDenied), "Autorizzazione negata: %1"},
    {ErrorKind::Other, kErrGenericFailure, "Errore non specificato. %1"},
}};

// The detail is filled in only where the text has a marker, because QString::arg warns when there
// is none. Trimming drops the space an empty detail leaves: "Errore non specificato. %1" ends as
// "Errore non specificato."
QString standardText(ErrorKind kind, const QString& detail) {
  QString t = QString::fromUtf8(errorInfo(kind).text);
  if (t.contains(QLatin1String("%1"))) t = t.arg(detail);
  return t.trimmed();
}

}  // namespace

// Rows are matched by kind, not by position, so their order is free except for the last: a kind
// without a row falls back to it, so Other must stay there.
const ErrorInfo& errorInfo(ErrorKind kind) {
  for (const auto& e : kTable)
    if (e.kind == kind) return e;
  return kTable.back();
}

Error::Error(ErrorKind kind, const QString& detail)
    : plat::RuntimeError(errorInfo(kind).number, standardText(kind, detail)), kind_(kind) {}

// The description is kept as it stands, with no marker replaced. A code of 0 still selects this
// constructor, so a message of the program's own can carry the number of Other without its
// standard text.
Error::Error(ErrorKind kind, const QString& description, int sqliteCode)
    : plat::RuntimeError(errorInfo(kind).number, description), kind_(kind), sqliteCode_(sqliteCode) {}

bool isStorageFailure(const plat::RuntimeError& e) {
  // Tested before the cast, since a full disk may also arrive as a run-time error that is no
  // db::Error.
  if (e.is(plat::ErrorKind::DiskFull)) return true;
  const auto* d = dynamic_cast<const Error*>(&e);
  if (!d) return false;
  switch (d->kind()) {
    case ErrorKind::Closed:
    case ErrorKind::ConnectionUnusable:
    case ErrorKind::Locked:
    case ErrorKind::WrongPassword:
    case ErrorKind::FileNotFound:
    case ErrorKind::DiskFull:
    case ErrorKind::PermissionDenied: return true;
    case ErrorKind::Other: break;
    default: return false;
  }
  // Only Other gets here, as its kind alone does not tell. The low byte is SQLite's primary code:
  // the extended 1034 (10 + 4 * 256) becomes 10, SQLITE_IOERR. A code of 0 gives false.
  switch (d->sqliteCode() & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_NOTADB: return true;
    default: return false;
  }
}

}  // namespace db
