#pragma once
// Small file helpers of the loaders. Names are matched without regard to case.
#include <QString>

// True when the file exists, whatever the case of its name (a folder is no file).
bool EsisteFile(const QString& percorso);
// True when the file holds at least one line; plat::RuntimeError 53 when there is no file.
bool FileHaRighe(const QString& percorso);
// True when there is no (visible, regular) file, or when it holds no line.
bool FileVuotoOAssente(const QString& percorso);
// Moves origine to the full path destinazione: creates the destination folder (one level) and
// replaces an existing file; a missing origine is no error. Failures throw plat::RuntimeError.
void SpostaFile(const QString& origine, const QString& destinazione);
