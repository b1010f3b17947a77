#pragma once
// What a print is asked to do, set by whoever opens the print window and read while it prints.
#include <QString>

// "BOZZA", "ORIGINALE" or "BOZZA CORSO": the print type every page shows.
extern QString gTipoStampa;
// Pause after each printed page, in milliseconds; 0 for none.
extern int gIntervalloStampa;
