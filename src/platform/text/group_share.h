#pragma once
// What a file or folder the program makes takes from the folder it is made in: that folder's group,
// and read and write for it (a folder: and entry) whatever the maker's umask, so that every account
// of an installation's group may read, replace and undo what another account of it made. The one
// place where the program's new files and folders get their group and permissions.
#include <QString>

#include <optional>
#include <sys/types.h>

#include "platform/text/write_error.h"

namespace txt {

// What a file made in a shared folder lets the others do.
enum class FileMode {
  // The group reads and writes, the others as they may in its folder (the file that one replaces
  // keeps what it let the others do).
  Usual,
  // 0660, the owner and the folder's group alone: the database, its copies, the secrets and the
  // transmission files.
  GroupOnly,
};

// The permissions a file (isFolder: a folder) made with mode in a folder of permissions folderMode
// takes; replaced, when given, the permissions of the file it takes the place of.
mode_t sharedMode(mode_t folderMode, FileMode mode, bool isFolder, std::optional<mode_t> replaced = std::nullopt);

// The file or folder open as fd, made in the folder open as folderFd (or at folder), takes that
// folder's group and sharedMode. Where the maker may not give it that group (an account outside
// it), it keeps the maker's. Only a folder or a regular file of one link is changed: anything else
// is left as it is and refused (false), since another name of a file may be another account's for
// one outside the folder.
bool shareWithFolder(int fd, int folderFd, FileMode mode, std::optional<mode_t> replaced = std::nullopt);
bool shareWithFolder(int fd, const QString& folder, FileMode mode, std::optional<mode_t> replaced = std::nullopt);
// The file or folder at path (a link is not followed) as if made in folder with mode; false when it
// cannot be opened or is refused.
bool shareAs(const QString& path, const QString& folder, FileMode mode);

// The folder path made (one level: its parent must stand), shared with its parent (folder.h). True
// when it was made or a folder stands there already; a link or anything but a folder there, or at a
// level above it inside the program folder, is WriteError::Link; else *error says why.
bool makeFolder(const QString& path, WriteError* error = nullptr);
// Every missing folder down to path, each made as makeFolder makes it; *failed names the level that
// stood in the way or could not be made.
bool makeFolders(const QString& path, WriteError* error = nullptr, QString* failed = nullptr);

}  // namespace txt
