#pragma once
// The per-user values of application "Tavra", section "VESTRAMIL" (e-mail address, proxy,
// display options): an INI file in the user's configuration folder,
// $XDG_CONFIG_HOME/Tavra/VESTRAMIL.ini, group [VESTRAMIL].
#include <QString>

// The value of a key, or `predefinito` when it is not stored.
QString LeggiValoreUtente(const QString& chiave, const QString& predefinito = QString());
void ScriviValoreUtente(const QString& chiave, const QString& valore);
// The file that holds the values.
QString FileValoriUtente();
