#include "platform/text/file_set.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace txt {

// How a member's name stood before the set, as the record says.
enum class Older { None, Linked, Moved };

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The private folders' names: this and six characters of mkdtemp.
constexpr char kReplacementPrefix[] = ".file-set-";

// A member as the record holds it.
struct Entry {
  QString name;
  bool hasNew = false;
  Older older = Older::None;
};

const char* const kHeader = "file-set 1";
const QString kRecord = QStringLiteral("record");

QString newName(size_t i) { return QStringLiteral("new-") + QString::number(i); }
QString oldName(size_t i) { return QStringLiteral("old-") + QString::number(i); }

bool present(const QString& path, struct stat* st = nullptr) {
  struct stat local;
  return ::lstat(encoded(path).constData(), st ? st : &local) == 0;
}

// A folder's entries flushed to the disk; a file system that cannot flush a folder keeps them as
// it keeps them.
bool syncFolder(const QString& path) {
  const int fd = ::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

const char* olderWord(Older o) {
  switch (o) {
    case Older::Linked: return "linked";
    case Older::Moved: return "moved";
    case Older::None: break;
  }
  return "none";
}

QByteArray recordText(const std::vector<Entry>& entries, bool done) {
  QByteArray text = QByteArray(kHeader) + '\n' + (done ? "done" : "pending") + '\n';
  for (const Entry& e : entries)
    text += QByteArray("member ") + (e.hasNew ? "new " : "none ") + olderWord(e.older) + ' ' +
            encoded(e.name).toPercentEncoding() + '\n';
  return text + "end\n";
}

// False for anything but a whole record of this form.
bool parseRecord(const QByteArray& text, bool& done, std::vector<Entry>& entries) {
  const QList<QByteArray> lines = text.split('\n');
  if (lines.size() < 4 || lines[0] != kHeader || !lines.last().isEmpty() || lines[lines.size() - 2] != "end")
    return false;
  if (lines[1] != "done" && lines[1] != "pending") return false;
  done = lines[1] == "done";
  entries.clear();
  for (qsizetype i = 2; i < lines.size() - 2; ++i) {
    const QList<QByteArray> parts = lines[i].split(' ');
    if (parts.size() != 4 || parts[0] != "member" || (parts[1] != "new" && parts[1] != "none")) return false;
    Entry e;
    e.hasNew = parts[1] == "new";
    if (parts[2] == "linked") e.older = Older::Linked;
    else if (parts[2] == "moved") e.older = Older::Moved;
    else if (parts[2] != "none") return false;
    e.name = QFile::decodeName(QByteArray::fromPercentEncoding(parts[3]));
    if (e.name.isEmpty() || e.name.contains(u'/') || e.name == u"." || e.name == u"..") return false;
    entries.push_back(e);
  }
  return true;
}

// A pending replacement undone: each older file back under its name, each name that had none freed
// of the new file that took it (a new file no longer in the private folder has taken its name).
bool undo(const QString& folder, const QString& priv, const std::vector<Entry>& entries, QString* failed) {
  for (size_t i = entries.size(); i-- > 0;) {
    const Entry& e = entries[i];
    const QString target = folder + u'/' + e.name;
    const QString kept = priv + u'/' + oldName(i);
    if (present(kept)) {
      // Where it is a second link of the file still under the name, nothing changes here and the
      // link goes with the private folder.
      if (::rename(encoded(kept).constData(), encoded(target).constData()) != 0) {
        if (failed) *failed = target;
        return false;
      }
    } else if (e.older == Older::None && e.hasNew && !present(priv + u'/' + newName(i))) {
      struct stat st;
      if (present(target, &st) && S_ISREG(st.st_mode) && ::unlink(encoded(target).constData()) != 0) {
        if (failed) *failed = target;
        return false;
      }
    }
  }
  if (syncFolder(folder)) return true;
  if (failed) *failed = folder;
  return false;
}

// The names a private folder may hold; a folder holding any other is not one of ours.
bool ownName(const QString& name) {
  static const QRegularExpression own(QStringLiteral("^(record|record\\.tmp|new-[0-9]+|old-[0-9]+)$"));
  return own.match(name).hasMatch();
}

QStringList entriesOf(const QString& priv) {
  return QDir(priv).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The private folder and what it holds gone.
void removePrivate(const QString& priv, const QString& folder) {
  for (const QString& name : entriesOf(priv)) ::unlink(encoded(priv + u'/' + name).constData());
  ::rmdir(encoded(priv).constData());
  syncFolder(folder);
}

// One private folder found by a look, its lock held.
bool recoverOne(const QString& folder, const QString& priv, QString* failed) {
  for (const QString& name : entriesOf(priv))
    if (!ownName(name)) return true;  // not a replacement's: left alone
  QFile file(priv + u'/' + kRecord);
  bool done = false;
  std::vector<Entry> entries;
  const bool valid = file.open(QIODevice::ReadOnly) && parseRecord(file.readAll(), done, entries);
  file.close();
  // Without a valid record no name of the folder had changed; with a done one the set stands.
  if (valid && !done && !undo(folder, priv, entries, failed)) return false;
  removePrivate(priv, folder);
  return true;
}

}  // namespace

struct FileSetReplacer::Member {
  QString name;
  std::unique_ptr<FileReplacer> file;  // null: the name is only freed
  Older older = Older::None;
};

FileSetReplacer::FileSetReplacer(const QString& folder) : folder_(QDir(folder).absolutePath()) {}

FileSetReplacer::~FileSetReplacer() {
  if (!committed_) {
    for (Member& m : members_)
      if (m.file) m.file->cancel();
    // A record that could not be undone stays for the next look.
    if (!recorded_) dropPrivateFolder();
  }
  if (privateFd_ >= 0) ::close(privateFd_);
}

QString FileSetReplacer::inPrivate(const QString& name) const { return private_ + u'/' + name; }

bool FileSetReplacer::makePrivateFolder() {
  QByteArray pattern = encoded(folder_ + u'/' + QLatin1String(kReplacementPrefix) + QStringLiteral("XXXXXX"));
  if (!::mkdtemp(pattern.data())) {
    folderError_ = writeErrorOf(errno, folder_ + u'/' + QLatin1String(kReplacementPrefix));
    return false;
  }
  private_ = QFile::decodeName(pattern);
  privateFd_ = ::open(pattern.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // The lock tells a look of another process (or of this one) that the replacement is running.
  if (privateFd_ < 0 || ::flock(privateFd_, LOCK_EX) != 0) {
    folderError_ = WriteError::FolderNotWritable;
    dropPrivateFolder();
    return false;
  }
  return true;
}

void FileSetReplacer::dropPrivateFolder() {
  if (private_.isEmpty()) return;
  removePrivate(private_, folder_);
  private_.clear();
}

FileReplacer& FileSetReplacer::add(const QString& name, int mode) {
  if (private_.isEmpty() && folderError_ == WriteError::None) makePrivateFolder();
  const QString path = folder_ + u'/' + name;
  auto file = std::make_unique<FileReplacer>(path, private_.isEmpty() ? QString() : inPrivate(newName(members_.size())),
                                             mode);
  if (private_.isEmpty()) file->error_ = folderError_;
  for (size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].name != name || members_[i].file) continue;
    // A name to free that the set now brings: it is replaced instead.
    file = std::make_unique<FileReplacer>(path, private_.isEmpty() ? QString() : inPrivate(newName(i)), mode);
    if (private_.isEmpty()) file->error_ = folderError_;
    members_[i].file = std::move(file);
    added_.push_back(i);
    return *members_[i].file;
  }
  members_.push_back({name, std::move(file), Older::None});
  added_.push_back(members_.size() - 1);
  return *members_.back().file;
}

