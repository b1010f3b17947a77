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
// A whole copy of origine at destinazione: written beside it, flushed to the disk, then put in
// place with one rename, so an earlier copy is replaced only by a complete one. Failures throw
// plat::RuntimeError: 53 no origine, 70 a file that cannot be opened, 61 a short copy, 75 the rename.
void CopiaIntera(const QString& origine, const QString& destinazione);
