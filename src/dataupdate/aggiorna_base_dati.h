#pragma once
// The database update of a SERVER installation: the decoding tables and, when a register download
// is in the program folder, the register, with a safety copy put back when a loader fails. The
// database is held exclusively from the start of the update to its end, then opened again in the
// installation's usual mode; what the update says meanwhile is shown after, and a question it must
// ask first (an empty table file) waits with the database let go.
#include "dataupdate/finestra_attesa.h"
#include "platform/text/file_identity.h"
#include "shared/db_backup.h"

enum class EsitoAggiornamento {
  Rifiutato,      // not a SERVER installation: nothing done
  SoloTabelle,    // no register download: only the decoding tables found were loaded
  Aggiornato,     // the register was updated (rows of printed applications left as they were)
  NonAggiornato,  // the register was not updated: files refused, no safety copy, or a loader failed
  Sostituito,     // the companies downloaded (aziende) were no longer in the folder: nothing loaded
};

// A failed exclusive opening deletes the *.tx1 files and ends the program (ui::ProgramEnd).
// riapertura opens the database again after the safety copy and its restore. aziende, for the
// company command: the company files it downloaded, loaded only while the folder still holds them.
// Each load holds the program folder's lock; what it says is shown after both are let go.
EsitoAggiornamento AggiornaBaseDati(FinestraAttesa& main, const RiaperturaDB& riapertura = {},
                                    const txt::StandingFiles* aziende = nullptr);

// The register part: true when the register was updated. Runs on the exclusive connection and
// leaves it exclusive. The offer of its log waits for the end of the caller's ui::DeferredBoxes.
bool AggiornaDatiOperatori(const RiaperturaDB& riapertura = {});
