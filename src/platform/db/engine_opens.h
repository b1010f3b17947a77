#pragma once
// The database's files, opened as the program opens the files of a shared folder
// (platform/text/safe_read.h): never through a link at the name, and a regular file only when it
// has one link, since another name of it may be another account's for a file outside the folder.
//
// The engine keeps its locks on the database as POSIX record locks, which any descriptor of the
// file closed by this process would let go: a look at the file is made through an O_PATH
// descriptor, which is no opening of the file and lets nothing go when closed, and the file is
// then opened through that very descriptor.
#include <sys/stat.h>

namespace db::detail {

// Every file the engine opens itself (the database, its journal) goes through the rule above;
// anything else fails as a file that cannot be opened (SQLITE_CANTOPEN). A folder it opens to
// flush its entries, or the device it takes randomness from, may still be reached through a link.
// Done once, before the first opening.
void guardEngineOpens();

// The file at path itself (a link is not followed, nor one at a folder on the way inside the program
// folder: platform/text/folder.h), as an O_PATH descriptor with its status; -1 with errno set when
// nothing stands there, ELOOP for a folder on the way refused.
int lookAt(const char* path, struct stat& st);
// The file looked at as fd, its rights changed to mode; false when they were not.
bool changeRights(int fd, mode_t mode);

}  // namespace db::detail
