#include "platform/text/group_share.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace txt {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

mode_t sharedMode(mode_t folderMode, FileMode mode, bool isFolder, std::optional<mode_t> replaced) {
  // A folder keeps its folder's setgid, so what is made in it takes the group too; never its
  // sticky bit, which would keep each account from replacing another's files.
  if (isFolder) return (mode == FileMode::Usual ? folderMode & 0777 : 0) | 0770 | (folderMode & S_ISGID);
  if (mode == FileMode::GroupOnly) return 0660;
  if (replaced) return (*replaced & 0777) | 0660;
  return (folderMode & 0666) | 0660;
}

void shareWithFolder(int fd, int folderFd, FileMode mode, bool isFolder, std::optional<mode_t> replaced) {
  struct stat folder;
  if (::fstat(folderFd, &folder) != 0) return;
  // The group first: a change of group clears a setgid bit the mode then sets.
  (void)::fchown(fd, uid_t(-1), folder.st_gid);
  (void)::fchmod(fd, sharedMode(folder.st_mode, mode, isFolder, replaced));
}

void shareWithFolder(int fd, const QString& folder, FileMode mode, bool isFolder, std::optional<mode_t> replaced) {
  const int folderFd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  shareWithFolder(fd, folderFd, mode, isFolder, replaced);
  ::close(folderFd);
}

bool shareAs(const QString& path, const QString& folder, FileMode mode) {
  const int fd = ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  const bool ok = ::fstat(fd, &st) == 0;
  if (ok) shareWithFolder(fd, folder, mode, S_ISDIR(st.st_mode));
  ::close(fd);
  return ok;
}

bool makeFolder(const QString& path, WriteError* error) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (::mkdir(native(absolute).constData(), 0770) != 0) {
    const int err = errno;
    struct stat st;
    if (err != EEXIST || ::lstat(native(absolute).constData(), &st) != 0) {
      if (error) *error = writeErrorOf(err, absolute);
      return false;
    }
    if (S_ISDIR(st.st_mode)) return true;
    // A link or a file under the folder's name.
    if (error) *error = S_ISLNK(st.st_mode) ? WriteError::Link : WriteError::Rename;
    return false;
  }
  const int fd = ::open(native(absolute).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    shareWithFolder(fd, QFileInfo(absolute).absolutePath(), FileMode::Usual, true);
    ::close(fd);
  }
  return true;
}

bool makeFolders(const QString& path, WriteError* error) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  struct stat st;
  if (::lstat(native(absolute).constData(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  const QString parent = QFileInfo(absolute).absolutePath();
  if (parent != absolute && !makeFolders(parent, error)) return false;
  return makeFolder(absolute, error);
}

}  // namespace txt
