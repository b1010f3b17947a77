// The look at what stopped replacements left in a folder (file_set.h). Every step names the private
// folder and the set's folder by the descriptors it opened, so nothing it acts on can be swapped
// for a path elsewhere between its checks and its renames.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <limits>
#include <map>
#include <optional>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/file_set.h"
#include "platform/text/file_set_folder.h"
#include "platform/text/file_set_known.h"
#include "platform/text/file_set_record.h"
#include "platform/text/safe_read.h"

namespace txt {

using fileset::Entry;
using fileset::Identity;
using fileset::identityOf;
using fileset::Older;

namespace {

// What stands at name in folder: nothing (ENOENT), or its status; any other failure is a name that
// cannot be judged.
enum class At { Absent, Present, Unknown };
At statAt(const Folder& folder, const QString& name, struct stat& st) {
  if (folder.statAt(name, st)) return At::Present;
  return errno == ENOENT ? At::Absent : At::Unknown;
}

// One private folder's look, its lock and the folder's held.
class Look {
 public:
  Look(const Folder& folder, const QString& name, const Folder& priv)
      : folder_(folder), name_(name), priv_(folder.pathOf(name)), private_(priv) {}

  bool run(QString* failed) {
    failed_ = failed;
    const std::optional<QStringList> names = private_.names();
    if (!names) return fail(priv_);
    std::map<QString, struct stat> own;
    for (const QString& n : *names) {
      struct stat st;
      // Anything but the replacement's own files is another's, and the folder is not its to judge.
      if (!ownName(n) || statAt(private_, n, st) != At::Present || !S_ISREG(st.st_mode)) return fail(priv_ + u'/' + n);
      own[n] = st;
    }
    if (!own.count(QLatin1String(fileset::kRecord))) return withoutRecord();
    const std::optional<fileset::Record> record = readRecord();
    if (!record) return fail(priv_ + u'/' + QLatin1String(fileset::kRecord));
    for (const auto& [n, st] : own)
      if (indexOf(n) >= qsizetype(record->entries.size())) return fail(priv_ + u'/' + n);
    if (!record->done) {
      for (size_t i = record->entries.size(); i-- > 0;)
        if (!undo(i, record->entries[i])) return false;
      if (!folder_.sync()) return fail(folder_.path());
      // What stays of the older files must be a second link of the file under its name, or its
      // very bytes (a copy of the folder that kept no links).
      for (size_t i = 0; i < record->entries.size(); ++i)
        if (!secondLink(i, record->entries[i])) return fail(priv_ + u'/' + fileset::oldName(i));
    }
    fileset::removePrivate(folder_, name_, private_);
    return true;
  }

 private:
  bool fail(const QString& path) {
    if (failed_ && failed_->isEmpty()) *failed_ = path;
    return false;
  }

  static bool ownName(const QString& name) {
    static const QRegularExpression own(QStringLiteral("^(record|record\\.tmp|new-[0-9]+|old-[0-9]+)$"));
    return own.match(name).hasMatch();
  }
  // The member a new or older file belongs to; -1 for the record.
  static qsizetype indexOf(const QString& name) {
    if (!name.startsWith(u"new-") && !name.startsWith(u"old-")) return -1;
    bool ok = false;
    const qsizetype i = name.mid(4).toLongLong(&ok);
    return ok ? i : std::numeric_limits<qsizetype>::max();
  }

  std::optional<fileset::Record> readRecord() {
    const int fd = openForReadingAt(private_.fd(), QLatin1String(fileset::kRecord));
    if (fd < 0) return std::nullopt;
    QByteArray text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) text.append(buffer, n);
    ::close(fd);
    if (n < 0) return std::nullopt;
    return fileset::parseRecord(text);
  }

  // Without a record no name of the folder had changed (an older file is moved only once the record
  // stands): what the private folder keeps are new files and second links of the older ones, or
  // copies of them in a copy of the folder, never the only copy of anything, and it goes.
  bool withoutRecord() {
    fileset::removePrivate(folder_, name_, private_);
    return true;
  }

