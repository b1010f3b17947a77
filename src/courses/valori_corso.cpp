/*
 * Derives codes, stored answers and look-up filters from the texts and choices of the course
 * window, without touching window or database.
 */
#include "courses/valori_corso.h"

#include "shared/text_helpers.h"

QString CodiceVoce(const QString& voce) { return EstraiParte(voce, QStringLiteral(" "), 0); }

QString CodiceScolarita(const QString& voce) { return voce.left(2).trimmed(); }

QString RispostaOpzione(int scelta) {
  return scelta == 0 ? QStringLiteral("S") : scelta == 1 ? QStringLiteral("N") : QStringLiteral("");
}

int ContaDestinatari(const CourseValues& valori) {
  int n = 0;
  for (const QString& testo : valori.cmbDest)
    if (!testo.isEmpty()) ++n;
  return n;
}

QString ChiaveAzione::Codice() const {
  return scelta ? asse + QLatin1Char('.') + misura + QLatin1Char('.') + azione : QString();
}

db::Filter ChiaveAzione::Filtro(const QString& tabella) const {
  // Before a choice the filter is none(), rather than three comparisons with empty codes.
  if (!scelta) return db::Filter::none();
  // The dot is added only with a table name: "T" gives "T.CodAsse", "" gives "CodAsse".
  const QString p = tabella.isEmpty() ? QString() : tabella + QLatin1Char('.');
  return db::eq(p + QStringLiteral("CodAsse"), asse) && db::eq(p + QStringLiteral("CodMisura"), misura) &&
         db::eq(p + QStringLiteral("CodAzione"), azione);
}
