#pragma once
// The error numbers the print code branches on, their standard texts, and the boxes that more
// than one print step shows.
#include <QString>
#include <exception>
#include <utility>

#include "platform/db/error.h"
#include "platform/runtime_error.h"

inline constexpr int kErrOverflow = plat::errorNumber(plat::ErrorKind::Overflow);
inline constexpr int kErrFileNonTrovato = plat::errorNumber(plat::ErrorKind::FileNotFound);
// No page open: the page's object is gone.
inline constexpr int kErrOggettoNonImpostato = plat::errorNumber(plat::ErrorKind::ObjectNotSet);
inline constexpr int kErrUsoNull = plat::errorNumber(plat::ErrorKind::InvalidUseOfNull);
inline constexpr int kErrServerNonDisponibile = plat::errorNumber(plat::ErrorKind::ServerUnavailable);
inline constexpr int kErrStampante = plat::errorNumber(plat::ErrorKind::PrinterError);
// A recordset without a usable connection.
inline constexpr int kErrConnessioneRecordset = db::kErrConnection;

// The standard text of an error number (the run-time table's); the error's own description for a
// number the table does not hold.
QString TestoStandardErrore(const plat::RuntimeError& errore);

// "Errore " & number & " --> " & standard text, warning icon, titled "Errore generico".
void MostraErroreGenerico(const plat::RuntimeError& errore);

// No page is open: the error 91 of an operation on a page that is not there.
[[noreturn]] void NessunaPaginaAperta();

// A page that did not reach the printer or its file. No page rule or run rule handles it: the run
// ends there and the print window reports the error, so no print that lost a page says it is done.
class PaginaNonUscita : public std::exception {
 public:
  explicit PaginaNonUscita(plat::RuntimeError errore) : errore_(std::move(errore)) {}
  const plat::RuntimeError& errore() const { return errore_; }
  const char* what() const noexcept override { return errore_.what(); }

 private:
  plat::RuntimeError errore_;
};
