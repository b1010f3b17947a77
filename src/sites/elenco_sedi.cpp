/*
 * Builds the lists from which a site or component is picked and answers the small questions around
 * them. Each list function hands its SQL and a row builder to Voci, which pairs the code in the
 * first column with the text the builder composes. The Riga functions do that composing from plain
 * values, so they need no database. The remaining functions read a single value, either a count or
 * the first code of an ordered query.
 */
#include "sites/elenco_sedi.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/variant.h"
#include "shared/text_helpers.h"

namespace {

const QString kTrattino = QStringLiteral(" - ");

QString Testo(const QVariant& v) { return txt::valueText(v); }

QString CellaCodice(const QVariant& codice) { return AllineaTesto(Testo(codice), 5, QStringLiteral("sx")); }

// The first 20 characters and the cut mark, padded to 21.
QString CellaTesto(const QVariant& valore) {
  // A text of 25 characters keeps 20 and gets the cut mark; one of exactly 20 is whole, and the
  // padding to 21 keeps the next column in line either way.
  const QString testo = Testo(valore);
  return AllineaTesto(testo.left(20) + SegnoTroncamento(testo, 20), 21, QStringLiteral("sx"));
}

// One row per record of the query: its code from the first column, its text from the builder.
template <typename Riga>
QList<VoceSede> Voci(db::Connection& db, const QString& sql, const QVariantList& parametri, Riga riga) {
  // The builder reads columns by position, so the order of the SELECT list and the indexes in the
  // lambda must change together, with the code staying in column 0. An empty result gives an empty
  // list.
  db::Recordset rs(&db);
  rs.open(sql, parametri);
  QList<VoceSede> voci;
  for (; !rs.eof(); rs.moveNext()) voci.append({rs.value(0).toLongLong(), riga(rs)});
  rs.close();
  return voci;
}

// An empty answer is kept apart from a code: toLongLong would turn a Null or invalid value into 0,
// which callers could not tell from a real one.
std::optional<qint64> PrimoCodice(db::Connection& db, const QString& sql, const QVariantList& parametri) {
  const QVariant codice = db.scalar(sql, parametri);
  if (txt::isNull(codice) || !codice.isValid()) return std::nullopt;
  return codice.toLongLong();
}

}  // namespace

QString RigaComponente(const QVariant& codice, const QVariant& nome, const QVariant& tipo, const QVariant& indirizzo) {
  return CellaCodice(codice) + kTrattino + CellaTesto(nome) + kTrattino + Testo(tipo) + kTrattino + Testo(indirizzo);
}

QString RigaSedeOccasionale(const QVariant& codice, const QVariant& nome, const QVariant& indirizzo) {
  return CellaCodice(codice) + kTrattino + CellaTesto(nome) + kTrattino + CellaTesto(indirizzo) +
         QStringLiteral("   (SEDE OCCASIONALE)");
}

// The code is not padded here, so the names line up only between codes of equal width.
QString RigaComponenteATS(const QVariant& codice, const QVariant& nome) {
  return Testo(codice) + kTrattino + Testo(nome).left(35);
}

// The name is cut at 35 characters without a mark and without padding, unlike the cells of the
// site picker.
QString RigaCompoRes(const QVariant& codice, const QVariant& nome, const QVariant& tipo, const QVariant& indirizzo) {
  return RiempiSpazi(codice, 3) + kTrattino + Testo(nome).left(35) + kTrattino + Testo(tipo) + kTrattino +
         Testo(indirizzo);
}

