/*
 * Reads and writes per-user values in an INI file, through a QSettings object opened for each call
 * and closed at its end.
 */
#include "transmission/valori_utente.h"

#include <QSettings>

namespace {
// QSettings can be neither copied nor moved, so this must return the temporary directly, without a
// named local.
QSettings Archivio() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavra"), QStringLiteral("VESTRAMIL"));
}
}  // namespace

QString LeggiValoreUtente(const QString& nome, const QString& predefinito) {
  return Archivio().value(nome, predefinito).toString();
}

void ScriviValoreUtente(const QString& nome, const QString& valore) {
  QSettings s = Archivio();
  s.setValue(nome, valore);
  s.sync();
}
