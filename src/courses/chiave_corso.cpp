/*
 * Builds course keys and turns them into database filters. A key is taken either from the global
 * context and the window's labels or from a row of a recordset. The filters nest from application
 * to site, number and single row, each adding one condition to the wider one, so a change to
 * Domanda reaches them all.
 */
#include "courses/chiave_corso.h"

#include "courses/valori_corso.h"
#include "platform/db/recordset.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"

ChiaveCorso ChiaveCorso::DellaSede(const QString& corso, const QString& accorp) {
  // The site is kept as text in the global context: " 12 " gives 12, and a text that is no number
  // gives 0.
  return {gNumDoma, gGrOpe, OperCorrente(), gSedeInteressata.trimmed().toLongLong(), corso, accorp};
}

ChiaveCorso ChiaveCorso::Mostrato(const CourseValues& valori) { return DellaSede(valori.lblCorso, valori.lblAccorp); }

ChiaveCorso ChiaveCorso::DellaRiga(const db::Recordset& rs) {
  return {rs.value(u"NumDoma").toInt(),        rs.text(u"GrupOpe"), rs.value(u"Operatore").toLongLong(),
          rs.value(u"SedeInteressata").toLongLong(), rs.text(u"Corso"), rs.text(u"Accorp")};
}

db::Filter ChiaveCorso::Domanda() const {
  return db::eq(QStringLiteral("GrupOpe"), grupOpe) && db::eq(QStringLiteral("Operatore"), operatore) &&
         db::eq(QStringLiteral("NumDoma"), numDoma);
}

db::Filter ChiaveCorso::Sede() const { return Domanda() && db::eq(QStringLiteral("SedeInteressata"), sede); }

db::Filter ChiaveCorso::Numero() const { return Sede() && db::eq(QStringLiteral("Corso"), corso); }

db::Filter ChiaveCorso::Riga() const { return Numero() && db::eq(QStringLiteral("Accorp"), accorp); }
