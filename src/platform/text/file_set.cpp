#include "platform/text/file_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/file_set_folder.h"
#include "platform/text/file_set_known.h"
#include "platform/text/file_set_record.h"
#include "platform/text/safe_read.h"

namespace txt {

using fileset::Identity;
using fileset::identityOf;
using fileset::Older;

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool present(const QString& path, struct stat* st = nullptr) {
  struct stat local;
  return ::lstat(encoded(path).constData(), st ? st : &local) == 0;
}

// The file at path (never through a link, nor a file of another link) with its size and hash;
// nothing when it cannot be read.
std::optional<Identity> described(const QString& path) {
  const int fd = openForReading(path);
  if (fd < 0) return std::nullopt;
  std::optional<Identity> id = fileset::contentOf(fd);
  ::close(fd);
  return id;
}

// The file a set wrote, as it wrote it.
Identity writtenIdentity(const WrittenFile& w) {
  Identity id;
  id.dev = w.device;
  id.ino = w.inode;
  id.known = true;
  id.size = w.size;
  id.hash = w.hash;
  return id;
}

// What the folder's sets know of the files they placed there.
fileset::KnownFiles knownIn(const QString& folder) {
  const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  fileset::KnownFiles known = fileset::KnownFiles::read(fd);
  ::close(fd);
  return known;
}

// The older file st describes under name: as an earlier set knew it, or read.
Identity olderIdentity(const fileset::KnownFiles& known, const QString& name, const QString& path,
                       const struct stat& st) {
  if (const std::optional<QByteArray> hash = known.hashOf(name, st)) {
    Identity id = identityOf(st);
    id.size = st.st_size;
    id.hash = *hash;
    return id;
  }
  const std::optional<Identity> read = described(path);
  return read && *read == identityOf(st) ? *read : identityOf(st);
}

// What the next set over this one's files may take from it instead of reading them.
void rememberPlaced(const QString& folder, const std::vector<fileset::KnownFiles::Placed>& placed) {
  const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fileset::KnownFiles known = fileset::KnownFiles::read(fd);
  for (const auto& [name, file] : placed) {
    if (file) known.place(name, *file);
    else known.forget(name);
  }
  (void)known.write(folder, fd);
  ::close(fd);
}

}  // namespace

struct FileSetReplacer::Member {
  Member(const QString& n, std::unique_ptr<FileReplacer> f) : name(n), file(std::move(f)) {}
  QString name;
  std::unique_ptr<FileReplacer> file;  // null: the name is only freed
  Older older = Older::None;
  Identity newFile, olderFile;
};

FileSetReplacer::FileSetReplacer(const QString& folder) : folder_(QDir(folder).absolutePath()), lock_(folder_) {}

FileSetReplacer::~FileSetReplacer() {
  if (!committed_) {
    for (Member& m : members_)
      if (m.file) m.file->cancel();
  }
  // A record that could not be undone, or a done one the disk did not confirm, stays for the next look.
  if (!recorded_) dropPrivateFolder();
  if (privateFd_ >= 0) ::close(privateFd_);
}

QString FileSetReplacer::inPrivate(const QString& name) const { return private_ + u'/' + name; }

