#pragma once
// Installation globals, set at start-up and read everywhere.
#include <QString>

// Program folder followed by "/": the folder named by VESTRAMIL_HOME, else the executable's.
extern QString gPathApp;
extern QString gPathDB;           // full path of the database file ([BaseDati] Database)
extern QString gNomeFileDB;       // name of the database file without its folder ([BaseDati] NFileDB)
extern QString gFileHelp;         // full path of the help file
extern QString gCredenzialiServer;  // server account "user:password", never logged or shown
extern const QString gCodSedeLegale;  // "SL"
extern const QString gTitoloProgramma;  // "Ardentia": the title of boxes that name the program
extern QString gTipoInstallazione;  // "StandAlone" or "Multiutenza"
extern QString gVersione;           // "SERVER" or "CLIENT"

// Sets gPathApp from VESTRAMIL_HOME or the executable's folder, the folder below which no link is
// followed (txt::setTrustedRoot).
void ImpostaCartellaProgramma();
