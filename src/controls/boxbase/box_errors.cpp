/*
 * Builds the run-time error for a number and returns it, leaving the throw to the caller; a number
 * without a text of its own still gets one, as 9 gives "Errore 9".
 */
#include "controls/boxbase/box_errors.h"

namespace controls {

plat::RuntimeError boxError(int number) {
  switch (number) {
    case kErrOverflow: return plat::RuntimeError(number, QStringLiteral("Overflow"));
    case kErrTypeMismatch: return plat::RuntimeError(number, QStringLiteral("Tipo non corrispondente"));
    case kErrInvalidProperty:
      return plat::RuntimeError(number, QStringLiteral("Valore della proprietà non valido"));
    case kErrInvalidFormat: return plat::RuntimeError(number, QStringLiteral("Formato del file non valido"));
    default: return plat::RuntimeError(number, QStringLiteral("Errore %1").arg(number));
  }
}

}  // namespace controls
