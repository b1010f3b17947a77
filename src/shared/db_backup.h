#pragma once
// The safety copy "<database>_BAK" taken around bulk loads, and its restore.
#include <QString>
#include <functional>

// How the two procedures below open the database again: set by Inizializza (the settings are
// read again and the shared opening made), by tests with their own. With esclusivo the opening
// must be exclusive. Without a hook, ApriConnessione (or the exclusive opening) is used.
using RiaperturaDB = std::function<void(bool esclusivo)>;
void ImpostaRiaperturaDB(RiaperturaDB hook);

// A byte copy of percorsoDB to percorsoDB + "_BAK", made while no connection is open and the
// exclusive lock is held; an earlier copy is replaced only once the new one is whole. Reopens
// through the hook. On failure: message, the connection opened again as it was, False.
bool Crea_DB_Backup(const QString& percorsoDB, bool esclusivo = false);
// Puts percorsoDB + "_BAK" back in place of percorsoDB with one atomic rename (nothing is
// deleted first; a missing copy fails with its message). Reopens through the hook.
bool Ripristina_DB_Backup(const QString& percorsoDB, bool esclusivo = false);
