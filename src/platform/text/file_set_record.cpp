/*
 * Puts the record of a file set into text and back, and judges whether a file on disk is the one a
 * record names. recordText writes the fourth form alone, while parseRecord finds the form from the
 * first line and hands it down through entryOf to fileIn, which reads the fields that form has.
 * One line that fails a check voids the whole record, so a caller gets complete entries or
 * nothing. contentOf supplies the size and hash that isRecorded compares when device and inode do
 * not settle it.
 */
#include "platform/text/file_set_record.h"

#include "platform/text/content_hash.h"
#include "platform/text/safe_read.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QSet>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace txt::fileset {

namespace {

const QByteArray kHeader1 = QByteArrayLiteral("file-set 1");
const QByteArray kHeader2 = QByteArrayLiteral("file-set 2");
const QByteArray kHeader3 = QByteArrayLiteral("file-set 3");
const QByteArray kHeader4 = QByteArrayLiteral("file-set 4");

// The hex digits of each form's hash.
qsizetype hexDigits(Hash kind) { return kind == Hash::Sha256 ? 64 : 2 * kContentHashBytes; }

// QByteArray's number parsing lets a plus sign and surrounding spaces pass, so they are refused
// here first; an empty text is no number either.
bool digits(const QByteArray& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const char* olderWord(Older o) {
  switch (o) {
    case Older::Linked: return "linked";
    case Older::Moved: return "moved";
    case Older::None: break;
  }
  return "none";
}

std::optional<Older> olderOf(const QByteArray& word) {
  if (word == "none") return Older::None;
  if (word == "linked") return Older::Linked;
  if (word == "moved") return Older::Moved;
  return std::nullopt;
}

// Gives two fields with one space between them in each case, since entryOf counts fields. Device
// 5, inode 77 and size 3 give "5:77 3:" and the hash, or "5:77 -" when the bytes were not read.
QByteArray identityText(const Identity& id) {
  if (!id.known) return QByteArrayLiteral("- -");
  return QByteArray::number(id.dev) + ':' + QByteArray::number(id.ino) + ' ' +
         (id.hasContent() ? QByteArray::number(id.size) + ':' + id.hash.toHex() : QByteArrayLiteral("-"));
}

// "-", or "<device>:<inode>" in decimal; nothing for any other text.
std::optional<Identity> identityIn(const QByteArray& text) {
  if (text == "-") return Identity{};
  const qsizetype colon = text.indexOf(':');
  if (colon <= 0) return std::nullopt;
  // The split is at the first colon, so "1:2:3" leaves "2:3" as the inode, which digits refuses.
  const QByteArray dev = text.left(colon), ino = text.mid(colon + 1);
  if (!digits(dev) || !digits(ino)) return std::nullopt;
  bool okDev = false, okIno = false;
  Identity id;
  id.dev = dev.toULongLong(&okDev);
  id.ino = ino.toULongLong(&okIno);
  id.known = true;
  // Digits alone can still be too large for 64 bits; the conversion then clears its flag and the
  // field is refused.
  if (!okDev || !okIno) return std::nullopt;
  return id;
}

// "-", or "<size>:<hash in hex digits>", into id; false for any other text.
bool contentIn(const QByteArray& text, Hash kind, Identity& id) {
  // The size stays -1 and the hash empty, so hasContent() is false and isRecorded can go by device
  // and inode alone.
  if (text == "-") return true;
  const qsizetype colon = text.indexOf(':');
  const QByteArray size = text.left(colon), hash = text.mid(colon + 1);
  if (colon <= 0 || !digits(size) || hash.size() != hexDigits(kind) ||
      !std::all_of(hash.begin(), hash.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
    return false;
  bool ok = false;
  id.size = size.toLongLong(&ok);
  id.kind = kind;
  id.hash = QByteArray::fromHex(hash);
  return ok;
}

// The fields of a member's file in a record of the second form (one) or a later one (two).
std::optional<Identity> fileIn(const QList<QByteArray>& parts, qsizetype at, int form) {
  std::optional<Identity> id = identityIn(parts[at]);
  // Before the third form a file has a single field, and parts[at + 1] is already the older word
  // or the name.
  if (!id || form < 3) return id;
  // No content for no file.
  if (!id->known) return parts[at + 1] == "-" ? id : std::nullopt;
  if (!contentIn(parts[at + 1], form == 3 ? Hash::Sha256 : Hash::Fast, *id)) return std::nullopt;
  return id;
}

// Form 1 has 4 fields (member, new, older, name), form 2 has 6 with one more for each file, and
// later forms 8 with two more for each. The older word thus stands at index 2, 3 or 4. A space in
// a name is written as %20, so splitting at spaces cannot cut it.
std::optional<Entry> entryOf(const QByteArray& line, int form) {
  const QList<QByteArray> parts = line.split(' ');
  const int fields = form == 1 ? 4 : form == 2 ? 6 : 8;
  if (parts.size() != fields || parts[0] != "member" || (parts[1] != "new" && parts[1] != "none")) return std::nullopt;
  Entry e;
  e.hasNew = parts[1] == "new";
  const qsizetype olderAt = form == 1 ? 2 : form == 2 ? 3 : 4;
  const std::optional<Older> older = olderOf(parts[olderAt]);
  if (!older) return std::nullopt;
  e.older = *older;
  if (form > 1) {
    const std::optional<Identity> newFile = fileIn(parts, 2, form), olderFile = fileIn(parts, olderAt + 1, form);
    // A new file and an older one are named by their identity, and only they are.
    if (!newFile || !olderFile || newFile->known != e.hasNew || olderFile->known != (e.older != Older::None))
      return std::nullopt;
    e.newFile = *newFile;
    e.olderFile = *olderFile;
  }
  // Encoding the decoded name again must give the same bytes, so a name has one spelling: "%62"
  // decodes to "b", which encodes as "b", and the line is refused.
  const QByteArray encodedName = parts.last();
  e.name = QFile::decodeName(QByteArray::fromPercentEncoding(encodedName));
  // The name as written, nothing lost in its decoding.
  if (!isMemberName(e.name) || QFile::encodeName(e.name).toPercentEncoding() != encodedName) return std::nullopt;
  return e;
}

}  // namespace

Identity identityOf(const struct stat& st) {
  Identity id;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.known = true;
  return id;
}

std::optional<Identity> contentOf(int fd, Hash kind) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  Identity id = identityOf(st);
  id.kind = kind;
  if (kind == Hash::Fast) {
    const std::optional<HashedContent> content = hashContent(fd);
    if (!content) return std::nullopt;
    id.size = content->size;
    id.hash = content->digest;
    return id;
  }
  // Only to judge what a set of an earlier version left.
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // pread keeps its own offset, so the position of the caller's descriptor neither matters nor
  // moves.
  char buffer[1 << 16];
  long long read = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, read);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    hash.addData(QByteArrayView(buffer, n));
    read += n;
  }
  // The size is the count of bytes hashed, not st_size, so size and hash speak of the same bytes.
  id.size = read;
  id.hash = hash.result();
  return id;
}

