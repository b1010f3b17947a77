/*
 * Builds the search and group conditions for the company register, and checks in the database
 * whether a company is already paired with an operator. The filters only describe a condition,
 * which the caller applies; AziendaGiaSelezionata is the one function here that runs a query.
 */
#include "operator/elenco_aziende.h"

#include "platform/db/connection.h"

db::Filter FiltroGruppo(const QString& gruppo) { return db::eq(QStringLiteral("GrupOpe"), gruppo); }

db::Filter FiltroTuttiGruppi() {
  return FiltroGruppo(QStringLiteral("A")) || FiltroGruppo(QStringLiteral("B")) || FiltroGruppo(QStringLiteral("C")) ||
         FiltroGruppo(QStringLiteral("D"));
}

db::Filter CriterioRicerca(RicercaAzienda ricerca, const QString& testo) {
  switch (ricerca) {
    case RicercaAzienda::Denominazione: return db::contains(QStringLiteral("Denominazione"), testo);
    case RicercaAzienda::CodiceFiscale: return db::eq(QStringLiteral("CodFisc"), testo);
    // Leaves for the return after the switch, so that every path gives a filter.
    case RicercaAzienda::PartitaIVA: break;
  }
  return db::eq(QStringLiteral("PartitaIVA"), testo);
}

bool AziendaGiaSelezionata(db::Connection& db, int numDoma, const QString& gruppo, qint64 operatore,
                           const QString& gruppoAzienda, qint64 operatoreAzienda) {
  // The values follow the order of the question marks.
  return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CorsiOperAziende WHERE NumDoma = ? AND GrupOpe = ? AND "
                                  "Operatore = ? AND GrupOpeAzienda = ? AND OperatoreAzienda = ?"),
                   {numDoma, gruppo, operatore, gruppoAzienda, operatoreAzienda})
             .toLongLong() > 0;
}
