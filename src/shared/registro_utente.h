#pragma once
// The per-user values of application "Tavra", section "VESTRAMIL" (e-mail address, proxy,
// display options): an INI file in the user's configuration folder,
// $XDG_CONFIG_HOME/Tavra/VESTRAMIL.ini, group [VESTRAMIL].
#include <QList>
#include <QPair>
#include <QString>

// The value of a key, or `predefinito` when it is not stored.
QString LeggiValoreUtente(const QString& chiave, const QString& predefinito = QString());
// Stores the values (key, value) in one write of the file: true once the file holds every one.
// Otherwise (a full disk, a file or folder that cannot be written) false, and every reader goes on
// reading what the file holds.
[[nodiscard]] bool ScriviValoriUtente(const QList<QPair<QString, QString>>& valori);
[[nodiscard]] bool ScriviValoreUtente(const QString& chiave, const QString& valore);
// The file that holds the values.
QString FileValoriUtente();
// What a failed write tells the user: "Impossibile memorizzare <cosa>: il file <file> non si può
// scrivere (sola lettura o disco pieno)."
QString TestoValoreNonMemorizzato(const QString& cosa);
