/*
 * Writes and deletes a site's forecast hours in CorsiCompoOre. sede.filtro() selects the rows of
 * the site, and a condition on CodDiret narrows them to one directive; without it, the whole site
 * is deleted.
 */
#include "sites/ore_direttive.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "shared/value_helpers.h"

namespace {

void Cancella(db::Connection& db, const db::Filter& righe) {
  QVariantList parametri;
  // toSql also fills parametri with the values of the condition, so it has to run before execute.
  const QString sql = QStringLiteral("DELETE FROM CorsiCompoOre WHERE ") + righe.toSql(parametri);
  db.execute(sql, parametri);
}

}  // namespace

void ScriviOreDirettiva(db::Connection& db, const SedeDomanda& sede, qint64 codDiret, const QString& oreDiurne,
                        const QString& oreSerali) {
  // Both texts are converted before the recordset is opened, so a refused one stops the call
  // before any row is touched.
  const QVariant diurne = ConvertiValore(oreDiurne, QStringLiteral("L"));
  const QVariant serali = ConvertiValore(oreSerali, QStringLiteral("L"));
  QVariantList parametri;
  const db::Filter riga = sede.filtro() && db::eq(QStringLiteral("CodDiret"), codDiret);
  // A recordset of its own: whatever happens, nothing stays open for the next confirm.
  db::Recordset rs(&db);
  rs.open(QStringLiteral("SELECT * FROM CorsiCompoOre WHERE ") + riga.toSql(parametri), parametri);
  rs.setUpdateCriteria(db::UpdateCriteria::Key);
  // The keys are set only on a new row; the hours below go into either.
  if (rs.eof()) {
    rs.addNew();
    sede.scrivi(rs);
    rs.setValue(u"CodDiret", codDiret);
  }
  rs.setValue(u"OreDiurne", diurne);
  rs.setValue(u"OreSerali", serali);
  rs.update();
  rs.close();
}

void CancellaOreDirettiva(db::Connection& db, const SedeDomanda& sede, qint64 codDiret) {
  Cancella(db, sede.filtro() && db::eq(QStringLiteral("CodDiret"), codDiret));
}

void CancellaOreSede(db::Connection& db, const SedeDomanda& sede) { Cancella(db, sede.filtro()); }
