#pragma once
// State of the start-up shared with the later windows.
#include <QString>

// True when this start ran the first installation.
extern bool gPrimaInstallazione;
// True while the first installation runs: cancelling the download then ends the program.
extern bool gAvvioInCorso;

// The database globals from the full path of the database file: gPathDB the path, gNomeFileDB the
// file's name without its folder.
void ImpostaPercorsoBaseDati(const QString& percorso);
