#pragma once
// Run-time errors: one table of kinds with the platform's numbers and standard texts, the numbers
// callers print or branch on. Every run-time error is raised by its kind:
//   throw plat::RuntimeError(plat::ErrorKind::FileNotFound);
//   throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, nomeFile);  // text + ": " + detail
// and tested by its kind: `if (e.is(plat::ErrorKind::PermissionDenied))`. The data layer's errors
// (db::Error) are run-time errors too, with a table of their own.
#include <QString>
#include <array>
#include <stdexcept>

namespace plat {

enum class ErrorKind {
  InvalidCall,           // 5
  Overflow,              // 6
  SubscriptOutOfRange,   // 9
  TypeMismatch,          // 13
  BadFileName,           // 52: bad file name or number
  FileNotFound,          // 53
  DiskFull,              // 61
  PermissionDenied,      // 70
  PathFileAccess,        // 75
  PathNotFound,          // 76
  ObjectNotSet,          // 91
  InvalidUseOfNull,      // 94
  InvalidFileFormat,     // 321
  InvalidPropertyValue,  // 380
  TextReadOnly,          // 383: a list's text that is not one of its entries
  ServerUnavailable,     // 462: the automation server has gone
  PrinterError,          // 482
  NotInTable,            // 4605: a table command with the insertion point outside a table
  NoBookmark,            // 5101: a bookmark the document does not hold
  StillExecuting,        // 35764: a request while the last one is still running
};

struct RuntimeErrorInfo {
  ErrorKind kind;
  int number;
  const char* text;  // UTF-8
};

// The one table of kinds, numbers and standard texts (the Italian runtime's wording).
inline constexpr std::array<RuntimeErrorInfo, 20> kRuntimeErrors = {{
    {ErrorKind::InvalidCall, 5, "Chiamata di routine o argomento non validi"},
    {ErrorKind::Overflow, 6, "Overflow"},
    {ErrorKind::SubscriptOutOfRange, 9, "Indice non incluso nell'intervallo"},
    {ErrorKind::TypeMismatch, 13, "Tipo non corrispondente"},
    {ErrorKind::BadFileName, 52, "Nome o numero di file non valido"},
    {ErrorKind::FileNotFound, 53, "Impossibile trovare il file"},
    {ErrorKind::DiskFull, 61, "Disco pieno"},
    {ErrorKind::PermissionDenied, 70, "Autorizzazione negata"},
    {ErrorKind::PathFileAccess, 75, "Errore di accesso al percorso/file"},
    {ErrorKind::PathNotFound, 76, "Impossibile trovare il percorso"},
    {ErrorKind::ObjectNotSet, 91, "Variabile oggetto o variabile del blocco With non impostata"},
    {ErrorKind::InvalidUseOfNull, 94, "Utilizzo non valido di Null"},
    {ErrorKind::InvalidFileFormat, 321, "Formato di file non valido"},
    {ErrorKind::InvalidPropertyValue, 380, "Valore della proprietà non valido"},
    {ErrorKind::TextReadOnly, 383, "Proprietà 'Text' di sola lettura"},
    {ErrorKind::ServerUnavailable, 462, "Il computer server remoto non esiste o non è disponibile"},
    {ErrorKind::PrinterError, 482, "Errore della stampante"},
    {ErrorKind::NotInTable, 4605, "Comando non disponibile: il punto di inserimento non è in una tabella."},
    {ErrorKind::NoBookmark, 5101, "Il segnalibro non esiste"},
    {ErrorKind::StillExecuting, 35764, "Esecuzione dell'ultima richiesta ancora in corso"},
}};

constexpr const RuntimeErrorInfo& runtimeErrorInfo(ErrorKind kind) {
  for (const auto& e : kRuntimeErrors)
    if (e.kind == kind) return e;
  return kRuntimeErrors.front();
}
constexpr int errorNumber(ErrorKind kind) { return runtimeErrorInfo(kind).number; }
// The entry of a number; null for a number the table does not hold.
constexpr const RuntimeErrorInfo* runtimeErrorOfNumber(int number) {
  for (const auto& e : kRuntimeErrors)
    if (e.number == number) return &e;
  return nullptr;
}
inline QString standardText(ErrorKind kind) { return QString::fromUtf8(runtimeErrorInfo(kind).text); }

class RuntimeError : public std::runtime_error {
 public:
  // The kind's number and standard text; a detail, when given, follows the text after ": ".
  explicit RuntimeError(ErrorKind kind, const QString& detail = QString())
      : RuntimeError(errorNumber(kind),
                     detail.isEmpty() ? standardText(kind) : standardText(kind) + QStringLiteral(": ") + detail) {}
  int number() const { return number_; }
  const QString& description() const { return description_; }
  bool is(ErrorKind kind) const { return number_ == errorNumber(kind); }

 protected:
  // For error families with a table of their own (db::Error).
  RuntimeError(int number, const QString& description)
      : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

 private:
  int number_;
  QString description_;
};

}  // namespace plat
