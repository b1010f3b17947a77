/*
 * Runs the statements on CorsiOperAtt, and one count on CorsiProp, with the values bound as
 * parameters. The functions that touch one exact row take their values from Chiave and their
 * condition from kRiga, so the two must keep the same order. No transaction is opened here: a
 * caller that needs several of these calls to stand or fall together has to open one around them.
 */
#include "operator/membri_ats.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace {

// A member's row: the application, group, code and site; "IS" so that a Null site finds Null.
const QString kRiga = QStringLiteral("NumDoma = ? AND GrupOpe = ? AND Operatore = ? AND Componente IS ?");

// The order follows the placeholders of kRiga and the first four columns of the INSERT, which
// appends the lead flag as its fifth value.
QVariantList Chiave(const MembroATS& m) { return {m.numDoma, m.gruppo, m.operatore, m.componente}; }

int Conta(db::Connection& db, const QString& sql, int numDoma) { return db.scalar(sql, {numDoma}).toInt(); }

}  // namespace

QVariant SedeDaRisposta(const QString& risposta) {
  if (risposta.isEmpty()) return QVariant();
  bool numero = false;
  // Blanks around a number are dropped, so " 12 " gives 12; a text of blanks alone passes the
  // empty test above and ends in the conversion error.
  const qlonglong codice = risposta.trimmed().toLongLong(&numero);
  if (!numero) throw db::Error(db::ErrorKind::DataConversion, QStringLiteral("Componente"));
  return codice;
}

int ContaComponentiATS(db::Connection& db, int numDoma) {
  return Conta(db, QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = ?"), numDoma);
}

int ContaCapofila(db::Connection& db, int numDoma) {
  return Conta(db, QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = ? AND Capofila = 1"), numDoma);
}

void CancellaComponentiATS(db::Connection& db, int numDoma) {
  db.execute(QStringLiteral("DELETE FROM CorsiOperAtt WHERE NumDoma = ?"), {numDoma});
}

void InserisciMembroATS(db::Connection& db, const MembroATS& membro, bool capofila) {
  db.execute(QStringLiteral("INSERT INTO CorsiOperAtt (NumDoma, GrupOpe, Operatore, Componente, Capofila) "
                            "VALUES (?, ?, ?, ?, ?)"),
             Chiave(membro) << (capofila ? 1 : 0));
}

int RimuoviMembroATS(db::Connection& db, const MembroATS& membro) {
  return db.execute(QStringLiteral("DELETE FROM CorsiOperAtt WHERE ") + kRiga, Chiave(membro));
}

// `membro` must carry the site as stored now, since it finds the row. The new site goes in front
// because SET comes before WHERE: changing site 0 to 3 binds 3, the application, the group, the
// code, then 0.
int ImpostaSedeMembroATS(db::Connection& db, const MembroATS& membro, const QVariant& sede) {
  return db.execute(QStringLiteral("UPDATE CorsiOperAtt SET Componente = ? WHERE ") + kRiga,
                    QVariantList{sede} + Chiave(membro));
}

std::optional<MembroATS> PrimaRigaMembroATS(db::Connection& db, int numDoma, const QString& gruppo, qint64 operatore) {
  const QVariantList parametri{numDoma, gruppo, operatore};
  const QString dove = QStringLiteral(" FROM CorsiOperAtt WHERE NumDoma = ? AND GrupOpe = ? AND Operatore = ?");
  // A Null site is a legitimate answer, so the count, not the site read below, decides whether the
  // member has a row.
  if (db.scalar(QStringLiteral("SELECT COUNT(*)") + dove, parametri).toInt() == 0) return std::nullopt;
  const QVariant sede = db.scalar(QStringLiteral("SELECT Componente") + dove + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                  parametri);
  return MembroATS{numDoma, gruppo, operatore, sede};
}

int ContaCorsiCollegati(db::Connection& db, int numDoma) {
  return Conta(db, QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE NumDoma = ?"), numDoma);
}