  // One member of a pending set undone: its older file back where the name holds the set's new file,
  // or nothing; a name the set gave a file freed of it. A name holding another file is not touched.
  bool undo(size_t i, const Entry& e) {
    const QString target = folder_.pathOf(e.name);
    struct stat n, k, w;
    const At name = statAt(folder_, e.name, n);
    const At kept = statAt(private_, fileset::oldName(i), k);
    const At unplaced = statAt(private_, fileset::newName(i), w);
    if (name == At::Unknown || kept == At::Unknown || unplaced == At::Unknown) return fail(target);
    const bool there = name == At::Present;
    // A record of the first form names no file: a new file out of the private folder took the name,
    // the older file is the one kept, or the one not yet moved.
    const bool holdsNew = there && S_ISREG(n.st_mode) &&
                          (e.newFile.known ? fileset::isRecorded(folder_.fd(), e.name, n, e.newFile)
                                           : e.hasNew && unplaced == At::Absent);
    const bool holdsOlder =
        there && (e.olderFile.known ? fileset::isRecorded(folder_.fd(), e.name, n, e.olderFile)
                                    : kept == At::Present ? identityOf(n) == identityOf(k) : !holdsNew);
    if (e.older == Older::None) {
      if (e.hasNew && holdsNew && !folder_.remove(e.name)) return fail(target);
      return true;
    }
    if (holdsOlder) return true;  // the older file never left its name
    if (kept == At::Absent || (there && !holdsNew)) return fail(target);
    if (!private_.rename(fileset::oldName(i), folder_, e.name)) return fail(target);
    return true;
  }

  bool secondLink(size_t i, const Entry& e) {
    struct stat k, n;
    const At kept = statAt(private_, fileset::oldName(i), k);
    if (kept == At::Absent) return true;
    if (kept != At::Present || statAt(folder_, e.name, n) != At::Present) return false;
    if (identityOf(n) == identityOf(k)) return true;
    return e.olderFile.hasContent() && fileset::isRecorded(folder_.fd(), e.name, n, e.olderFile) &&
           fileset::isRecorded(private_.fd(), fileset::oldName(i), k, e.olderFile);
  }

  const Folder& folder_;
  QString name_, priv_;
  const Folder& private_;
  QString* failed_ = nullptr;
};

bool recoverOne(const Folder& folder, const QString& name, QString* failed) {
  const Folder priv = folder.sub(name);
  // A replacement still running without the folder's lock (an earlier version's) holds this one.
  const bool ok = priv.isOpen() && ::flock(priv.fd(), LOCK_EX | LOCK_NB) == 0 && Look(folder, name, priv).run(failed);
  if (!ok && failed && failed->isEmpty()) *failed = folder.pathOf(name);
  return ok;
}

}  // namespace

namespace fileset {

bool lookAt(const Folder& folder, const QString& name, const Folder& priv, QString* failed) {
  return Look(folder, name, priv).run(failed);
}

}  // namespace fileset

bool recoverReplacements(const QString& folder, QString* failedPath) {
  static const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(QLatin1String(fileset::kPrefix)) +
                                          QStringLiteral("[A-Za-z0-9]{6}$"));
  QString failed;
  FolderLock lock(folder);
  const QString path = QDir(folder).absolutePath();
  const auto result = [&](bool ok) {
    if (failedPath) *failedPath = failed;
    return ok;
  };
  if (!lock.acquire(kFolderLockWait)) {
    failed = lock.path();
    return result(false);
  }
  const Folder held = Folder::open(path);
  const std::optional<QStringList> names = held.isOpen() ? held.names() : std::nullopt;
  if (!names) {
    failed = path;
    return result(false);
  }
  bool ok = true;
  for (const QString& name : *names) {
    if (pattern.match(name).hasMatch() && !recoverOne(held, name, &failed)) ok = false;
    // What a set knew of its files, cut short before it took its name: only knowledge is lost.
    struct stat st;
    if (name == QLatin1String(fileset::kKnownTmp) && statAt(held, name, st) == At::Present && S_ISREG(st.st_mode))
      (void)held.remove(name);
  }
  return result(ok);
}

}  // namespace txt
