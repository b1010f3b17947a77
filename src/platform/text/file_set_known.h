#pragma once
// What the sets placed in a folder know of the files they placed, kept beside them in
// ".file-set.known", so that the next set over those files takes an older file's size and hash from
// there instead of reading it whole, while the file under its name is still the one placed: the
// same device, inode, size and time of writing. A copy of the folder takes other inodes, and a file
// written anew another time, so neither is taken for known. Nothing rests on this file but the time
// a set takes: one that is missing, unreadable or not whole is no knowledge at all.
//
// One line each, LF:
//   file-set known 1
//   <device>:<inode> <size> <time of writing, ns> <hash, hex> <name, percent-encoded>
//   end
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text/folder.h"
#include "platform/text/safe_file.h"

struct stat;

namespace txt::fileset {

constexpr char kKnownName[] = ".file-set.known";
// Its new content before it takes the name; one a stop left is removed by the next look.
constexpr char kKnownTmp[] = ".file-set.known.tmp";

class KnownFiles {
 public:
  // What the folder open as folderFd keeps; nothing when it keeps nothing whole.
  static KnownFiles read(int folderFd);

  // The hash of the file st describes under name, when it is the one known there.
  std::optional<QByteArray> hashOf(const QString& name, const struct stat& st) const;
  // A name a set gave a file (with it), or freed (without).
  using Placed = std::pair<QString, std::optional<WrittenFile>>;
  void place(const QString& name, const WrittenFile& file);
  void forget(const QString& name);
  // Only what still stands in folder, written aside (its owner's alone until whole) and renamed onto
  // its name, as safe_file.h replaces a file. False when it could not be written.
  bool write(const Folder& folder);

  QByteArray text() const;
  static std::optional<KnownFiles> parse(const QByteArray& text);

 private:
  struct Known {
    QString name;
    unsigned long long device = 0, inode = 0;
    long long size = 0, modified = 0;
    QByteArray hash;
    bool describes(const struct stat& st) const;
  };
  std::vector<Known> files_;
};

}  // namespace txt::fileset