void FileSetReplacer::remove(const QString& name) {
  for (const Member& m : members_)
    if (m.name == name) return;
  members_.push_back({name, nullptr, Older::None});
}

FileReplacer& FileSetReplacer::file(size_t i) { return *members_[added_[i]].file; }

bool FileSetReplacer::failWith(WriteError e, const QString& path) {
  error_ = e == WriteError::None ? WriteError::Write : e;
  failed_ = path;
  for (Member& m : members_)
    if (m.file) m.file->cancel();
  return false;
}

bool FileSetReplacer::writeRecord(bool done) {
  std::vector<Entry> entries;
  for (const Member& m : members_) entries.push_back({m.name, m.file != nullptr, m.older});
  const QByteArray text = recordText(entries, done);
  const QString temporary = inPrivate(kRecord + QStringLiteral(".tmp"));
  const int fd = ::open(encoded(temporary).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) return false;
  return ::rename(encoded(temporary).constData(), encoded(inPrivate(kRecord)).constData()) == 0 && syncFolder(private_);
}

bool FileSetReplacer::undoWith(WriteError e, const QString& path) {
  std::vector<Entry> entries;
  for (const Member& m : members_) entries.push_back({m.name, m.file != nullptr, m.older});
  if (undo(folder_, private_, entries, nullptr)) {
    recorded_ = false;
    dropPrivateFolder();
  }
  return failWith(e, path);
}

