#pragma once
// Saving the database file into a zip archive and putting it back from one. Both run while no
// connection of this program is open; both hold the database's exclusive lock while they read or
// replace the file, so no other workstation has it open meanwhile.
#include <QString>

// The archive a backup writes for the path the user chose: its folder, the file name up to its
// last "." and ".zip". A file name without "." is error 5.
QString ArchivioDiBackup(const QString& percorsoScelto);

// Zips the database file into the archive of percorsoScelto. The archive is written beside its
// final name and takes it only when whole; an older archive stays as it was on failure. False with
// the reason when the database is open elsewhere, does not open with chiave, is not sound (an
// empty file, a failed integrity check, a table missing), or the archive could not be written.
bool EseguiBackup(const QString& percorsoDB, const QString& chiave, const QString& percorsoScelto,
                  QString* motivo = nullptr);

enum class EsitoRecupero { Riuscito, Rifiutato };

// Restores the database from an archive. Only the entry named as the database file is taken, into
// a fresh folder beside the database; it must open with the installation's key and be sound. Then, when
// cartellaCopia is not empty, the current file is copied there under its own name, and the
// restored file (mode 0660) takes the database's name by one rename; the copy is 0660 and never
// written through a link. An unreadable archive, an archive without the database or with an entry
// that points outside its folder or is larger than a database can be (refused before it is
// written), a file that does not open with the key, or another workstation holding the database,
// is Rifiutato with the database untouched. Other errors (a full disk, 61; the copy; the rename)
// throw plat::RuntimeError.
EsitoRecupero EseguiRecupero(const QString& archivio, const QString& percorsoDB, const QString& chiave,
                             const QString& cartellaCopia, QString* motivo = nullptr);
