#pragma once
// The company register picker's rules: the groups it shows, its three searches and the check of its
// dormant mode, over plain values and the database.
#include <QString>

#include "platform/db/filter.h"

namespace db {
class Connection;
}

// One group of the register; the picker shows A to D only.
db::Filter FiltroGruppo(const QString& gruppo);
// Groups A, B, C and D.
db::Filter FiltroTuttiGruppi();

enum class RicercaAzienda { Denominazione, CodiceFiscale, PartitaIVA };
// The typed text taken literally: the name contains it anywhere (no character of it is a
// wildcard), the fiscal code or the VAT number equals it; letters compare without regard to case.
db::Filter CriterioRicerca(RicercaAzienda ricerca, const QString& testo);

// True when CorsiOperAziende already pairs the company with the application's operator.
bool AziendaGiaSelezionata(db::Connection& db, int numDoma, const QString& gruppo, qint64 operatore,
                           const QString& gruppoAzienda, qint64 operatoreAzienda);
