#pragma once
// The steps of the start-up sequence, as plain procedures on the settings file, the database and
// the interaction service. Each ends the program (ui::ProgramEnd) after its message where the
// start cannot go on.
#include <functional>

class IAvanzamentoCaricamento;

// The settings file exists and says the installation type; without a type, the first-run dialogs
// choose it and the database, and the choice is written. primaDelDialogo runs before the first-run
// dialog opens (the start-up window closes its splash).
void ControllaImpostazioni(const std::function<void()>& primaDelDialogo = {});
// Empties Database, NFileDB and Tipo so that the next start asks again.
void AzzeraImpostazioni();
// Reads the settings, sets the path and account globals, makes the shared opening of the database
// (with esclusivo, the exclusive one) and loads the main window once: caricamentoMain, which the
// start-up window is given by the main-window subsystem; without one, the check below.
void Inizializza();
void Inizializza(bool esclusivo, const std::function<void()>& caricamentoMain = {});
// How the safety copy and its restore open the database again once the start has run: Inizializza,
// exclusive when asked.
void RiapriBaseDati(bool esclusivo);
// An empty operator register means a first start: a CLIENT is told to start the SERVER first and
// the program ends; a SERVER downloads the tables and the register and loads them.
void VerificaPrimaInstallazione(IAvanzamentoCaricamento& avvio);

// The SERVER/CLIENT check of the main window's load: gVersione from the settings file; neither
// value ends the program after its message. The main window calls it from its load.
void ControllaVersioneInstallazione();
// Forgets that the main window was loaded (tests run the sequence more than once).
void AzzeraStatoAvvio();
