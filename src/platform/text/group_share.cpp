#include "platform/text/group_share.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/folder.h"

namespace txt {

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
  const Folder held = Folder::open(folder);
  if (!held.isOpen()) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink == 1));
  }
  return shareWithFolder(fd, held.fd(), mode, replaced);
}

bool shareAs(const QString& path, const QString& folder, FileMode mode) {
  QString name;
  const Folder holder = Folder::holding(path, &name);
  const int fd = holder.isOpen() ? holder.openAt(name, O_RDONLY | O_NONBLOCK | O_NOCTTY) : -1;
  if (fd < 0) return false;
  const bool shared = shareWithFolder(fd, folder, mode);
  ::close(fd);
  return shared;
}

bool makeFolder(const QString& path, WriteError* error) {
  QString name;
  const Folder holder = Folder::holding(path, &name, error);
  return holder.isOpen() && holder.make(name, error).isOpen();
}

bool makeFolders(const QString& path, WriteError* error, QString* failed) {
  WriteError why = WriteError::None;
  QString at;
  if (Folder::open(path, &why, &at).isOpen()) return true;
  // Only missing levels are made, from the first missing one down.
  if (why == WriteError::NoFolder) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent == absolute || makeFolders(parent, &why, &at)) {
      if (makeFolder(absolute, &why)) return true;
      at = absolute;
    }
  }
  if (error) *error = why;
  if (failed) *failed = at;
  return false;
}

}  // namespace txt
