#pragma once
// Opening a web address from a link of a window.
#include <QString>

// Opens the address with the user's default program, the wait pointer on meanwhile. An address
// that cannot be opened shows "Errore 5", a line break and "Impossibile aprire l'indirizzo " with
// the address (critical icon, titled "Errore di collegamento") and gives false.
bool ApriSitoWeb(const QString& indirizzo);
