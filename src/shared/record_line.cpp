#include "shared/record_line.h"

#include <QStringList>

#include "platform/runtime_error.h"

Campi gCampi;

namespace {

// Empties the slots from the first on; most are empty already.
void Svuota(Campi& campi, int primo) {
  for (int i = primo; i < kMaxCampi; ++i)
    if (!campi[i].isNull()) campi[i].clear();
}

}  // namespace

const Campi& SeparaCampi(const QString& riga, Campi& campi, int* numeroCampi) {
  const qsizetype len = riga.size();
  // The first character is taken as the opening "#"; separators "#,#" are skipped, not examined.
  qsizetype p = 1;
  int n = 0;
  while (p < len) {
    const qsizetype close = riga.indexOf('#', p);
    const qsizetype end = close < 0 ? len : close;
    if (end > p) {
      if (n >= kMaxCampi) throw plat::RuntimeError(plat::ErrorKind::SubscriptOutOfRange);
      campi[n] = riga.mid(p, end - p);
    } else if (n < kMaxCampi && !campi[n].isNull()) {
      campi[n].clear();
    }
    if (close < 0) {
      Svuota(campi, n + 1);
      throw plat::RuntimeError(plat::ErrorKind::Overflow);
    }
    p = close + 3;
    ++n;
  }
  Svuota(campi, n);
  if (numeroCampi) *numeroCampi = n;
  return campi;
}

QString RigaDelimitata(const QStringList& campi) {
  return '#' + campi.join(QStringLiteral("#,#")) + '#';
}
