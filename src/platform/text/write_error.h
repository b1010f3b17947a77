#pragma once
// Why a write into a folder failed (safe_file.h, group_share.h), and the run-time error it is
// reported as.
#include <QString>

#include "platform/runtime_error.h"

namespace txt {

// Why a write failed, for the callers' own error numbers and texts.
enum class WriteError {
  None,
  Link,               // a symbolic link stands at the name (or at its temporary name)
  FolderNotWritable,  // the folder refuses new files (permissions, read-only file system)
  NoFolder,           // the folder does not exist
  Source,             // the file to copy cannot be read
  Write,              // writing or flushing failed (disk full and the like)
  Rename,             // the whole file could not take its name
  NameTooLong,        // the name (or its temporary name) is longer than the file system takes
  BadName,            // not a file name of the folder (a path, "..", a control character)
  Busy,               // another replacement or reader holds the folder
};

// The run-time error a failed write is reported as: 61 (disk full) for a write that did not go
// through, 52 for a name too long or not a file name, 70 for a link or a folder that refuses new files, 76 for a
// missing folder, 75 otherwise (Source among them: the caller knows what was read).
plat::ErrorKind errorKindOf(WriteError error);

// Why a call on path failed with errno err.
WriteError writeErrorOf(int err, const QString& path);

}  // namespace txt
