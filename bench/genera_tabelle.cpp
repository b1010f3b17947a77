/*
 * Derives the rows of a synthetic Comuni table from the row number alone, so the same arguments
 * give the same file, and writes them below a header line.
 */
#include "genera_tabelle.h"

#include "platform/text/line_io.h"
#include "shared/record_line.h"

QStringList CampiComune(int i) {
  // Base 36 on five digits, upper-cased: 35 gives Z0000Z and 36 gives Z00010, so the keys stay
  // distinct.
  const QString codice = QStringLiteral("Z%1").arg(i, 5, 36, QLatin1Char('0')).toUpper();
  return {codice,
          QStringLiteral("COMUNE SINTETICO %1").arg(i),
          QStringLiteral("%1").arg(10000 + i % 90000, 5, 10, QLatin1Char('0')),
          QStringLiteral("%1").arg(1 + i % 120, 3, 10, QLatin1Char('0')),
          QStringLiteral("B%1").arg(i % 50),
          QStringLiteral("X%1").arg(i % 1000, 3, 10, QLatin1Char('0'))};
}

void GeneraComuni(const QString& cartella, int righe, const QString& intestazione) {
  QStringList linee{intestazione};
  linee.reserve(righe + 1);
  for (int i = 0; i < righe; ++i) linee << RigaDelimitata(CampiComune(i));
  txt::writeLines(cartella + QStringLiteral("/Comuni.txt"), linee);
}
