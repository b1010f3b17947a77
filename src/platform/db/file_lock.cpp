#include "platform/db/file_lock.h"

#include "platform/db/error.h"

#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace db {

FileLock::FileLock(const QString& databasePath, bool exclusive) : exclusive_(exclusive) {
  const QByteArray path = QFile::encodeName(lockPath(databasePath));
  fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0664);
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
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the description releases the lock
}

}  // namespace db
