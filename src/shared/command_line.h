#pragma once
// The command line after the program's name, and its two switches, each compared with the whole
// line exactly.
#include <QString>
#include <QStringList>

// Set once by main from the arguments after the program's name (joined by blanks).
void ImpostaRigaComando(const QStringList& argomenti);
QString RigaComando();
// The line is exactly "DEBUG": developer messages, raw error texts.
bool ModalitaDebug();
// The line is exactly "STAMPA_SU_FILE": printed pages are saved as documents.
bool StampaSuFile();
