/*
 * Keeps, in a small text file inside the folder, the hashes of files that sets placed there, so
 * that a later set can use a hash without reading the file. The list is read and parsed, changed
 * by place and forget, then pruned and written back. An entry counts only while the file's stat
 * data still match it, so losing the list costs rereading and nothing else.
 */
#include "platform/text/file_set_known.h"

#include <QFile>
#include <QList>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/content_hash.h"
#include "platform/text/file_set_record.h"
#include "platform/text/safe_file.h"
#include "platform/text/safe_read.h"

namespace txt::fileset {

namespace {

const QByteArray kHeader = QByteArrayLiteral("file-set known 1");
// More than any folder's sets place: a larger file is not one of ours.
constexpr qint64 kMostBytes = 1 << 20;

long long modifiedOf(const struct stat& st) { return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec; }

// Digits only, since toULongLong alone would also take a sign or surrounding spaces; a number too
// large for 64 bits gives nothing.
std::optional<unsigned long long> number(const QByteArray& text) {
  if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  bool ok = false;
  const unsigned long long n = text.toULongLong(&ok);
  return ok ? std::optional(n) : std::nullopt;
}

}  // namespace

bool KnownFiles::Known::describes(const struct stat& st) const {
  // The time of writing is compared as well, because a file rewritten in place keeps its device
  // and inode and may keep its size.
  return S_ISREG(st.st_mode) && st.st_dev == device && st.st_ino == inode && st.st_size == size &&
         modifiedOf(st) == modified;
}

KnownFiles KnownFiles::read(int folderFd) {
  const int fd = openForReadingAt(folderFd, QLatin1String(kKnownName));
  if (fd < 0) return {};
  struct stat st;
  QByteArray text;
  if (::fstat(fd, &st) == 0 && st.st_size <= kMostBytes) {
    char buffer[8192];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0 && text.size() + n <= kMostBytes) text.append(buffer, n);
    // A failed read leaves only part of the list; the emptied text does not parse, so the result
    // is an empty list.
    if (n < 0) text.clear();
  }
  ::close(fd);
  return parse(text).value_or(KnownFiles{});
}

std::optional<QByteArray> KnownFiles::hashOf(const QString& name, const struct stat& st) const {
  for (const Known& k : files_)
    if (k.name == name) return k.describes(st) ? std::optional(k.hash) : std::nullopt;
  return std::nullopt;
}

void KnownFiles::place(const QString& name, const WrittenFile& file) {
  // One entry per name: hashOf stops at the first match, so an older entry left in front would
  // hide the new one.
  forget(name);
  files_.push_back({name, file.device, file.inode, file.size, file.modified, file.hash});
}

void KnownFiles::forget(const QString& name) {
  files_.erase(std::remove_if(files_.begin(), files_.end(), [&](const Known& k) { return k.name == name; }),
               files_.end());
}

bool KnownFiles::write(const Folder& folder) {
  // Entries whose file is gone or has changed since are dropped here, which keeps the list from
  // growing with stale names.
  files_.erase(std::remove_if(files_.begin(), files_.end(),
                              [&](const Known& k) {
                                struct stat st;
                                return !folder.statAt(k.name, st) || !k.describes(st);
                              }),
               files_.end());
  FileReplacer out(folder, QLatin1String(kKnownName), folder, QLatin1String(kKnownTmp), FileMode::Usual);
  return out.open() && out.write(text()) && out.commit();
}

QByteArray KnownFiles::text() const {
  QByteArray text = kHeader + '\n';
  // Percent-encoding keeps spaces and newlines of a name out of the line's structure: "a b" is
  // written as a%20b, so parse still finds five parts.
  for (const Known& k : files_)
    text += QByteArray::number(k.device) + ':' + QByteArray::number(k.inode) + ' ' + QByteArray::number(k.size) + ' ' +
            QByteArray::number(k.modified) + ' ' + k.hash.toHex() + ' ' + QFile::encodeName(k.name).toPercentEncoding() +
            '\n';
  return text + "end\n";
}

std::optional<KnownFiles> KnownFiles::parse(const QByteArray& text) {
  const QList<QByteArray> lines = text.split('\n');
  // The final newline leaves an empty last piece, so an empty list splits into three: header,
  // "end" and that piece. A text cut short lacks the ending and is refused.
  if (lines.size() < 3 || lines[0] != kHeader || !lines.last().isEmpty() || lines[lines.size() - 2] != "end")
    return std::nullopt;
  KnownFiles known;
  for (qsizetype i = 1; i < lines.size() - 2; ++i) {
    const QList<QByteArray> parts = lines[i].split(' ');
    if (parts.size() != 5) return std::nullopt;
    const QList<QByteArray> file = parts[0].split(':');
    // The inode needs exactly two pieces around the colon: "5" and "5:9:1" are both refused.
    const auto device = number(file.value(0)), inode = file.size() == 2 ? number(file[1]) : std::nullopt,
               size = number(parts[1]), modified = number(parts[2]);
    const QByteArray hash = QByteArray::fromHex(parts[3]);
    const QString name = QFile::decodeName(QByteArray::fromPercentEncoding(parts[4]));
    // Hash and name are encoded again and compared, so only the spelling text() produces passes;
    // fromHex by itself skips characters that are not hex. One bad line refuses the whole list.
    if (!device || !inode || !size || !modified || hash.size() != kContentHashBytes || hash.toHex() != parts[3] ||
        !isMemberName(name) || QFile::encodeName(name).toPercentEncoding() != parts[4])
      return std::nullopt;
    known.files_.push_back({name, *device, *inode, static_cast<long long>(*size), static_cast<long long>(*modified), hash});
  }
  return known;
}

}  // namespace txt::fileset
