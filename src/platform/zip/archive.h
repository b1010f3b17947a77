#pragma once
// Zip archives of whole files: the backup of the database and the archive sent with a support
// request. Entries are stored under their plain file names; an entry whose name is a path is never
// extracted.
#include <QString>
#include <QStringList>

#include "platform/text/safe_file.h"

namespace arc {

// True for a name with no folder part: not empty, not absolute, no "/" or "\", not "." or "..",
// no drive letter.
bool isPlainName(const QString& entryName);
// True for a name that could reach outside the folder it is extracted into: absolute, with a
// drive letter, or with a ".." step.
bool escapesFolder(const QString& entryName);

// Writes archivePath holding each of files under its own file name, mode 0660 with the folder's group (it holds the
// database). The archive is written to a temporary file beside it and renamed onto archivePath
// only once complete, so an archive that stood there is kept whole when anything fails; a
// symbolic link at archivePath is refused. On failure returns false with the reason; *why is
// txt::WriteError::Write when the archive could not be written whole (a full disk).
bool zipFiles(const QString& archivePath, const QStringList& files, QString* error = nullptr,
              txt::WriteError* why = nullptr);

// The entry names of an archive, in archive order; false when the file is missing or not a
// readable zip archive.
bool listEntries(const QString& archivePath, QStringList* names, QString* error = nullptr);

// Why an extraction failed.
enum class ExtractError {
  None,
  Refused,   // not a readable archive, the name not plain, the entry missing, bad data or checksum
  TooLarge,  // the entry is larger than maxSize
  Write,     // the target could not be written whole (a full disk and the like)
};

// Extracts the entry named entryName (a plain name, matched without regard to case; an entry
// whose name is a path never matches) to the file targetPath, which must not exist yet. Fails
// when the name is not plain, the entry is missing, its data or checksum is bad, the target cannot
// be written, or the entry is larger than maxSize bytes (when maxSize >= 0: refused before the
// target is made); a partly written target is removed. *why tells which.
bool extractEntry(const QString& archivePath, const QString& entryName, const QString& targetPath,
                  QString* error = nullptr, qint64 maxSize = -1, ExtractError* why = nullptr);

}  // namespace arc
