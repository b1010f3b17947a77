#pragma once
// The rotating copy of the database made at every orderly exit: backup.001 to backup.003 in the
// program folder, with a marker 001.lst to 003.lst naming the copy written last.
#include <QString>

// The copy the next exit writes, from the marker found in the folder ("backup.001" when none).
QString ProssimaCopiaRiserva(const QString& cartella);

// Copies gPathDB (the database file) into the next rotating copy of gPathApp. The connection must be closed.
// Permission denied (70) ends it silently; any other error shows its box (a folder that cannot
// be written says so). Copies are 0660 with the folder's group; a link at a copy's name is
// refused, never written through. The marker names the new copy only once that copy is complete:
// a failed copy leaves the previous marker in place.
void CopiaRiservaDB();
