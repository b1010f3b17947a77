#pragma once
// The entry of the transmission file: CreaFile writes the whole application into the program
// folder as "VESTRAMIL_<NumDoma>.<group><operator>" (DEBUG_ in front under the command line
// "DEBUG"), Windows-1252 with CR LF, for the owner and the installation's group alone (tax codes,
// IBAN, birth dates). The send commands
// set gEMail, call CreaFile(gNumDoma, gGrOpe, gOper) and then find the file by gFileTrasmissione.
//
// Reads CorsiDB, gPathApp and gEMail. Every message goes through the interaction service. The file
// is written whole beside its name and renamed onto it, so a kill or a failure (a full disk among
// them) leaves the older file of the name as it was, or the new one; after a failure only the part
// written aside is removed and gFileTrasmissione is "".
#include <QString>

// Name, without folder, of the file the last CreaFile produced; "" before the first creation and
// after a failed one.
extern QString gFileTrasmissione;
// The sender's e-mail address, which record A carries; set by the send commands before CreaFile.
extern QString gEMail;

// Writes the file; true when it is complete. Sets gFileTrasmissione. A failure has been shown by
// the procedure that failed: the caller only reports that the creation failed.
bool CreaFile(int NumDoma, const QString& GrupOpe, const QString& Operatore);
// Names, writes and puts the file in place; its name, or "" after a failure (an older file of that
// name kept as it was).
QString Nomina_e_Crea(int NumDoma, const QString& GrupOpe, const QString& Operatore);
// The file's name, or "" (after the error box) when the group is not one letter or the operator
// not a number. Under "DEBUG" it first says that the name is changed.
QString NomeFileTrasmissione(int NumDoma, const QString& GrupOpe, const QString& Operatore);
