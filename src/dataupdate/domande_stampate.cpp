/*
 * Collects in one query the operators having a nonzero DomandaStampata, then answers lookups from
 * memory; both sides fold the group's A-Z, so "A" and "a" meet.
 */
#include "dataupdate/domande_stampate.h"

#include "platform/db/row_reader.h"
#include "shared/de.h"

namespace {

// The case the database ignores in the group's comparison: A-Z only.
QString Piegato(QString testo) {
  for (QChar& c : testo)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return testo;
}

}  // namespace

DomandeStampate::DomandeStampate() {
  using S = db::RowReader::Storage;
  db::RowReader r(CorsiDB, QStringLiteral("SELECT GrupOpe, Operatore FROM Installazione WHERE DomandaStampata <> 0"));
  while (r.next()) {
    // A NULL or differently typed value makes no usable key, so one such row turns every answer to
    // true.
    if (r.storage(0) != S::Text || r.storage(1) != S::Integer) {
      tutti_ = true;
      continue;
    }
    operatori_.insert({Piegato(r.value(0).toString()), r.integer(1)});
  }
}

bool DomandeStampate::Possibile(const QString& grupOpe, qint64 operatore) const {
  return tutti_ || operatori_.contains({Piegato(grupOpe), operatore});
}
