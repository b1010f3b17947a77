#include "courses/numerazione_corsi.h"

#include <algorithm>

#include "platform/db/connection.h"

namespace {

constexpr int kUltimoNumero = 9999;

}  // namespace

std::optional<QString> ProgrCorso(db::Connection& c, const db::Filter& filtroOpe) {
  QVariantList p;
  // A number is read by its leading digits; numerically, so that a number of another width cannot
  // hide the highest one.
  const QVariant massimo =
      c.scalar(QStringLiteral("SELECT MAX(CAST(Corso AS INTEGER)) FROM CorsiProp WHERE ") + filtroOpe.toSql(p), p);
  const qint64 ultimo = std::max<qint64>(0, massimo.toLongLong());
  if (ultimo >= kUltimoNumero) return std::nullopt;
  return QStringLiteral("%1").arg(ultimo + 1, 4, 10, QLatin1Char('0'));
}

QString TestoNumeriEsauriti() {
  return QStringLiteral("La domanda ha già 9999 corsi: non è possibile numerare un nuovo corso.");
}
