/*
 * Takes a snapshot of the file under a path from its stat data and compares snapshots later,
 * without reading contents.
 */
#include "platform/text/file_identity.h"

#include <QFile>

#include <sys/stat.h>

#include "platform/text/folder.h"

namespace txt {

bool FileIdentity::operator==(const FileIdentity& o) const {
  return exists == o.exists && device == o.device && inode == o.inode && size == o.size && modified == o.modified;
}

FileIdentity identityOf(const QString& path) {
  struct stat st {};
  QString name;
  const Folder folder = Folder::holding(path, &name);
  // A failed lookup of whatever kind gives the same value as an absent file, and two such values
  // compare equal.
  if (!folder.isOpen() || !folder.statAt(name, st)) return {};
  FileIdentity id;
  id.exists = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
  id.modified = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  return id;
}

StandingFiles::StandingFiles(const QStringList& paths) {
  for (const QString& p : paths) files_.emplace_back(p, identityOf(p));
}

bool StandingFiles::unchanged() const {
  for (const auto& [path, id] : files_)
    if (identityOf(path) != id) return false;
  return true;
}

}  // namespace txt
