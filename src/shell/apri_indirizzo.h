#pragma once
// Opens an address in the user's browser; an address no browser took is an error the user sees.
#include <QString>

// True when the address was handed to a browser; false after the error box.
bool ApriIndirizzo(const QString& indirizzo);
