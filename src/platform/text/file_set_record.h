#pragma once
// The record a replacement of a set of files keeps in its private folder (see file_set.h), and the
// one check of the names it may hold. Both the replacement and the look read and write it here.
//
// One line each, LF:
//   file-set 4
//   pending | done
//   member <new|none> <new file> <none|linked|moved> <older file> <name>
//   end
// where each file is "<device>:<inode> <size>:<hash of its bytes, hex>" (content_hash.h), or "- -"
// for none; the size and hash are "-" where its bytes could not be read. Device and inode tell a file in the folder
// itself, size and hash tell it in a copy of the folder too (a copy takes other inodes). The name is
// percent-encoded. The i-th member's new file is "new-<i>", its older file "old-<i>". "linked": a
// second link of the older file was made before the record; "moved": the older file is moved there
// after the record. Records of the earlier forms are read too, as an earlier version of the program
// may have left them: "file-set 1" (members without the files' fields), "file-set 2" (device and
// inode alone) and "file-set 3" (the hash a SHA-256).
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct stat;

namespace txt::fileset {

// The private folders' names: this and six characters of mkdtemp. Constants of each file that
// includes them (see kFolderLockName).
constexpr char kPrefix[] = ".file-set-";
constexpr char kRecord[] = "record";
constexpr char kRecordTmp[] = "record.tmp";

QString newName(size_t i);
QString oldName(size_t i);

// How a member's name stood before the set.
enum class Older { None, Linked, Moved };

// The hash of a file's bytes a record holds: the third form's, or the one sets now take.
enum class Hash { Sha256, Fast };

// Which file a name held: its device and inode (unknown in a record of the first form), and its size
// and the hash of its bytes (empty where they were not read, and in records before the third form).
struct Identity {
  unsigned long long dev = 0, ino = 0;
  bool known = false;
  long long size = -1;
  Hash kind = Hash::Fast;
  QByteArray hash;
  bool hasContent() const { return !hash.isEmpty(); }
  // The same device and inode.
  bool operator==(const Identity& o) const { return known && o.known && dev == o.dev && ino == o.ino; }
};

// The identity of the file a status describes, without its content.
Identity identityOf(const struct stat& st);
// The identity of the regular file open as fd, with its size and hash of that kind; nothing when it
// cannot be read.
std::optional<Identity> contentOf(int fd, Hash kind = Hash::Fast);
// Whether the file st describes, at name in the folder open as dirfd, is the one recorded: the same
// size, and the same device and inode or the same bytes.
bool isRecorded(int dirfd, const QString& name, const struct stat& st, const Identity& recorded);

struct Entry {
  QString name;
  bool hasNew = false;
  Identity newFile;
  Older older = Older::None;
  Identity olderFile;
};

struct Record {
  bool done = false;
  std::vector<Entry> entries;
};

// Whether a record may name this member: a file name of the folder only. No "/" or "\", not "." or
// "..", no NUL or other control character, not empty, and none of the replacement's own names.
bool isMemberName(const QString& name);

QByteArray recordText(const Record& record);
// Nothing for anything but a whole record of one of the two forms whose names all pass isMemberName.
std::optional<Record> parseRecord(const QByteArray& text);

}  // namespace txt::fileset
