#include "platform/text/folder_lock.h"

#include <QDir>
#include <QFile>

#include <map>
#include <thread>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/folder.h"
#include "platform/text/group_share.h"

namespace txt {

namespace {

using Key = std::pair<unsigned long long, unsigned long long>;

// The locks this thread holds, by lock file: the descriptor that holds it and how many times it was taken.
struct Held {
  int fd = -1;
  int count = 0;
};
thread_local std::map<Key, Held> tHeld;

// The lock file, made where missing. Its maker shares it with the folder (group_share.h) each time
// it opens it: a stop between its making and its permissions is mended then. Only a regular file of
// one link is taken (else ELOOP): another name of it may be another account's for a file outside
// the folder, whose rights the sharing would change.
int openLockFile(const QString& folder) {
  WriteError why = WriteError::None;
  const Folder held = Folder::open(folder, &why);
  if (!held.isOpen()) {
    errno = why == WriteError::Link ? ELOOP : why == WriteError::NoFolder ? ENOENT : EACCES;
    return -1;
  }
  const QString name = QLatin1String(kFolderLockName);
  constexpr int kFlags = O_NONBLOCK | O_NOCTTY;
  int fd = held.openAt(name, O_RDWR | O_CREAT | kFlags, 0600);
  // An account that may not write it may still lock it.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = held.openAt(name, O_RDONLY | kFlags);
  // A folder at its name is refused as anything but a plain file is.
  if (fd < 0 && errno == EISDIR) errno = ELOOP;
  if (fd < 0) return -1;
  struct stat lock;
  const bool ours = ::fstat(fd, &lock) == 0 && S_ISREG(lock.st_mode) && lock.st_nlink == 1;
  if (!ours || (lock.st_uid == ::geteuid() && !shareWithFolder(fd, held.fd(), FileMode::Usual))) {
    ::close(fd);
    errno = ELOOP;
    return -1;
  }
  return fd;
}

}  // namespace

FolderLock::FolderLock(const QString& folder)
    : folder_(QDir(folder).absolutePath()), path_(folder_ + u'/' + QLatin1String(kFolderLockName)) {}

FolderLock::~FolderLock() { release(); }

bool FolderLock::anyHeld() { return !tHeld.empty(); }

bool FolderLock::acquire(std::chrono::milliseconds limit, const std::function<void()>& waiting) {
  if (held_) return true;
  busy_ = false;
  error_ = 0;
  const int fd = openLockFile(folder_);
  if (fd < 0) {
    error_ = errno;
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error_ = errno;
    ::close(fd);
    return false;
  }
  const Key key{st.st_dev, st.st_ino};
  if (auto it = tHeld.find(key); it != tHeld.end()) {
    ::close(fd);
    ++it->second.count;
  } else {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= end) {
        busy_ = errno == EWOULDBLOCK;
        error_ = errno;
        ::close(fd);
        return false;
      }
      if (waiting) waiting();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    tHeld[key] = {fd, 1};
  }
  key_[0] = key.first;
  key_[1] = key.second;
  held_ = true;
  return true;
}

void FolderLock::release() {
  if (!held_) return;
  held_ = false;
  const auto it = tHeld.find(Key{key_[0], key_[1]});
  if (it == tHeld.end() || --it->second.count > 0) return;
  ::close(it->second.fd);  // closing the last descriptor lets the lock go
  tHeld.erase(it);
}

}  // namespace txt