// Two queries run one after the other, and the second list is appended to the first. The order by
// code therefore holds within each kind: components 3 and 7 with occasional site 2 give 3, 7, 2.
QList<VoceSede> SediOperatore(db::Connection& db, const QString& gruppo, qint64 operatore) {
  // The site views repeat a site once per application of its operator (and an occasional site
  // once per component that uses it): each site is taken once.
  QList<VoceSede> sedi = Voci(
      db,
      QStringLiteral("SELECT DISTINCT Componente, \"CorsiCompo.Denominazione\", TipoCompo, Indirizzo FROM QryCompo"
                     " WHERE GrupOpe = ? AND Operatore = ? ORDER BY Componente"),
      {gruppo, operatore}, [](const db::Recordset& rs) {
        return RigaComponente(rs.value(0), rs.value(1), rs.value(2), rs.value(3));
      });
  sedi += Voci(db,
               QStringLiteral("SELECT DISTINCT \"CorsiSediOccUtil.SedeOcc\", \"CorsiSediOcc.Denominazione\", Indirizzo"
                              " FROM QrySediOccUtil WHERE GrupOpe = ? AND Operatore = ?"
                              " ORDER BY \"CorsiSediOccUtil.SedeOcc\""),
               {gruppo, operatore},
               [](const db::Recordset& rs) { return RigaSedeOccasionale(rs.value(0), rs.value(1), rs.value(2)); });
  return sedi;
}

// The application number sorts before the site code, so component 9 in application 1 wins over
// component 2 in application 3. The occasional sites are queried only when no component was found.
std::optional<qint64> SedeConCorsi(db::Connection& db, const QString& gruppo, qint64 operatore) {
  const QVariantList parametri{gruppo, operatore};
  if (auto componente = PrimoCodice(db,
                                    QStringLiteral("SELECT Componente FROM QryCompoCorsi WHERE GrupOpe = ? AND "
                                                   "Operatore = ? ORDER BY NumDoma, Componente LIMIT 1"),
                                    parametri))
    return componente;
  return PrimoCodice(db,
                     QStringLiteral("SELECT \"CorsiSediOccUtil.SedeOcc\" FROM QrySediOccUtilCorsi WHERE GrupOpe = ? AND "
                                    "Operatore = ? ORDER BY NumDoma, \"CorsiSediOccUtil.SedeOcc\" LIMIT 1"),
                     parametri);
}

bool HaCorsi(db::Connection& db, const db::Filter& filtro) {
  QVariantList parametri;
  // The condition is built in its own statement because toSql also fills the parameters: inside
  // the scalar call the order in which arguments are evaluated would not be guaranteed.
  const QString condizione = (filtro && db::eq(QStringLiteral("SchedaHand"), 1)).toSql(parametri);
  return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiProp WHERE ") + condizione, parametri).toLongLong() > 0;
}

QList<VoceSede> ComponentiATS(db::Connection& db, const QString& gruppo, qint64 operatore) {
  return Voci(db,
              QStringLiteral("SELECT Componente, Denominazione FROM Componenti WHERE GrupOpe = ? AND Operatore = ?"
                             " ORDER BY GrupOpe, Operatore, Componente"),
              {gruppo, operatore}, [](const db::Recordset& rs) { return RigaComponenteATS(rs.value(0), rs.value(1)); });
}

// All four values must match, so the same member with a different component does not count as
// present.
bool ComponenteATSPresente(db::Connection& db, int numDoma, const QString& gruppo, qint64 operatore,
                           qint64 componente) {
  return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAtt WHERE NumDoma = ? AND GrupOpe = ? AND "
                                  "Operatore = ? AND Componente = ?"),
                   {numDoma, gruppo, operatore, componente})
             .toLongLong() > 0;
}

// The inner join does the filtering: a component whose CodComune has no match in Comuni produces
// no row. The columns of Comuni are not read.
QList<VoceSede> ComponentiResponsabili(db::Connection& db, const QString& gruppo, qint64 operatore) {
  // Only components with a known municipality can answer for a course.
  return Voci(db,
              QStringLiteral("SELECT c.Componente, c.Denominazione, c.TipoCompo, c.Indirizzo FROM CorsiCompo c"
                             " JOIN Comuni m ON c.CodComune = m.CodComune WHERE c.GrupOpe = ? AND c.Operatore = ?"
                             " ORDER BY c.GrupOpe, c.Operatore, c.Componente"),
              {gruppo, operatore}, [](const db::Recordset& rs) {
                return RigaCompoRes(rs.value(0), rs.value(1), rs.value(2), rs.value(3));
              });
}
