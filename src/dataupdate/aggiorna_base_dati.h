#pragma once
// The database update of a SERVER installation: the decoding tables and, when a register download
// is in the program folder, the register, with a safety copy put back when a loader fails. The
// database is held exclusively from the start of the update to its end, then opened again in the
// installation's usual mode.
#include "dataupdate/finestra_attesa.h"
#include "shared/db_backup.h"

enum class EsitoAggiornamento {
  Rifiutato,      // not a SERVER installation: nothing done
  SoloTabelle,    // no register download: only the decoding tables found were loaded
  Aggiornato,     // the register was updated (rows of printed applications left as they were)
  NonAggiornato,  // the register was not updated: files refused, no safety copy, or a loader failed
};

// A failed exclusive opening deletes the *.tx1 files and ends the program (ui::ProgramEnd).
// riapertura opens the database again after the safety copy and its restore.
EsitoAggiornamento AggiornaBaseDati(FinestraAttesa& main, const RiaperturaDB& riapertura = {});

// The register part: true when the register was updated. Runs on the exclusive connection and
// leaves it exclusive.
bool AggiornaDatiOperatori(const RiaperturaDB& riapertura = {});
