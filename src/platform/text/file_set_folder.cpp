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

std::optional<QStringList> namesIn(int fd) {
  const int listing = ::dup(fd);
  DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return std::nullopt;
  }
  ::rewinddir(dir);
  QStringList names;
  errno = 0;
  while (const dirent* d = ::readdir(dir)) {
    const QString name = QFile::decodeName(d->d_name);
    if (name != u"." && name != u"..") names << name;
  }
  const bool read = errno == 0;
  ::closedir(dir);
  if (!read) return std::nullopt;
  return names;
}

bool removePrivate(int folderFd, const QString& name, int privateFd) {
  std::optional<QStringList> listed = namesIn(privateFd);
  if (!listed) return false;
  QStringList& files = *listed;
  // The record last: what stays without it is only what a look may remove.
  std::stable_partition(files.begin(), files.end(), [](const QString& f) { return f != QLatin1String(kRecord); });
  bool ok = true;
  for (const QString& f : files) {
    // A file that stays keeps the record with it: the next look removes both.
    if (!ok) return false;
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