bool FileSetReplacer::makePrivateFolder() {
  folderFailed_ = folder_ + u'/' + QLatin1String(fileset::kPrefix);
  // Held from here to the last removal: no other replacement or look works in the folder meanwhile.
  if (!lock_.acquire(kFolderLockWait)) {
    folderError_ = lock_.busy() ? WriteError::Busy : writeErrorOf(lock_.error(), lock_.path());
    folderFailed_ = lock_.path();
    return false;
  }
  QByteArray pattern = encoded(folderFailed_ + QStringLiteral("XXXXXX"));
  if (!::mkdtemp(pattern.data())) {
    folderError_ = writeErrorOf(errno, folderFailed_);
    return false;
  }
  private_ = QFile::decodeName(pattern);
  privateFd_ = ::open(pattern.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int folderFd = ::open(encoded(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The lock an earlier version's look honours as a running replacement.
  const bool ok = privateFd_ >= 0 && folderFd >= 0 && ::flock(privateFd_, LOCK_EX) == 0;
  // Any account that may write the folder may undo the set.
  if (ok) shareWithFolder(privateFd_, folderFd, FileMode::Usual);
  if (folderFd >= 0) ::close(folderFd);
  if (!ok) {
    folderError_ = WriteError::FolderNotWritable;
    dropPrivateFolder();
    return false;
  }
  return true;
}

void FileSetReplacer::dropPrivateFolder() {
  if (private_.isEmpty()) return;
  const int folderFd = ::open(encoded(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int privateFd = ::open(encoded(private_).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd >= 0 && privateFd >= 0) fileset::removePrivate(folderFd, QFileInfo(private_).fileName(), privateFd);
  for (int fd : {folderFd, privateFd})
    if (fd >= 0) ::close(fd);
  private_.clear();
}

FileReplacer& FileSetReplacer::add(const QString& name, FileMode mode) {
  // A name added twice would give a record no look reads: the commit fails as for a bad name.
  const bool twice = std::any_of(members_.begin(), members_.end(), [&](const Member& m) { return m.name == name && m.file; });
  if (!fileset::isMemberName(name) || twice) {
    badName_ = folder_ + u'/' + name;
    members_.emplace_back(name, std::make_unique<FileReplacer>(badName_, QString(), mode));
    members_.back().file->error_ = WriteError::BadName;
    added_.push_back(members_.size() - 1);
    return *members_.back().file;
  }
  if (private_.isEmpty() && folderError_ == WriteError::None) makePrivateFolder();
  const QString path = folder_ + u'/' + name;
  const auto replacer = [&](size_t i) {
    auto file = std::make_unique<FileReplacer>(path, private_.isEmpty() ? QString() : inPrivate(fileset::newName(i)), mode);
    if (private_.isEmpty()) file->error_ = folderError_;
    // Known by its bytes as they are written, never read back.
    file->hashWrites();
    return file;
  };
  for (size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].name != name || members_[i].file) continue;
    // A name to free that the set now brings: it is replaced instead.
    members_[i].file = replacer(i);
    added_.push_back(i);
    return *members_[i].file;
  }
  members_.emplace_back(name, replacer(members_.size()));
  added_.push_back(members_.size() - 1);
  return *members_.back().file;
}

void FileSetReplacer::remove(const QString& name) {
  if (!fileset::isMemberName(name)) badName_ = folder_ + u'/' + name;
  for (const Member& m : members_)
    if (m.name == name) return;
  members_.emplace_back(name, nullptr);
}

FileReplacer& FileSetReplacer::file(size_t i) { return *members_[added_[i]].file; }

bool FileSetReplacer::failWith(WriteError e, const QString& path) {
  error_ = e == WriteError::None ? WriteError::Write : e;
  failed_ = path;
  for (Member& m : members_)
    if (m.file) m.file->cancel();
  return false;
}

FileSetReplacer::Written FileSetReplacer::writeRecord(bool done) {
  fileset::Record record{done, {}};
  for (const Member& m : members_) record.entries.push_back({m.name, m.file != nullptr, m.newFile, m.older, m.olderFile});
  const QByteArray text = fileset::recordText(record);
  const QString temporary = inPrivate(QLatin1String(fileset::kRecordTmp));
  // Made anew: whatever another account put at its name is neither written through nor given rights.
  if (::unlinkat(privateFd_, fileset::kRecordTmp, 0) != 0 && errno != ENOENT) return Written::No;
  const int fd = ::open(encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Written::No;
  // Readable by every account that may undo it.
  const bool written = shareWithFolder(fd, privateFd_, FileMode::Usual) &&
                       ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) return Written::No;
  if (::rename(encoded(temporary).constData(), encoded(inPrivate(QLatin1String(fileset::kRecord))).constData()) != 0)
    return Written::No;
  return fileset::syncFolder(privateFd_) ? Written::Yes : Written::Unflushed;
}

bool FileSetReplacer::undoWith(WriteError e, const QString& path) {
  // The look's own undo, under the folder's lock this replacement holds: the private folder's own
  // lock goes first, or the look would take the folder for another's running replacement.
  ::close(privateFd_);
  privateFd_ = -1;
  if (recoverReplacements(folder_)) {
    recorded_ = false;
    private_.clear();
  }
  return failWith(e, path);
}

bool FileSetReplacer::commit() {
  if (committed_) return true;
  if (!badName_.isEmpty()) return failWith(WriteError::BadName, badName_);
  if (private_.isEmpty() && !members_.empty() && !makePrivateFolder()) return failWith(folderError_, folderFailed_);
  // Every new file whole on the disk before any name changes; from here the set owns them.
  for (size_t i : added_) {
    Member& m = members_[i];
    FileReplacer& f = *m.file;
    if (!f.finish()) return failWith(f.error(), f.path());
    if (!f.written()) return failWith(WriteError::Write, f.temp_);
    m.newFile = writtenIdentity(*f.written());
    f.temp_.clear();
  }
  // What stands under each name: a file is kept, nothing else is replaced.
  std::optional<fileset::KnownFiles> known;
  for (size_t i = 0; i < members_.size(); ++i) {
    Member& m = members_[i];
    const QString path = folder_ + u'/' + m.name;
    struct stat st;
    if (!present(path, &st)) {
      if (errno != ENOENT) return failWith(writeErrorOf(errno, path), path);
      continue;
    }
    // A second link may be another account's name for a file outside the folder: not the set's to
    // read or to keep.
    if (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink != 1)) return failWith(WriteError::Link, path);
    if (!S_ISREG(st.st_mode)) return failWith(WriteError::Rename, path);
    // Its size and hash: what tells it in a copy of the folder.
    if (!known) known = knownIn(folder_);
    m.olderFile = olderIdentity(*known, m.name, path, st);
    m.older = ::link(encoded(path).constData(), encoded(inPrivate(fileset::oldName(i))).constData()) == 0 ? Older::Linked
                                                                                                       : Older::Moved;
  }
  // No name changes: nothing to record.
  const auto invariato = [](const Member& m) { return !m.file && m.older == Older::None; };
  if (std::all_of(members_.begin(), members_.end(), invariato)) {
    committed_ = true;
    dropPrivateFolder();
    return true;
  }
  // The record, flushed with its folder and the folder holding it, before the first name changes.
  if (writeRecord(false) != Written::Yes || !fileset::syncFolder(folder_))
    return failWith(WriteError::Write, inPrivate(QLatin1String(fileset::kRecord)));
  recorded_ = true;
  bool moved = false;
  for (size_t i = 0; i < members_.size(); ++i) {
    const QString path = folder_ + u'/' + members_[i].name;
    if (members_[i].older != Older::Moved) continue;
    if (::rename(encoded(path).constData(), encoded(inPrivate(fileset::oldName(i))).constData()) != 0)
      return undoWith(WriteError::Rename, path);
    moved = true;
  }
  if (moved && (!fileset::syncFolder(privateFd_) || !fileset::syncFolder(folder_)))
    return undoWith(WriteError::Write, folder_);
  for (size_t i = 0; i < members_.size(); ++i) {
    const Member& m = members_[i];
    const QString path = folder_ + u'/' + m.name;
    if (m.file) {
      struct stat st;
      if (present(path, &st) && !S_ISREG(st.st_mode))
        return undoWith(S_ISLNK(st.st_mode) ? WriteError::Link : WriteError::Rename, path);
      if (::rename(encoded(inPrivate(fileset::newName(i))).constData(), encoded(path).constData()) != 0)
        return undoWith(WriteError::Rename, path);
    } else if (m.older == Older::Linked && ::unlink(encoded(path).constData()) != 0) {
      return undoWith(WriteError::Rename, path);
    }
  }
  if (!fileset::syncFolder(folder_)) return undoWith(WriteError::Write, folder_);
  // The set is whole: once the record says so, it is finished, never undone, and the older files may go.
  switch (writeRecord(true)) {
    case Written::No: return undoWith(WriteError::Write, inPrivate(QLatin1String(fileset::kRecord)));
    case Written::Unflushed: unflushed_ = private_; break;
    case Written::Yes: recorded_ = false; dropPrivateFolder(); break;
  }
  committed_ = true;
  std::vector<fileset::KnownFiles::Placed> placed;
  for (const Member& m : members_) placed.push_back({m.name, m.file ? m.file->written() : std::nullopt});
  rememberPlaced(folder_, placed);
  return true;
}

}  // namespace txt