bool FileSetReplacer::commit() {
  if (committed_) return true;
  if (private_.isEmpty() && !members_.empty() && !makePrivateFolder())
    return failWith(folderError_, folder_ + u'/' + QLatin1String(kReplacementPrefix));
  // Every new file whole on the disk before any name changes; from here the set owns them.
  for (size_t i : added_) {
    FileReplacer& f = *members_[i].file;
    if (!f.finish()) return failWith(f.error(), f.path());
    f.temp_.clear();
  }
  // What stands under each name: a file is kept, nothing else is replaced.
  for (size_t i = 0; i < members_.size(); ++i) {
    Member& m = members_[i];
    const QString path = folder_ + u'/' + m.name;
    struct stat st;
    if (!present(path, &st)) {
      if (errno != ENOENT) return failWith(writeErrorOf(errno, path), path);
      continue;
    }
    if (S_ISLNK(st.st_mode)) return failWith(WriteError::Link, path);
    if (!S_ISREG(st.st_mode)) return failWith(WriteError::Rename, path);
    m.older = ::link(encoded(path).constData(), encoded(inPrivate(oldName(i))).constData()) == 0 ? Older::Linked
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
  if (!writeRecord(false) || !syncFolder(folder_)) return failWith(WriteError::Write, inPrivate(kRecord));
  recorded_ = true;
  bool moved = false;
  for (size_t i = 0; i < members_.size(); ++i) {
    const QString path = folder_ + u'/' + members_[i].name;
    if (members_[i].older != Older::Moved) continue;
    if (::rename(encoded(path).constData(), encoded(inPrivate(oldName(i))).constData()) != 0)
      return undoWith(WriteError::Rename, path);
    moved = true;
  }
  if (moved && (!syncFolder(private_) || !syncFolder(folder_))) return undoWith(WriteError::Write, folder_);
  for (size_t i = 0; i < members_.size(); ++i) {
    const Member& m = members_[i];
    const QString path = folder_ + u'/' + m.name;
    if (m.file) {
      struct stat st;
      if (present(path, &st) && !S_ISREG(st.st_mode))
        return undoWith(S_ISLNK(st.st_mode) ? WriteError::Link : WriteError::Rename, path);
      if (::rename(encoded(inPrivate(newName(i))).constData(), encoded(path).constData()) != 0)
        return undoWith(WriteError::Rename, path);
    } else if (m.older == Older::Linked && ::unlink(encoded(path).constData()) != 0) {
      return undoWith(WriteError::Rename, path);
    }
  }
  if (!syncFolder(folder_)) return undoWith(WriteError::Write, folder_);
  // The set is whole: once the record says so, the older files may go.
  if (!writeRecord(true)) return undoWith(WriteError::Write, inPrivate(kRecord));
  committed_ = true;
  recorded_ = false;
  dropPrivateFolder();
  return true;
}

bool recoverReplacements(const QString& folder, QString* failedPath) {
  static const QRegularExpression pattern(QStringLiteral("^") +
                                          QRegularExpression::escape(QLatin1String(kReplacementPrefix)) +
                                          QStringLiteral("[A-Za-z0-9]{6}$"));
  const QDir dir(folder);
  bool ok = true;
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (!pattern.match(name).hasMatch()) continue;
    const QString priv = QDir(folder).absoluteFilePath(name);
    const int fd = ::open(encoded(priv).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // A replacement still running holds the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && !recoverOne(QDir(folder).absolutePath(), priv, failedPath)) ok = false;
    ::close(fd);
  }
  return ok;
}

}  // namespace txt
