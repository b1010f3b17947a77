/*
 * Turns database values into plain text or int for display, and edited text into a typed value for
 * storing. NonNull_Num answers a value that is not a number with a message and 0, while
 * ConvertiValore throws, so its caller must be ready to catch.
 */
#include "shared/value_helpers.h"

#include <limits>

#include "platform/runtime_error.h"
#include "platform/text/italian.h"
#include "platform/text/rounding.h"
#include "platform/text/variant.h"
#include "platform/ui/interaction.h"
#include "shared/text_helpers.h"

namespace {

[[noreturn]] void tipoErrato() { throw plat::RuntimeError(plat::ErrorKind::TypeMismatch); }

double numero(const QString& testo) {
  double d = 0;
  if (!txt::parseNumber(testo, d)) tipoErrato();
  return d;
}

}  // namespace

QString NonNull_Str(const QVariant& valore) { return txt::valueText(valore); }

int NonNull_Num(const QVariant& valore) {
  if (txt::isNull(valore) || txt::isEmptyValue(valore)) return 0;
  double d = 0;
  if (!txt::valueNumber(valore, d)) {
    ui::MsgBox(QStringLiteral("ANOMALIA: parametro non numerico"), ui::vbCritical,
               QStringLiteral("NonNull_Num (debug)"));
    return 0;
  }
  // Beyond 32 bits is outside the callers' use: the nearest end of the range.
  const double r = txt::roundHalfEven(d);
  // Compared as double before the cast, since casting a double outside the int range is undefined
  // in C++.
  if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (r <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

QVariant ConvertiValore(const QString& testo, const QString& tipo) {
  const bool vuoto = testo.isEmpty();
  // Emptiness is tested before trimming: "" becomes Null, but a text of blanks alone becomes an
  // empty string.
  if (tipo == QLatin1String("S")) return vuoto ? txt::nullValue() : QVariant(TrimSpazi(testo));
  if (tipo == QLatin1String("I") || tipo == QLatin1String("L"))
    return vuoto ? QVariant(0) : QVariant(txt::toWhole(numero(testo)));
  if (tipo == QLatin1String("DBL")) return vuoto ? QVariant(0) : QVariant(numero(testo));
  if (tipo == QLatin1String("B")) {
    if (vuoto) return txt::nullValue();
    const double r = txt::roundHalfEven(numero(testo));
    // The range is checked after rounding: a value of 255.4 passes as 255, while 255.5 rounds to
    // 256 and throws.
    if (r < 0 || r > 255) throw plat::RuntimeError(plat::ErrorKind::Overflow);
    return QVariant(static_cast<int>(r));
  }
  if (tipo == QLatin1String("D")) {
    if (vuoto) return txt::nullValue();
    const QDate d = txt::parseDate(testo);
    if (!d.isValid()) tipoErrato();
    return QVariant(d);
  }
  // An unknown type does not throw: it gives Null for an empty text and an invalid QVariant
  // otherwise.
  return vuoto ? txt::nullValue() : QVariant();
}
