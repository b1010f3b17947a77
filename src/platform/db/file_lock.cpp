#include "platform/db/file_lock.h"

#include "platform/db/error.h"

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
  const QByteArray path = QFile::encodeName(lockPath(databasePath));
  // A new lock file takes the database's mode and group: whoever may open the database may lock
  // it, and nobody else reaches it.
  struct stat database;
  const bool known = ::stat(QFile::encodeName(databasePath).constData(), &database) == 0;
  const mode_t mode = known ? (database.st_mode & 0666) : 0660;
  fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd_ >= 0) {
    if (known) (void)::fchown(fd_, uid_t(-1), database.st_gid);
    ::fchmod(fd_, mode);
  }
  if (fd_ < 0) fd_ = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) fd_ = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0)
    throw Error(ErrorKind::Other, QStringLiteral("Impossibile aprire il file di blocco: ") +
                                      QString::fromLocal8Bit(strerror(errno)), 0);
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
