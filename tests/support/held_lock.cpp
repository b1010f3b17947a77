#include "support/held_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace test {

namespace {

// A holder writes its name right after it takes the lock: this is only a slow start's margin.
constexpr int kWaitForHolderMs = 2000;

QString thisProgram() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(); }

// Whether the folder takes a new file: a lock file already there is writable in a read-only folder.
bool folderTakesFiles(const QString& folder) {
  QTemporaryFile probe(folder + QStringLiteral("/.held_lock.XXXXXX"));
  return probe.open();
}

}  // namespace

HeldLock::~HeldLock() { release(); }

void HeldLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the description lets the lock go
  fd_ = -1;
}

HeldLock::Outcome HeldLock::tryLock() {
  if (fd_ >= 0) return Outcome::Held;
  const QByteArray name = QFile::encodeName(path_);
  fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  const bool writable = fd_ >= 0;
  // One it cannot write still says who holds it.
  if (fd_ < 0) fd_ = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) return Outcome::CannotWrite;
  const QDeadlineTimer deadline(kWaitForHolderMs);
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      if (writable && folderTakesFiles(QFileInfo(path_).absolutePath()) && writeHolder()) return Outcome::Held;
      release();
      return Outcome::CannotWrite;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      release();
      return Outcome::CannotWrite;
    }
    // Held: by the process the file names, once its holder has written it. Until then the file
    // is empty, half written or still names a holder that is gone.
    holder_ = namedHolder();
    if (holder_ != 0) return Outcome::HeldByOther;
    if (deadline.hasExpired()) {
      release();
      return Outcome::Unreadable;
    }
    QThread::msleep(10);
  }
}

bool HeldLock::writeHolder() const {
  const QByteArray text = QByteArray::number(qint64(::getpid())) + '\n' + QFile::encodeName(thisProgram()) + '\n' +
                          QSysInfo::machineHostName().toUtf8() + '\n';
  if (::ftruncate(fd_, 0) != 0) return false;
  ssize_t written;
  do {
    written = ::pwrite(fd_, text.constData(), size_t(text.size()), 0);
  } while (written < 0 && errno == EINTR);
  return written == text.size();
}

qint64 HeldLock::namedHolder() const {
  char buffer[4096];
  const ssize_t n = ::pread(fd_, buffer, sizeof buffer, 0);
  if (n <= 0) return 0;
  // Process number, program and machine, a line each (as QLockFile writes them too).
  const QList<QByteArray> lines = QByteArray(buffer, n).split('\n');
  if (lines.size() < 4) return 0;
  bool number = false;
  const qint64 pid = lines[0].toLongLong(&number);
  if (!number || pid <= 0) return 0;
  const QString host = QString::fromUtf8(lines[2]);
  // A process of another machine cannot be looked at: it counts as the holder.
  if (!host.isEmpty() && host != QSysInfo::machineHostName()) return pid;
  if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH) return 0;
  // A number now used by another program is not the holder.
  const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
  if (!program.isEmpty() && QFileInfo(program).fileName() != QFileInfo(QFile::decodeName(lines[1])).fileName())
    return 0;
  return pid;
}

}  // namespace test
