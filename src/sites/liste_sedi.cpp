/*
 * Walks two recordsets, compo_ and occ_, as one sequence, with attiva_ telling which is current.
 * Passa is the one place that makes a list current; Apri, Muovi and VaiA rely on its result to
 * cross over or stay. The recordsets, the counts and the MIN/MAX lookups all build on sql and
 * parametri, so they select by the same conditions. Apri has to succeed before the row methods or
 * moves are used: with attiva_ at Nessuna they fall back on compo_, which is then not open.
 */
#include "sites/liste_sedi.h"

#include "platform/db/connection.h"
#include "platform/text/variant.h"

ListeSedi::ListeSedi(db::Connection& db, const QString& gruppo, qint64 operatore, int numDoma)
    : db_(db), gruppo_(gruppo), operatore_(operatore), numDoma_(numDoma), compo_(&db), occ_(&db) {}

QString ListeSedi::sql(Lista l) const {
  if (l == Lista::Componenti)
    return QStringLiteral("SELECT * FROM QryCompo WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
                          " ORDER BY Componente");
  // The subquery leaves one row per occasional site: if components 3 and 7 both use site 20, only
  // the row of component 3 remains.
  return QStringLiteral(
      "SELECT * FROM QrySediOccUtil q WHERE GrupOpe = ? AND Operatore = ? AND NumDoma = ?"
      " AND Componente = (SELECT MIN(u.Componente) FROM CorsiSediOccUtil u WHERE u.GrupOpe = q.GrupOpe"
      " AND u.Operatore = q.Operatore AND u.SedeOcc = q.\"CorsiSediOccUtil.SedeOcc\")"
      " ORDER BY \"CorsiSediOccUtil.SedeOcc\"");
}

// The dot is part of the view's column name, so the double quotes are needed; unquoted, the name
// would read as a table and its column.
QString ListeSedi::colonnaCodice(Lista l) const {
  return l == Lista::Componenti ? QStringLiteral("Componente") : QStringLiteral("\"CorsiSediOccUtil.SedeOcc\"");
}

QVariantList ListeSedi::parametri() const { return {gruppo_, operatore_, numDoma_}; }

QString ListeSedi::ListaAttiva() const {
  switch (attiva_) {
    case Lista::Componenti: return QStringLiteral("QryCompo");
    case Lista::SediOccasionali: return QStringLiteral("QrySediOccUtil");
    default: return QString();
  }
}

db::Recordset& ListeSedi::rs() { return lista(attiva_); }

DatiSede ListeSedi::sede() const {
  return LeggiSede(occasionale() ? occ_ : compo_, occasionale());
}

qint64 ListeSedi::codice() const { return sede().codice.toLongLong(); }

bool ListeSedi::Apri() {
  return Passa(Lista::Componenti) || Passa(Lista::SediOccasionali);
}

void ListeSedi::Chiudi() {
  compo_.close();
  occ_.close();
  attiva_ = Lista::Nessuna;
}

bool ListeSedi::Passa(Lista l) {
  // The list shown stays open until the other one is read, so a failure changes nothing.
  db::Recordset& nuova = lista(l);
  nuova.close();
  nuova.open(sql(l), parametri());
  nuova.setUpdateCriteria(db::UpdateCriteria::Key);
  if (nuova.recordCount() == 0) {
    // An empty list that was not current is closed again. If the current list itself turns out
    // empty, it stays open and current.
    if (l != attiva_) nuova.close();
    return false;
  }
  if (attiva_ != l && attiva_ != Lista::Nessuna) lista(attiva_).close();
  attiva_ = l;
  nuova.moveFirst();
  return true;
}

void ListeSedi::Rileggi() { rs().requery(true); }

void ListeSedi::Muovi(Direzione dove) {
  // r stays bound to the list that was current on entry. After a successful Passa that list is
  // closed, so the new one has to be fetched through rs().
  db::Recordset& r = rs();
  const bool componenti = attiva_ == Lista::Componenti;
  if (dove == Direzione::Primo) {
    if (componenti || !Passa(Lista::Componenti)) r.moveFirst();
  } else if (dove == Direzione::Ultimo) {
    if (!componenti || !Passa(Lista::SediOccasionali)) r.moveLast();
    else rs().moveLast();
  } else if (dove == Direzione::Precedente) {
    // With components 1 and 2 and occasional site 9, going back from 9 gives 2, and going back
    // from 1 returns to 1.
    if (!r.bof()) r.movePrevious();
    if (r.bof()) {
      if (!componenti && Passa(Lista::Componenti)) rs().moveLast();
      else r.moveFirst();
    }
  } else if (dove == Direzione::Successivo) {
    if (!r.eof()) r.moveNext();
    // Passa leaves the new list on its first row, so a crossing needs no further move. Otherwise
    // moveLast undoes the step past the end.
    if (r.eof() && !(componenti && Passa(Lista::SediOccasionali))) r.moveLast();
  }
}

bool ListeSedi::VaiA(qint64 codice, bool occasionale) {
  const Lista l = occasionale ? Lista::SediOccasionali : Lista::Componenti;
  QVariantList p = parametri();
  p << codice;
  const QString esiste =
      QStringLiteral("SELECT COUNT(*) FROM (%1) WHERE %2 = ?").arg(sql(l), colonnaCodice(l));
  // Checked before any list is reread or opened, so an unknown code leaves the current row alone.
  if (db_.scalar(esiste, p).toLongLong() == 0) return false;
  if (l == attiva_) Rileggi();
  else if (!Passa(l)) return false;
  db::Recordset& r = rs();
  for (r.moveFirst(); !r.eof(); r.moveNext())
    if (this->codice() == codice) return true;
  // Gone between the check and the reading: the list's first site.
  r.moveFirst();
  return true;
}

qint64 ListeSedi::conta(Lista l) {
  return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(sql(l)), parametri()).toLongLong();
}

std::optional<qint64> ListeSedi::estremo(Lista l, bool ultimo) {
  const QVariant v = db_.scalar(
      QStringLiteral("SELECT %1(%2) FROM (%3)").arg(QLatin1String(ultimo ? "MAX" : "MIN"), colonnaCodice(l), sql(l)), parametri());
  // MIN and MAX over no rows give a null, which is how an empty list shows here.
  if (txt::isNull(v) || !v.isValid()) return std::nullopt;
  return v.toLongLong();
}

bool ListeSedi::EsisteCompo() { return conta(Lista::Componenti) > 0; }
bool ListeSedi::EsisteSedeOcc() { return conta(Lista::SediOccasionali) > 0; }
bool ListeSedi::CountComp() { return conta(Lista::Componenti) + conta(Lista::SediOccasionali) >= 2; }

std::optional<qint64> ListeSedi::CercaFirstComp() {
  if (auto primo = estremo(Lista::Componenti, false)) return primo;
  return estremo(Lista::SediOccasionali, false);
}

std::optional<qint64> ListeSedi::CercaLastComp() {
  // Occasional sites close the sequence, so their highest code wins even when a component has a
  // higher one.
  if (auto ultimo = estremo(Lista::SediOccasionali, true)) return ultimo;
  return estremo(Lista::Componenti, true);
}
