#pragma once
// The record a replacement of a set of files keeps in its private folder (see file_set.h), and the
// one check of the names it may hold. Both the replacement and the look read and write it here.
//
// One line each, LF:
//   file-set 2
//   pending | done
//   member <new|none> <device:inode of the new file|-> <none|linked|moved> <device:inode of the older|-> <name>
//   end
// The name is percent-encoded. The i-th member's new file is "new-<i>", its older file "old-<i>".
// "linked": a second link of the older file was made before the record; "moved": the older file is
// moved there after the record. A record of the first form ("file-set 1", members without the
// device and inode fields) is read too: an earlier version of the program may have left one.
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

// Which file a name held: its device and inode. Unknown in a record of the first form.
struct Identity {
  unsigned long long dev = 0, ino = 0;
  bool known = false;
  bool operator==(const Identity& o) const { return known && o.known && dev == o.dev && ino == o.ino; }
};

// The identity of the file a status describes.
Identity identityOf(const struct stat& st);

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