// The cheap checks come first: a different size settles it, then equal device and inode, and the
// bytes are read only when those differ, as in a copied folder. A file that cannot be opened or
// read counts as not recorded.
bool isRecorded(int dirfd, const QString& name, const struct stat& st, const Identity& recorded) {
  if (!S_ISREG(st.st_mode) || (recorded.hasContent() && st.st_size != recorded.size)) return false;
  if (identityOf(st) == recorded) return true;
  if (!recorded.hasContent()) return false;
  // The set's own older files have second links (a copy of the folder keeps them).
  const int fd = openForReadingAt(dirfd, name, nullptr, Links::Any);
  if (fd < 0) return false;
  const std::optional<Identity> content = contentOf(fd, recorded.kind);
  ::close(fd);
  // The file read is the one described.
  return content && *content == identityOf(st) && content->size == recorded.size && content->hash == recorded.hash;
}

QString newName(size_t i) { return QStringLiteral("new-") + QString::number(i); }
QString oldName(size_t i) { return QStringLiteral("old-") + QString::number(i); }

bool isMemberName(const QString& name) {
  // This is shorter than kPrefix, so it covers ".file-set.known" as well as the private folders,
  // and also an unrelated name such as ".file-settings".
  if (name.isEmpty() || name == u"." || name == u".." || name.startsWith(QLatin1String(".file-set"))) return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

// The hashes must be of Hash::Fast, because parseRecord takes them for that kind under this
// header.
QByteArray recordText(const Record& record) {
  QByteArray text = kHeader4 + '\n' + (record.done ? "done" : "pending") + '\n';
  for (const Entry& e : record.entries)
    text += QByteArray("member ") + (e.hasNew ? "new " : "none ") + identityText(e.newFile) + ' ' +
            olderWord(e.older) + ' ' + identityText(e.olderFile) + ' ' + QFile::encodeName(e.name).toPercentEncoding() +
            '\n';
  return text + "end\n";
}

std::optional<Record> parseRecord(const QByteArray& text) {
  const QList<QByteArray> lines = text.split('\n');
  // The final LF leaves an empty last item, so the shortest record, one without members, has 4:
  // header, state, "end" and "". A text cut short lacks the last two.
  if (lines.size() < 4 || !lines.last().isEmpty() || lines[lines.size() - 2] != "end") return std::nullopt;
  const int form = lines[0] == kHeader1   ? 1
                   : lines[0] == kHeader2 ? 2
                   : lines[0] == kHeader3 ? 3
                   : lines[0] == kHeader4 ? 4
                                          : 0;
  if (form == 0) return std::nullopt;
  if (lines[1] != "done" && lines[1] != "pending") return std::nullopt;
  Record record;
  record.done = lines[1] == "done";
  QSet<QString> names;
  for (qsizetype i = 2; i < lines.size() - 2; ++i) {
    std::optional<Entry> e = entryOf(lines[i], form);
    // A name is one member: a second one would be put back over the first.
    if (!e || names.contains(e->name)) return std::nullopt;
    names.insert(e->name);
    // The order of lines is kept, as a member's index picks its files: the line at i = 2 is member
    // 0, with "new-0" and "old-0".
    record.entries.push_back(*e);
  }
  return record;
}

}  // namespace txt::fileset
