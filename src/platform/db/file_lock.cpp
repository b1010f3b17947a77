#include "platform/db/file_lock.h"

#include "platform/db/error.h"
#include "platform/text/folder.h"

#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {
std::atomic<int> gExclusiveHeld{0};
}  // namespace

int FileLock::exclusiveHeld() { return gExclusiveHeld.load(); }

FileLock::FileLock(const QString& databasePath, bool exclusive) : exclusive_(exclusive) {
  const QString lock = lockPath(databasePath);
  // The database's folder reached without following a link inside the program folder.
  QString name, lockName;
  txt::WriteError why = txt::WriteError::None;
  const txt::Folder folder = txt::Folder::holding(databasePath, &name, &why);
  if (!folder.isOpen() && why == txt::WriteError::Link) throw Error(ErrorKind::PermissionDenied, lock);
  lockName = QFileInfo(lock).fileName();
  // A new lock file takes the database's mode and group: whoever may open the database may lock
  // it, and nobody else reaches it. Only those of the database itself, a file of one link: never a
  // link's target, nor a file whose other name may be another account's for one outside the folder.
  struct stat database;
  const bool known = folder.isOpen() && folder.statAt(name, database) && S_ISREG(database.st_mode) && database.st_nlink == 1;
  const mode_t mode = known ? (database.st_mode & 0666) : 0660;
  constexpr int kFlags = O_NONBLOCK | O_NOCTTY;
  fd_ = folder.isOpen() ? folder.openAt(lockName, O_RDWR | O_CREAT | O_EXCL | kFlags, mode) : -1;
  const bool made = fd_ >= 0;
  if (fd_ < 0 && folder.isOpen()) fd_ = folder.openAt(lockName, O_RDWR | kFlags);
  if (fd_ < 0 && folder.isOpen()) fd_ = folder.openAt(lockName, O_RDONLY | kFlags);
  if (fd_ < 0 && !folder.isOpen()) errno = ENOENT;
  if (fd_ < 0 && errno == ELOOP) throw Error(ErrorKind::PermissionDenied, lock);
  if (fd_ < 0)
    throw Error(ErrorKind::Other, QStringLiteral("Impossibile aprire il file di blocco: ") +
                                      QString::fromLocal8Bit(strerror(errno)), 0);
  // Only a file of one link is locked or given rights: another name of it may be another
  // account's for a file outside the folder.
  struct stat st;
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    ::close(fd_);
    fd_ = -1;
    throw Error(ErrorKind::PermissionDenied, lock);
  }
  if (made) {
    if (known) (void)::fchown(fd_, uid_t(-1), database.st_gid);
    ::fchmod(fd_, mode);
  }
  int rc;
  do {
    rc = ::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    ::close(fd_);
    fd_ = -1;
    throw Error(ErrorKind::Locked, QFileInfo(databasePath).fileName());
  }
  if (exclusive_) ++gExclusiveHeld;
}

FileLock::~FileLock() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the description releases the lock
  if (exclusive_) --gExclusiveHeld;
}

}  // namespace db
