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

bool shareWithFolder(int fd, int folderFd, FileMode mode, std::optional<mode_t> replaced) {
  struct stat st, folder;
  if (::fstat(fd, &st) != 0) return false;
  // Another name of the same file may stand for one outside the folder.
  const bool isFolder = S_ISDIR(st.st_mode);
  if (!isFolder && (!S_ISREG(st.st_mode) || st.st_nlink != 1)) return false;
  if (::fstat(folderFd, &folder) != 0) return true;
  // The group first: a change of group clears a setgid bit the mode then sets.
  (void)::fchown(fd, uid_t(-1), folder.st_gid);
  (void)::fchmod(fd, sharedMode(folder.st_mode, mode, isFolder, replaced));
  return true;
}

bool shareWithFolder(int fd, const QString& folder, FileMode mode, std::optional<mode_t> replaced) {
  const int folderFd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink == 1));
  }
  const bool shared = shareWithFolder(fd, folderFd, mode, replaced);
  ::close(folderFd);
  return shared;
}

bool shareAs(const QString& path, const QString& folder, FileMode mode) {
  const int fd = ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool shared = shareWithFolder(fd, folder, mode);
  ::close(fd);
  return shared;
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
    shareWithFolder(fd, QFileInfo(absolute).absolutePath(), FileMode::Usual);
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
