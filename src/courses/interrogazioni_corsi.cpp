/*
 * Each question turns a db::Filter into a WHERE text with its bound values, runs one query that
 * gives a single value, and keeps nothing between calls. The first and the last key come from one
 * helper and differ only in the ORDER BY they hand it.
 */
#include "courses/interrogazioni_corsi.h"

#include "platform/db/connection.h"
#include "shared/value_helpers.h"

namespace {

// The key of the first row of the site's courses in that order.
QString Chiave(db::Connection& c, const db::Filter& filtroSede, const char* ordine) {
  QVariantList p;
  // `ordine` goes into the SQL text as it stands, not as a bound value, so callers pass only fixed
  // column lists.
  const QString sql = QStringLiteral("SELECT Corso || Accorp FROM QryCorsi WHERE ") + filtroSede.toSql(p) +
                      QStringLiteral(" ORDER BY ") + QLatin1String(ordine) + QStringLiteral(" LIMIT 1");
  return NonNull_Str(c.scalar(sql, p));
}

}  // namespace

bool CountCorsi(db::Connection& c, const db::Filter& filtroSede) {
  QVariantList p;
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM QryCorsi WHERE ") + filtroSede.toSql(p), p).toInt() >= 2;
}

QString CercaFirstCors(db::Connection& c, const db::Filter& filtroSede) {
  return Chiave(c, filtroSede, "Corso, Accorp");
}

QString CercaLastCors(db::Connection& c, const db::Filter& filtroSede) {
  // Both columns need DESC: with it on Corso alone, the lowest Accorp of the last number would
  // come out.
  return Chiave(c, filtroSede, "Corso DESC, Accorp DESC");
}

bool NessunaSpesaAnno(db::Connection& c, const db::Filter& filtroSede, const QString& corso, int anno) {
  db::Filter filtro = filtroSede && db::eq(QStringLiteral("Corso"), corso);
  if (anno != 0) filtro &= db::eq(QStringLiteral("ProgrAnno"), anno);
  QVariantList p;
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiPropSpese WHERE ") + filtro.toSql(p), p).toInt() == 0;
}
