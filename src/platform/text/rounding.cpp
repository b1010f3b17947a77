#include "platform/text/rounding.h"

#include <cmath>
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/runtime_error.h"

namespace txt {
namespace {

enum class Pari { Lontano, Pari };

// Rounds on the value's decimal digits, not on its binary ones: the double is read back as its 15
// significant digits, which any decimal of up to 15 digits survives unchanged and which drops the
// noise of a sum or a product, so 40437866.495 is the decimal it was typed as at any magnitude.
double roundDecimal(double value, int decimals, Pari regola) {
  if (!std::isfinite(value) || value == 0) return value;
  constexpr int kCifre = std::numeric_limits<double>::digits10;  // 15
  // "-d.dddddddddddddde+XX", whatever the locale: the first digit stands for 10^esponente.
  char testo[40];
  const char* fine = std::to_chars(testo, testo + sizeof testo, value, std::chars_format::scientific, kCifre - 1).ptr;
  const bool negativo = testo[0] == '-';
  char cifre[kCifre];
  int n = 0;
  const char* p = testo;
  for (; p < fine && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && n < kCifre) cifre[n++] = *p;
  int esponente = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), fine, esponente);
  // Index of the last digit kept; the digits after it decide.
  const int ultima = esponente + decimals;
  if (ultima >= n - 1) return value;  // nothing below the last place to round away
  if (ultima < -1) return std::copysign(0.0, value);
  long long tenute = 0;
  for (int i = 0; i <= ultima; ++i) tenute = tenute * 10 + (cifre[i] - '0');
  const int primaScartata = cifre[ultima + 1] - '0';
  bool oltreMeta = false;  // anything after the first dropped digit
  for (int i = ultima + 2; i < n; ++i) oltreMeta = oltreMeta || cifre[i] != '0';
  bool su;
  if (primaScartata != 5) su = primaScartata > 5;
  else su = oltreMeta || regola == Pari::Lontano || tenute % 2 != 0;
  if (su) ++tenute;
  // tenute x 10^-decimals, read as the double nearest to that decimal.
  char risultato[48];
  const int lunghezza =
      std::snprintf(risultato, sizeof risultato, "%s%llde%d", negativo ? "-" : "", tenute, -decimals);
  double r = 0;
  std::from_chars(risultato, risultato + lunghezza, r);
  return r;
}

}  // namespace

double roundHalfAway(double value, int decimals) { return roundDecimal(value, decimals, Pari::Lontano); }

double roundHalfEven(double value, int decimals) { return roundDecimal(value, decimals, Pari::Pari); }

int toWhole(double value) {
  const double r = roundHalfEven(value);
  if (!std::isfinite(r) || r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
    throw plat::RuntimeError(plat::ErrorKind::Overflow);
  return static_cast<int>(r);
}

}  // namespace txt
