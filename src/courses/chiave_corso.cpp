#include "courses/chiave_corso.h"

#include "courses/valori_corso.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"

ChiaveCorso ChiaveCorso::Mostrato(const CourseValues& valori) {
  return {gNumDoma, gGrOpe, OperCorrente(), gSedeInteressata.trimmed().toLongLong(), valori.lblCorso, valori.lblAccorp};
}

db::Filter ChiaveCorso::Domanda() const {
  return db::eq(QStringLiteral("GrupOpe"), grupOpe) && db::eq(QStringLiteral("Operatore"), operatore) &&
         db::eq(QStringLiteral("NumDoma"), numDoma);
}

db::Filter ChiaveCorso::Sede() const { return Domanda() && db::eq(QStringLiteral("SedeInteressata"), sede); }

db::Filter ChiaveCorso::Numero() const { return Sede() && db::eq(QStringLiteral("Corso"), corso); }

db::Filter ChiaveCorso::Riga() const { return Numero() && db::eq(QStringLiteral("Accorp"), accorp); }
