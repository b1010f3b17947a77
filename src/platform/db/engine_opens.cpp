#include "platform/db/engine_opens.h"

#include "platform/db/sqlite_util.h"
#include "platform/text/folder.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace db::detail {

namespace {

// The name of the file itself that an O_PATH descriptor looks at.
struct Self {
  explicit Self(int fd) { std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd); }
  char name[32];
};

bool allowed(const struct stat& st, bool readOnly) {
  // Besides files: the folder it flushes, the device it takes its randomness from.
  return S_ISREG(st.st_mode) ? st.st_nlink == 1 : readOnly && (S_ISDIR(st.st_mode) || S_ISCHR(st.st_mode));
}

int refuse(int fd) {
  if (fd >= 0) ::close(fd);
  errno = ELOOP;
  return -1;
}

// The folder holding path, reached as the program reaches a folder of its own (platform/text/folder.h).
// A folder refused (a link, or anything but a folder, at its name) is ELOOP, as a file's link is.
txt::Folder folderOf(const char* path, QString& name) {
  txt::WriteError why = txt::WriteError::None;
  const txt::Folder folder = txt::Folder::holding(QFile::decodeName(path), &name, &why);
  if (!folder.isOpen()) errno = why == txt::WriteError::Link ? ELOOP : ENOENT;
  return folder;
}

int openGuarded(const char* path, int flags, int mode) {
  const bool readOnly = (flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT);
  struct stat st;
  QString name;
  const txt::Folder folder = folderOf(path, name);
  if (!folder.isOpen()) return -1;
  const int at = folder.openAt(name, O_PATH);
  if (at < 0 || ::fstat(at, &st) != 0) {
    const int err = errno;
    if (at >= 0) ::close(at);
    errno = err;
    if (errno != ENOENT || !(flags & O_CREAT)) return -1;
    // A new file (a journal): made here, never through a link; whatever another account put at the
    // name meanwhile is refused.
    const int fd = folder.openAt(name, flags, mode_t(mode));
    if (fd < 0) return -1;
    return ::fstat(fd, &st) == 0 && allowed(st, false) ? fd : refuse(fd);
  }
  if (S_ISLNK(st.st_mode)) {
    ::close(at);
    // A folder may be reached through a link, nothing else.
    return readOnly ? ::open(path, flags | O_DIRECTORY, mode) : refuse(-1);
  }
  if (!allowed(st, readOnly)) return refuse(at);
  if ((flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) {
    ::close(at);
    errno = EEXIST;
    return -1;
  }
  int fd = ::open(Self(at).name, flags & ~(O_CREAT | O_NOFOLLOW), mode);
  // Without /proc, by its name, never through a link.
  if (fd < 0 && errno == ENOENT) fd = folder.openAt(name, flags & ~O_CREAT, mode_t(mode));
  ::close(at);
  return fd;
}

}  // namespace

int lookAt(const char* path, struct stat& st) {
  QString name;
  const txt::Folder folder = folderOf(path, name);
  const int fd = folder.isOpen() ? folder.openAt(name, O_PATH) : -1;
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

bool changeRights(int fd, mode_t mode) { return ::chmod(Self(fd).name, mode) == 0; }

void guardEngineOpens() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_initialize();
    if (sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr); vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall)
      vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openGuarded));
  });
}

}  // namespace db::detail
