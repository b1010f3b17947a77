#include "shared/registro_utente.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kSezione = QStringLiteral("VESTRAMIL");
}

QString FileValoriUtente() {
  // Read at every call: the folder follows XDG_CONFIG_HOME, which QSettings would fix once per run.
  QString cartella = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (cartella.isEmpty()) cartella = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return cartella + QStringLiteral("/Tavra/VESTRAMIL.ini");
}

QString LeggiValoreUtente(const QString& chiave, const QString& predefinito) {
  QSettings valori(FileValoriUtente(), QSettings::IniFormat);
  valori.beginGroup(kSezione);
  return valori.value(chiave, predefinito).toString();
}

void ScriviValoreUtente(const QString& chiave, const QString& valore) {
  QSettings valori(FileValoriUtente(), QSettings::IniFormat);
  valori.beginGroup(kSezione);
  valori.setValue(chiave, valore);
  valori.sync();
}
