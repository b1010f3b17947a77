/*
 * Sorts a failed call's errno into a WriteError, and a WriteError into the run-time error the user
 * meets.
 */
#include "platform/text/write_error.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace txt {

plat::ErrorKind errorKindOf(WriteError error) {
  switch (error) {
    case WriteError::Write: return plat::ErrorKind::DiskFull;
    case WriteError::NameTooLong:
    case WriteError::BadName: return plat::ErrorKind::BadFileName;
    case WriteError::Link:
    case WriteError::FolderNotWritable: return plat::ErrorKind::PermissionDenied;
    case WriteError::NoFolder: return plat::ErrorKind::PathNotFound;
    default: return plat::ErrorKind::PathFileAccess;
  }
}

WriteError writeErrorOf(int err, const QString& path) {
  switch (err) {
    case ELOOP:
    case EEXIST: return WriteError::Link;
    case ENOENT:
    case ENOTDIR: return WriteError::NoFolder;
    case ENAMETOOLONG: return WriteError::NameTooLong;
    case EACCES:
    case EPERM:
    // A refusal alone does not tell whether the folder or the entry caused it: if something
    // already stands at path, even a dangling link, the result is Write, otherwise
    // FolderNotWritable.
    case EROFS: {
      struct stat st;
      return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? WriteError::Write : WriteError::FolderNotWritable;
    }
    default: return WriteError::Write;
  }
}

}  // namespace txt
