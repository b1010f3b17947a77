#pragma once
// Opens an address in the user's browser; an address no browser took is an error the user sees.
#include <QString>

// Opens the address with the wait pointer on meanwhile. True when it was handed to a browser;
// otherwise "Errore 5", a line break and "Impossibile aprire l'indirizzo " with the address
// (critical icon, titled "Errore di collegamento"), and false.
bool ApriIndirizzo(const QString& indirizzo);
