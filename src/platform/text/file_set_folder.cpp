#include "platform/text/file_set_folder.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/file_set_record.h"

namespace txt::fileset {

bool syncFolder(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

bool syncFolder(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = syncFolder(fd);
  ::close(fd);
  return ok;
}

void shareWithFolder(int fd, int folderFd, bool isFolder) {
  struct stat folder;
  if (::fstat(folderFd, &folder) != 0) return;
  (void)::fchown(fd, uid_t(-1), folder.st_gid);
  (void)::fchmod(fd, folder.st_mode & (isFolder ? 07777 : 0666));
}

bool removePrivate(int folderFd, const QString& name, int privateFd) {
  QStringList files;
  const int listing = ::dup(privateFd);
  DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return false;
  }
  ::rewinddir(dir);
  while (const dirent* d = ::readdir(dir)) {
    const QString entry = QFile::decodeName(d->d_name);
    if (entry != u"." && entry != u"..") files << entry;
  }
  ::closedir(dir);
  // The record last: what stays without it is only what a look may remove.
  std::stable_partition(files.begin(), files.end(), [](const QString& f) { return f != QLatin1String(kRecord); });
  bool ok = true;
  for (const QString& f : files) {
    struct stat st;
    const QByteArray native = QFile::encodeName(f);
    if (::fstatat(privateFd, native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        ::unlinkat(privateFd, native.constData(), 0) != 0)
      ok = false;
  }
  if (!ok || ::unlinkat(folderFd, QFile::encodeName(name).constData(), AT_REMOVEDIR) != 0) return false;
  syncFolder(folderFd);
  return true;
}

}  // namespace txt::fileset
