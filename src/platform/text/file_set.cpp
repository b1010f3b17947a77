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

// The older file st describes under name in folder: as an earlier set knew it, or read (never
// through a link, nor a file of another link).
Identity olderIdentity(const fileset::KnownFiles& known, const Folder& folder, const QString& name, const struct stat& st) {
  if (const std::optional<QByteArray> hash = known.hashOf(name, st)) {
    Identity id = identityOf(st);
    id.size = st.st_size;
    id.hash = *hash;
    return id;
  }
  std::optional<Identity> read;
  if (const int fd = openForReadingAt(folder.fd(), name); fd >= 0) {
    read = fileset::contentOf(fd);
    ::close(fd);
  }
  return read && *read == identityOf(st) ? *read : identityOf(st);
}

// What the next set over this one's files may take from it instead of reading them.
void rememberPlaced(const Folder& folder, const std::vector<fileset::KnownFiles::Placed>& placed) {
  fileset::KnownFiles known = fileset::KnownFiles::read(folder.fd());
  for (const auto& [name, file] : placed) {
    if (file) known.place(name, *file);
    else known.forget(name);
  }
  (void)known.write(folder);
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
}

QString FileSetReplacer::inPrivate(const QString& name) const { return dir_.pathOf(privateName_) + u'/' + name; }

bool FileSetReplacer::makePrivateFolder() {
  folderFailed_ = folder_ + u'/' + QLatin1String(fileset::kPrefix);
  // Held from here to the last removal: no other replacement or look works in the folder meanwhile.
  if (!lock_.acquire(kFolderLockWait)) {
    folderError_ = lock_.busy() ? WriteError::Busy : writeErrorOf(lock_.error(), lock_.path());
    folderFailed_ = lock_.path();
    return false;
  }
  // Every step of the set from here goes through the folder's descriptor and the private folder's:
  // another account may rename either name, or put a link there, meanwhile.
  dir_ = Folder::open(folder_, &folderError_, &folderFailed_);
  if (!dir_.isOpen()) return false;
  // Any account that may write the folder may undo the set.
  private_ = dir_.makeUnique(QLatin1String(fileset::kPrefix), &privateName_, &folderError_);
  if (!private_.isOpen()) return false;
  // The lock an earlier version's look honours as a running replacement.
  if (::flock(private_.fd(), LOCK_EX) != 0) {
    folderError_ = WriteError::FolderNotWritable;
    dropPrivateFolder();
    return false;
  }
  return true;
}

void FileSetReplacer::dropPrivateFolder() {
  if (!private_.isOpen()) return;
  fileset::removePrivate(dir_, privateName_, private_);
  private_ = Folder();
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
  if (!private_.isOpen() && folderError_ == WriteError::None) makePrivateFolder();
  const auto replacer = [&](size_t i) {
    auto file = private_.isOpen() ? std::make_unique<FileReplacer>(dir_, name, private_, fileset::newName(i), mode)
                                  : std::make_unique<FileReplacer>(folder_ + u'/' + name, QString(), mode);
    if (!private_.isOpen()) file->error_ = folderError_;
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
  const QString temporary = QLatin1String(fileset::kRecordTmp);
  // Made anew: whatever another account put at its name is neither written through nor given rights.
  if (!private_.remove(temporary) && errno != ENOENT) return Written::No;
  const int fd = private_.openAt(temporary, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return Written::No;
  // Its owner's alone while it is written, then readable by every account that may undo it.
  const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() &&
                       shareWithFolder(fd, private_.fd(), FileMode::Usual) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) return Written::No;
  if (!private_.rename(temporary, private_, QLatin1String(fileset::kRecord))) return Written::No;
  return private_.sync() ? Written::Yes : Written::Unflushed;
}

bool FileSetReplacer::undoWith(WriteError e, const QString& path) {
  // The look's own undo, under the folder's lock this replacement holds, through the descriptors
  // the set holds: never through the private folder's name, which another account may have given
  // to another folder meanwhile.
  QString failed;
  if (fileset::lookAt(dir_, privateName_, private_, &failed)) {
    recorded_ = false;
    private_ = Folder();
  }
  return failWith(e, path);
}

bool FileSetReplacer::commit() {
  if (committed_) return true;
  if (!badName_.isEmpty()) return failWith(WriteError::BadName, badName_);
  if (!private_.isOpen() && !members_.empty() && !makePrivateFolder()) return failWith(folderError_, folderFailed_);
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
    const QString path = dir_.pathOf(m.name);
    struct stat st;
    if (!dir_.statAt(m.name, st)) {
      if (errno != ENOENT) return failWith(writeErrorOf(errno, path), path);
      continue;
    }
    // A second link may be another account's name for a file outside the folder: not the set's to
    // read or to keep.
    if (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink != 1)) return failWith(WriteError::Link, path);
    if (!S_ISREG(st.st_mode)) return failWith(WriteError::Rename, path);
    // Its size and hash: what tells it in a copy of the folder.
    if (!known) known = fileset::KnownFiles::read(dir_.fd());
    m.olderFile = olderIdentity(*known, dir_, m.name, st);
    m.older = dir_.link(m.name, private_, fileset::oldName(i)) ? Older::Linked : Older::Moved;
  }
  // No name changes: nothing to record.
  const auto invariato = [](const Member& m) { return !m.file && m.older == Older::None; };
  if (std::all_of(members_.begin(), members_.end(), invariato)) {
    committed_ = true;
    dropPrivateFolder();
    return true;
  }
  // The record, flushed with its folder and the folder holding it, before the first name changes.
  if (writeRecord(false) != Written::Yes || !dir_.sync())
    return failWith(WriteError::Write, inPrivate(QLatin1String(fileset::kRecord)));
  recorded_ = true;
  bool moved = false;
  for (size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].older != Older::Moved) continue;
    if (!dir_.rename(members_[i].name, private_, fileset::oldName(i))) return undoWith(WriteError::Rename, dir_.pathOf(members_[i].name));
    moved = true;
  }
  if (moved && (!private_.sync() || !dir_.sync())) return undoWith(WriteError::Write, folder_);
  for (size_t i = 0; i < members_.size(); ++i) {
    const Member& m = members_[i];
    const QString path = dir_.pathOf(m.name);
    if (m.file) {
      struct stat st;
      if (dir_.statAt(m.name, st) && !S_ISREG(st.st_mode))
        return undoWith(S_ISLNK(st.st_mode) ? WriteError::Link : WriteError::Rename, path);
      if (!private_.rename(fileset::newName(i), dir_, m.name)) return undoWith(WriteError::Rename, path);
    } else if (m.older == Older::Linked && !dir_.remove(m.name)) {
      return undoWith(WriteError::Rename, path);
    }
  }
  if (!dir_.sync()) return undoWith(WriteError::Write, folder_);
  // The set is whole: once the record says so, it is finished, never undone, and the older files may go.
  switch (writeRecord(true)) {
    case Written::No: return undoWith(WriteError::Write, inPrivate(QLatin1String(fileset::kRecord)));
    case Written::Unflushed: unflushed_ = dir_.pathOf(privateName_); break;
    case Written::Yes: recorded_ = false; dropPrivateFolder(); break;
  }
  committed_ = true;
  std::vector<fileset::KnownFiles::Placed> placed;
  for (const Member& m : members_) placed.push_back({m.name, m.file ? m.file->written() : std::nullopt});
  rememberPlaced(dir_, placed);
  return true;
}

}  // namespace txt
