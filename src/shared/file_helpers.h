#pragma once
// Small file helpers of the loaders. Names are matched without regard to case.
#include <QString>

#include "platform/text/safe_file.h"

// True when the file exists, whatever the case of its name (a folder is no file).
bool EsisteFile(const QString& percorso);
// True when the file holds at least one line; plat::RuntimeError 53 when there is no file.
bool FileHaRighe(const QString& percorso);
// True when there is no (visible, regular) file, or when it holds no line.
bool FileVuotoOAssente(const QString& percorso);
// Moves origine to the full path destinazione: creates the destination folder (one level) and
// replaces an existing file; a missing origine is no error. Within one file system the move is one
// rename, which needs no room on the disk; across file systems a whole, flushed copy takes the
// destination's name before the origin is deleted. Failures throw plat::RuntimeError.
void SpostaFile(const QString& origine, const QString& destinazione);

// The run-time error of a whole-file write of percorso that failed: 61 for a write that did not
// go through (disk full), 52 for a name too long (the detail says so), 70 for a refused name or
// folder or a source there but unreadable, 76 for a missing folder, 53 for a missing source, 75
// otherwise.
[[noreturn]] void ErroreScrittura(txt::WriteError errore, const QString& percorso);
// The folder percorso, with every missing folder above it, each made as the installation shares it
// (its folder's group, group read and write: txt::makeFolder). Failures throw the run-time error of
// ErroreScrittura for the folder that could not be made.
void CreaCartella(const QString& percorso);
// A whole copy of origine at destinazione with the given mode (txt::FileMode): written beside it,
// flushed to the disk, then put in place with one rename, so an earlier copy is replaced only by a
// complete one. Failures throw the run-time error of ErroreScrittura.
void CopiaIntera(const QString& origine, const QString& destinazione, txt::FileMode modo);
