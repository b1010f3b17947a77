#pragma once
// What a print is asked to do, set by whoever opens the print dialogs or the print window and read
// while it prints.
#include <QString>

#include "platform/db/filter.h"

// Print modes the callers of the print dialogs set.
inline const QString kStampaBozza = QStringLiteral("Stampa Bozza");
inline const QString kStampaDefinitivo = QStringLiteral("Stampa Definitivo");

// "Stampa Bozza" (draft) or "Stampa Definitivo" (final): set before the print dialogs open.
extern QString gModoStampa;
// "BOZZA", "ORIGINALE" or "BOZZA CORSO": the print type every page shows.
extern QString gTipoStampa;
// Pause after each printed page, in milliseconds; 0 for none.
extern int gIntervalloStampa;
// Which sites the full print covers: "UL" one component, "SO" one occasional site, "" all.
extern QString gTipoSedeStampa;
// The chosen component (gFiltroOpe AND Componente) or occasional site (gFiltroOpe AND
// CorsiSediOcc.SedeOcc); no row at all while not chosen.
extern db::Filter gFiltroSedeStampa;
extern db::Filter gFiltroSedeOccStampa;
// Set once a final print has sent every page to the printer or to its file without an error;
// never cleared by the print dialogs.
extern bool gOriginaleStampato;
