#include "shared/globals.h"

#include <QCoreApplication>
#include <QDir>

QString gPathApp;
QString gNomeFileDB;
QString gPathDB;
QString gFileHelp;
QString gCredenzialiServer;
const QString gCodSedeLegale = QStringLiteral("SL");
const QString gTitoloProgramma = QStringLiteral("Ardentia");
QString gTipoInstallazione;
QString gVersione;

void ImpostaCartellaProgramma() {
  QString home = qEnvironmentVariable("VESTRAMIL_HOME");
  if (home.isEmpty()) home = QCoreApplication::applicationDirPath();
  gPathApp = QDir::cleanPath(QDir(home).absolutePath());
  if (!gPathApp.endsWith('/')) gPathApp += '/';
}
