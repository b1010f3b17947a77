/*
 * Looks for merged rows in CorsiProp and overwrites their parameters with those stored in the main
 * row. Both operations narrow a course filter with Accorpati, which leaves out the main row
 * itself. Filters add their values to a list as they are turned into SQL, so that list must follow
 * the order of the placeholders.
 */
#include "courses/accorpati.h"

#include "courses/chiave_corso.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace {

const QString kPrincipale = QStringLiteral("0");

// The other rows of the number at the site.
db::Filter Accorpati(const db::Filter& numero) { return numero && db::ne(QStringLiteral("Accorp"), kPrincipale); }

}  // namespace

// The names go into the SQL text as column names, and the same list drives both the SELECT and the
// UPDATE.
const QStringList& ParametriAccorpati() {
  static const QStringList parametri = {
      QStringLiteral("a11_ParamA1"), QStringLiteral("a12_ParamA2"), QStringLiteral("a21_ParamA1"),
      QStringLiteral("a22_ParamA2"), QStringLiteral("a31_ParamA1"), QStringLiteral("a32_ParamA2"),
      QStringLiteral("a41_ParamA1"), QStringLiteral("a42_ParamA2"), QStringLiteral("b1_ParamB1"),
      QStringLiteral("b2_ParamB2")};
  return parametri;
}

bool EsistonoAccorpati(db::Connection& c, const ChiaveCorso& principale) {
  if (principale.accorp != kPrincipale) return false;
  const db::Filter numero = db::eq(QStringLiteral("GrupOpe"), principale.grupOpe) &&
                            db::eq(QStringLiteral("Operatore"), principale.operatore) &&
                            db::eq(QStringLiteral("SedeInteressata"), principale.sede) &&
                            db::eq(QStringLiteral("Corso"), principale.corso);
  QVariantList p;
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE ") + Accorpati(numero).toSql(p), p).toInt() > 0;
}

// Takes the key as given, without the Accorp test of EsistonoAccorpati.
int CopiaParametriAccorpati(db::Connection& c, const ChiaveCorso& principale) {
  db::Transaction t(c);
  db::Recordset riga(&c);
  QVariantList p;
  riga.open(QStringLiteral("SELECT %1 FROM CorsiProp WHERE ").arg(ParametriAccorpati().join(QStringLiteral(", "))) +
                principale.Riga().toSql(p),
            p);
  // Without a stored main row there is nothing to copy; the exception leaves before any UPDATE or
  // commit.
  if (riga.eof()) throw db::Error(db::ErrorKind::NoCurrentRow);
  QStringList assegna;
  // Drops the SELECT's key values, which would otherwise come before the parameters in the UPDATE.
  p.clear();
  for (const QString& parametro : ParametriAccorpati()) {
    assegna << parametro + QStringLiteral(" = ?");
    p << riga.value(parametro);
  }
  // Must follow the loop: its values go behind the ten parameters, as WHERE follows SET.
  const QString dove = Accorpati(principale.Numero()).toSql(p);
  const int scritti = c.execute(QStringLiteral("UPDATE CorsiProp SET %1 WHERE %2").arg(assegna.join(QStringLiteral(", ")), dove), p);
  t.commit();
  return scritti;
}
