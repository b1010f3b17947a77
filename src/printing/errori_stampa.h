#pragma once
// The error numbers the print code branches on, their standard texts, and the boxes that more
// than one print step shows.
#include <QString>

#include "platform/runtime_error.h"

inline constexpr int kErrOverflow = 6;
inline constexpr int kErrFileNonTrovato = 53;
inline constexpr int kErrOggettoNonImpostato = 91;  // no page open: the page's object is gone
inline constexpr int kErrUsoNull = 94;
inline constexpr int kErrServerNonDisponibile = 462;
inline constexpr int kErrStampante = 482;
inline constexpr int kErrConnessioneRecordset = 3709;

// The standard text of an error number; the error's own description for a number not listed.
QString TestoStandardErrore(const plat::RuntimeError& errore);

// "Errore " & number & " --> " & standard text, warning icon, titled "Errore generico".
void MostraErroreGenerico(const plat::RuntimeError& errore);

// No page is open: the error 91 of an operation on a page that is not there.
[[noreturn]] void NessunaPaginaAperta();
