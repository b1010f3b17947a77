/*
 * Keeps a course's rows in CorsiSottoVociSpesa: copies them from the catalogue, ticks them and
 * deletes them. Ticking consults the catalogue again before it writes, and the caller's filter
 * decides which course rows are touched.
 */
#include "courses/sotto_voci_corso.h"

#include "platform/db/connection.h"

int CopiaVociSpesa(db::Connection& c, const ChiaveCorso& corso) {
  db::Transaction transazione(c);
  // A single INSERT ... SELECT repeats the six key values on each catalogue row; Selezionato is
  // not named, so it takes the column's default.
  const int righe = c.execute(
      QStringLiteral("INSERT INTO CorsiSottoVociSpesa (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, "
                     "VoceSpesa, SottoVoceSpesa) SELECT ?, ?, ?, ?, ?, ?, VoceSpesa, SottoVoceSpesa FROM SottoVociSpesa"),
      {corso.numDoma, corso.grupOpe, corso.operatore, corso.sede, corso.corso, corso.accorp});
  transazione.commit();
  return righe;
}

bool ImpostaSelezionato(db::Connection& c, const db::Filter& filtroCorso, const QString& voceSpesa,
                        const QString& sottoVoceSpesa, bool selezionato) {
  const db::Filter voce = db::eq(QStringLiteral("VoceSpesa"), voceSpesa) &&
                          db::eq(QStringLiteral("SottoVoceSpesa"), sottoVoceSpesa);
  QVariantList p;
  const QString catalogo = (voce && db::eq(QStringLiteral("Delega"), QStringLiteral("S"))).toSql(p);
  if (!c.scalar(QStringLiteral("SELECT 1 FROM SottoVociSpesa WHERE ") + catalogo, p).isValid()) return false;
  // A second parameter list is needed because the order differs: the new Selezionato value comes
  // first, then the filter's values.
  QVariantList q{selezionato ? 1 : 0};
  const QString righe = (filtroCorso && voce).toSql(q);
  // The count is not examined: true means the sub-item is delegable, even if no course row
  // matched.
  c.execute(QStringLiteral("UPDATE CorsiSottoVociSpesa SET Selezionato = ? WHERE ") + righe, q);
  return true;
}

int CancellaVociSpesa(db::Connection& c, const db::Filter& filtro) {
  QVariantList p;
  const QString condizione = filtro.toSql(p);
  return c.execute(QStringLiteral("DELETE FROM CorsiSottoVociSpesa WHERE ") + condizione, p);
}
