#pragma once
// Query helpers of the windows: hours of a component, the province of a site, whether rows
// exist, and the course priority list of the current application.
#include <QString>

#include "platform/db/filter.h"

// Sum of one hours column of CorsiCompoOre for a component of the current application; 0 when
// there is none. colonna must be a column of CorsiCompoOre.
qint64 SommaOreComponente(const QString& componente, const QString& colonna);
// SigProv of a site: codes from 1000 are occasional sites, smaller codes components; "" when
// not found (errors are shown and give "").
QString RecuperaCompoProv(const QString& grupOpe, qint64 operatore, qint64 codice);
// True when the table or stored query holds a row that passes the filter; errors are shown and
// give False.
bool EsistonoRecord(const QString& sorgente, const db::Filter& filtro);
// Writes ElencoPrioritaDomanda<NumDoma>.txt in the program folder and shows it. Returns its path.
QString StampaElencoPriorita();
