#pragma once
// Reading the files of folders that other local accounts may change (the program folder, the
// database's folder): any name there may be a link another account put in a file's place, to a
// file of this account's outside the folder. A file is opened without following a link at its name
// and taken only when its descriptor shows a regular file of one link (a second link may be
// another account's name for such a file); it is then read, copied, hashed and given its rights
// through that descriptor alone, so that what was checked is what is used.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/runtime_error.h"

class QFile;

namespace txt {

enum class ReadError {
  None,
  Missing,  // nothing stands at the name, or a folder above it is missing
  Refused,  // a link, a file of more than one link, or anything but a regular file
  Denied,   // the file's or a folder's permissions refuse it
  Failed,   // any other failure of the file system, a read cut short among them
};

// The run-time error a failed read is reported as, naming the path: 53 for a missing file, 70 for
// a refused or denied one, 75 otherwise.
plat::ErrorKind errorKindOf(ReadError error);

// Whether a file of more than one link is taken: only the replacement of a set of files takes one,
// since it makes second links of its own files (file_set.h).
enum class Links { One, Any };

// The file at path opened for reading as the top says: its descriptor (the caller closes it), or
// -1 with *error set.
int openForReading(const QString& path, ReadError* error = nullptr, Links links = Links::One);
// The same for name in the folder open as dirfd.
int openForReadingAt(int dirfd, const QString& name, ReadError* error = nullptr, Links links = Links::One);
// The same, the descriptor owned by file, open for reading (a file opened so has no name).
bool openForReading(QFile& file, const QString& path, ReadError* error = nullptr);
// The whole file; nothing, with *error set, when it cannot be opened or read whole.
std::optional<QByteArray> readWhole(const QString& path, ReadError* error = nullptr);

// Whether something stands at path itself (a link is not followed).
bool standsAt(const QString& path);

}  // namespace txt
