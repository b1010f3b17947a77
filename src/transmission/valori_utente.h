#pragma once
// Per-user values of the program (organisation "Tavra", application "VESTRAMIL"): e-mail address,
// proxy and port.
#include <QString>

QString LeggiValoreUtente(const QString& nome, const QString& predefinito = QString());
void ScriviValoreUtente(const QString& nome, const QString& valore);
