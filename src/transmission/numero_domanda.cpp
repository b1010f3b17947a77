/*
 * Turns the server's reply into an application number and works out the next progressive from
 * those stored.
 */
#include "transmission/numero_domanda.h"

#include <algorithm>

#include "shared/text_helpers.h"

bool gNumRegOttenuto = false;

std::optional<int> NumeroDomandaDaRisposta(const QString& risposta) {
  const QString testo = TrimSpazi(risposta);
  // At most five digits, so toInt cannot overflow: "99999" still converts and then fails the range
  // test.
  if (testo.isEmpty() || testo.size() > 5) return std::nullopt;
  for (QChar c : testo)
    if (c < '0' || c > '9') return std::nullopt;
  const int numero = testo.toInt();
  if (numero < 1 || numero > 32767) return std::nullopt;
  return numero;
}

int ProssimoProgressivo(const QList<int>& progressivi) {
  return progressivi.isEmpty() ? 1 : *std::max_element(progressivi.begin(), progressivi.end()) + 1;
}
