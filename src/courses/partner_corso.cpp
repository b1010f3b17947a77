/*
 * Reads, writes and deletes the partner rows of a course in CorsiPartner. Reading and writing open
 * the same selection, course number plus fiscal code, so the row changed is the one a read would
 * have returned. Deleting works on whatever filter the caller gives.
 */
#include "courses/partner_corso.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace {

// The course's rows of that fiscal code, opened for writing by key.
void ApriPartner(db::Recordset& rs, const ChiaveCorso& corso, const QString& codFiscale) {
  QVariantList p;
  const QString filtro = (corso.Numero() && db::eq(QStringLiteral("CodFiscale"), codFiscale)).toSql(p);
  rs.open(QStringLiteral("SELECT * FROM CorsiPartner WHERE ") + filtro, p);
  rs.setUpdateCriteria(db::UpdateCriteria::Key);
}

}  // namespace

std::optional<RigaPartner> LeggiPartner(db::Connection& c, const ChiaveCorso& corso, const QString& codFiscale) {
  db::Recordset rs(&c);
  ApriPartner(rs, corso, codFiscale);
  if (rs.eof()) return std::nullopt;
  return RigaPartner{rs.text(u"CodFiscale"), rs.text(u"Denominazione"), rs.text(u"AttivitaSvolta")};
}

void ScriviPartner(db::Connection& c, const ChiaveCorso& corso, const RigaPartner& riga, const QString& esistente) {
  db::Recordset rs(&c);
  ApriPartner(rs, corso, esistente);
  // A new row needs no match, so the end-of-rows test applies only when an existing row is to be
  // changed.
  if (esistente.isEmpty()) rs.addNew();
  else if (rs.eof()) throw db::Error(db::ErrorKind::RowChanged);
  try {
    // The key is written on a change too: a row found through the course number takes the Accorp
    // of `corso`, whichever it had.
    rs.setValue(u"NumDoma", corso.numDoma);
    rs.setValue(u"GrupOpe", corso.grupOpe);
    rs.setValue(u"Operatore", corso.operatore);
    rs.setValue(u"SedeInteressata", corso.sede);
    rs.setValue(u"Corso", corso.corso);
    rs.setValue(u"Accorp", corso.accorp);
    rs.setValue(u"CodFiscale", riga.codFiscale);
    rs.setValue(u"Denominazione", riga.denominazione);
    rs.setValue(u"AttivitaSvolta", riga.attivitaSvolta);
    rs.update();
  } catch (...) {
    // Drops the half-filled row before the error goes on, unchanged, to the caller.
    rs.cancelUpdate();
    throw;
  }
}

int CancellaPartner(db::Connection& c, const db::Filter& filtro) {
  QVariantList p;
  // Built in its own statement because toSql fills p, which must be complete before execute
  // receives it.
  const QString condizione = filtro.toSql(p);
  return c.execute(QStringLiteral("DELETE FROM CorsiPartner WHERE ") + condizione, p);
}
