#pragma once
// Disk steps the replacement of a set and the look share (file_set.h): flushing a folder, listing
// one, removing a private folder.
#include <QString>
#include <QStringList>

#include <optional>

namespace txt::fileset {

// A folder's entries flushed to the disk; a file system that cannot flush a folder keeps them as
// it keeps them.
bool syncFolder(int fd);
bool syncFolder(const QString& path);

// The names of a folder open as fd, "." and ".." aside; nothing when it cannot be read whole.
std::optional<QStringList> namesIn(int fd);

// The private folder name of the folder open as folderFd, open as privateFd, removed: the new and
// older files first and the record last, so that a stop half way leaves the record for the next
// look. Only regular files go; false when anything stays, and then the record stays too.
bool removePrivate(int folderFd, const QString& name, int privateFd);

}  // namespace txt::fileset
