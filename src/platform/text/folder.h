#pragma once
// Folders that other accounts of the installation's group may rename, remove or replace by a link:
// any folder inside the program folder. A path through such a folder's name may lead anywhere, so a
// folder there is opened level by level, each relative to the one above and never through a link,
// from the program folder itself (the trusted root: its own path is the installer's), and every step
// inside it goes through the descriptor so opened. A path outside the program folder is opened as it
// is named (folders of the user's own choice).
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

#include "platform/text/write_error.h"

struct stat;

namespace txt {

// The program folder, below which no link is followed; "" for none.
void setTrustedRoot(const QString& path);
QString trustedRoot();

class Folder {
 public:
  Folder() = default;
  ~Folder();
  Folder(const Folder& other);
  Folder& operator=(const Folder& other);
  Folder(Folder&& other) noexcept;
  Folder& operator=(Folder&& other) noexcept;

  // The folder at path. Inside the trusted root a link, or anything but a folder, at any of its
  // levels is WriteError::Link, a missing level NoFolder; *failed names that level.
  static Folder open(const QString& path, WriteError* error = nullptr, QString* failed = nullptr);
  // The folder holding path's last part, opened so; *name is that part.
  static Folder holding(const QString& path, QString* name, WriteError* error = nullptr, QString* failed = nullptr);

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const QString& path() const { return path_; }
  QString pathOf(const QString& name) const;

  // The folder name inside this one, never through a link (as open() says).
  Folder sub(const QString& name, WriteError* error = nullptr) const;
  // The folder name made (0770, then shared with this one: group_share.h), or the folder standing
  // there; a link or anything else there is WriteError::Link.
  Folder make(const QString& name, WriteError* error = nullptr) const;
  // A new folder of this one named prefix and six letters or digits, shared as make() shares it;
  // *name is its name.
  Folder makeUnique(const QString& prefix, QString* name, WriteError* error = nullptr) const;

  // A new file of this one named prefix, six letters or digits and suffix, open for reading and
  // writing, its owner's alone; *name is its name. -1 with errno set.
  int makeUniqueFile(const QString& prefix, const QString& suffix, QString* name) const;
  // What stands at name itself (a link is not followed); false with errno set when nothing does.
  bool statAt(const QString& name, struct stat& st) const;
  // The file name opened with flags, never through a link at it; -1 with errno set.
  int openAt(const QString& name, int flags, mode_t mode = 0) const;
  // The entry name removed: a file or a link as itself, a folder only when empty.
  bool remove(const QString& name) const;
  bool removeFolder(const QString& name) const;
  // The folder name removed with everything in it, never through a link: a link inside goes as a
  // link, and no right of anything is changed to remove it (a stop or another account's entry left
  // in a shared folder). False when anything stays.
  bool removeTree(const QString& name) const;
  // The folder name, held as folder, emptied through that descriptor, then removed while the name
  // still holds it (another account may have given the name to another folder meanwhile).
  bool removeHeld(const QString& name, const Folder& folder) const;
  // Whether name holds the folder held as folder.
  bool holds(const QString& name, const Folder& folder) const;
  // name takes toName in to (flags: renameat2's); false with errno set.
  bool rename(const QString& name, const Folder& to, const QString& toName, unsigned flags = 0) const;
  // A second link of the file name (never of a link's target) as toName in to.
  bool link(const QString& name, const Folder& to, const QString& toName) const;
  // Its entries, "." and ".." aside; nothing when they cannot be read whole.
  std::optional<QStringList> names() const;
  // Its entries flushed to the disk; a file system that cannot flush a folder keeps them as it keeps them.
  bool sync() const;

 private:
  Folder(int fd, const QString& path) : fd_(fd), path_(path) {}
  int fd_ = -1;
  QString path_;
};

}  // namespace txt
