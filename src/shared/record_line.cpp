#include "shared/record_line.h"

#include <QStringList>

#include "platform/runtime_error.h"

Campi gCampi;

const Campi& SeparaCampi(const QString& riga, int* numeroCampi) {
  for (QString& c : gCampi) c.clear();
  const qsizetype len = riga.size();
  // The first character is taken as the opening "#"; separators "#,#" are skipped, not examined.
  qsizetype p = 1;
  int n = 0;
  while (p < len) {
    const qsizetype close = riga.indexOf('#', p);
    const qsizetype end = close < 0 ? len : close;
    if (end > p) {
      if (n >= kMaxCampi) throw plat::RuntimeError(9, QStringLiteral("Subscript out of range"));
      gCampi[n] = riga.mid(p, end - p);
    }
    if (close < 0) throw plat::RuntimeError(6, QStringLiteral("Overflow"));
    p = close + 3;
    ++n;
  }
  if (numeroCampi) *numeroCampi = n;
  return gCampi;
}

QString RigaDelimitata(const QStringList& campi) {
  return '#' + campi.join(QStringLiteral("#,#")) + '#';
}
