#include "shared/globals.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/text/folder.h"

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
  // Below it no link is followed: any account of the installation's group may put one there.
  txt::setTrustedRoot(gPathApp);
}
