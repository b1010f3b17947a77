/*
 * Implements the application archive on the shared Installazione recordset. Both operations first
 * pass through the same filter on group and operator, so reading and adding work on one operator's
 * rows.
 */
#include "transmission/numero_domanda.h"

#include "platform/db/filter.h"
#include "shared/de.h"

namespace {

// The applications of the database, through the data environment's Installazione recordset, which
// stays open, filtered on the operator, with the new row current.
class ArchivioDomandeDB : public ArchivioDomande {
 public:
  // Rows with a null Domanda are left out; duplicates are kept, and no order is imposed here. An
  // operator without rows gives an empty list.
  QList<int> Progressivi(const QString& gruppo, const QString& operatore) override {
    db::Recordset& rs = Filtrato(gruppo, operatore);
    QList<int> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (!rs.isNull(u"Domanda")) out.append(rs.value(u"Domanda").toInt());
    return out;
  }

  void Aggiungi(const QString& gruppo, const QString& operatore, int numDoma, int domanda) override {
    db::Recordset& rs = Filtrato(gruppo, operatore);
    rs.addNew();
    try {
      rs.setValue(u"GrupOpe", gruppo);
      rs.setValue(u"Operatore", operatore.toInt());
      rs.setValue(u"NumDoma", numDoma);
      rs.setValue(u"Domanda", domanda);
      rs.setValue(u"Prov", QStringLiteral("000"));
      rs.update();
    } catch (...) {
      // Drops the half-filled row, since the recordset is shared and stays open; the error then
      // goes on to the caller.
      rs.cancelUpdate();
      throw;
    }
  }

 private:
  static db::Recordset& Filtrato(const QString& gruppo, const QString& operatore) {
    db::Recordset& rs = DE.rs(u"Installazione");
    if (!rs.isOpen()) rs.open();
    // The operator is compared as a number, as it is stored: "007" and "7" select the same rows.
    rs.setFilter(db::eq(QStringLiteral("GrupOpe"), gruppo) && db::eq(QStringLiteral("Operatore"), operatore.toInt()));
    return rs;
  }
};

}  // namespace

// One instance, created on the first call, serves the whole program; callers must not delete it.
ArchivioDomande& ArchivioDomandeDatabase() {
  static ArchivioDomandeDB archivio;
  return archivio;
}
