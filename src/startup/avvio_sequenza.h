#pragma once
// The steps of the start-up sequence, as plain procedures on the settings file, the database and
// the interaction service. Each ends the program (ui::ProgramEnd) after its message where the
// start cannot go on.
#include <functional>

class IAvanzamentoCaricamento;

// The settings file exists and says the installation type; without a type, the first-run dialogs
// choose it and the database, and the choice is written.
void ControllaImpostazioni();
// Empties Database, NFileDB and Tipo so that the next start asks again.
void AzzeraImpostazioni();
// Reads the settings, sets the path and account globals, makes the shared opening of the database
// and loads the main window once. Also the way the safety copy and its restore open the database
// again (with esclusivo, the opening is exclusive).
void Inizializza();
void Inizializza(bool esclusivo);
// An empty operator register means a first start: a CLIENT is told to start the SERVER first and
// the program ends; a SERVER downloads the tables and the register and loads them.
void VerificaPrimaInstallazione(IAvanzamentoCaricamento& avvio);

// The SERVER/CLIENT check of the main window's load: gVersione from the settings file; neither
// value ends the program after its message. The main window calls it from its load.
void ControllaVersioneInstallazione();
// The main window's load as the start-up triggers it (once per run). Until the main window exists
// it is the check above.
void ImpostaCaricamentoMain(std::function<void()> caricamento);
// Closes the splash window, if one is shown (the first-run dialog is about to open).
void ImpostaChiusuraSplash(std::function<void()> chiudi);
// Forgets that the main window was loaded (tests run the sequence more than once).
void AzzeraStatoAvvio();
