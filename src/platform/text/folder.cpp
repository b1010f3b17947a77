/*
 * Opens folders as descriptors and does the work on their entries relative to those, so a folder
 * renamed or replaced on the way does not redirect a later step. Folder::open walks down from the
 * trusted root one level at a time without following links, and opens a path outside that root in
 * one go. The root is state shared by the whole process behind a mutex, and it has to be set
 * before the opens it should govern. Each Folder owns its descriptor, with -1 for none, and a
 * failed open gives back such an empty Folder.
 */
#include "platform/text/folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/group_share.h"

namespace txt {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

struct Root {
  std::mutex lock;
  QString path;
};

Root& root() {
  static Root r;
  return r;
}

// Works on the text alone and resolves no links: "/a/link/../b" becomes "/a/b" wherever the link
// leads.
QString cleaned(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// One level of a folder inside the trusted root: a folder only, never through a link. A level the
// account may enter but not list is held all the same, for the steps that need no listing.
int openLevel(int parent, const QByteArray& name) {
  const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  // An O_PATH descriptor serves as the base of the *at calls and for fstat, but names() and sync()
  // fail on it.
  return ::openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Why a folder did not open; inside the trusted root a link or anything but a folder is refused.
WriteError levelError(int err, bool inside = true) {
  switch (err) {
    case ELOOP: return WriteError::Link;
    // Linux can answer ENOTDIR instead of ELOOP for a link opened with O_DIRECTORY and O_NOFOLLOW
    // together, so inside the root both mean a link.
    case ENOTDIR: return inside ? WriteError::Link : WriteError::NoFolder;
    case ENOENT: return WriteError::NoFolder;
    case EACCES:
    case EPERM: return WriteError::FolderNotWritable;
    case ENAMETOOLONG: return WriteError::NameTooLong;
    default: return WriteError::Rename;
  }
}

// prefix, six letters or digits, suffix.
QString uniqueName(const QString& prefix, const QString& suffix) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString name = prefix;
  // The bound is the length of kLetters without its NUL, and has to change with it.
  // recoverReplacements expects exactly six such characters after its prefix.
  for (int i = 0; i < 6; ++i) name += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(62)]);
  return name + suffix;
}

Folder failed(WriteError* error, WriteError e, QString* failedPath, const QString& path) {
  if (error) *error = e;
  if (failedPath) *failedPath = path;
  return {};
}

}  // namespace

void setTrustedRoot(const QString& path) {
  // An empty path clears the root, and open then treats every path as outside it.
  const QString clean = path.isEmpty() ? QString() : cleaned(path);
  std::lock_guard<std::mutex> held(root().lock);
  root().path = clean;
}

QString trustedRoot() {
  std::lock_guard<std::mutex> held(root().lock);
  return root().path;
}

Folder::~Folder() {
  if (fd_ >= 0) ::close(fd_);
}

// Both descriptors share one open file description, so a flock taken through one lasts, unless it
// is unlocked, until the other is closed too. If the duplication fails, the copy is not open.
Folder::Folder(const Folder& other) : fd_(other.fd_ >= 0 ? ::fcntl(other.fd_, F_DUPFD_CLOEXEC, 0) : -1), path_(other.path_) {}

Folder& Folder::operator=(const Folder& other) {
  if (this != &other) *this = Folder(other);
  return *this;
}

Folder::Folder(Folder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this == &other) return *this;
  if (fd_ >= 0) ::close(fd_);
  fd_ = other.fd_;
  path_ = std::move(other.path_);
  other.fd_ = -1;
  return *this;
}

Folder Folder::open(const QString& path, WriteError* error, QString* failedPath) {
  const QString absolute = cleaned(path);
  const QString top = trustedRoot();
  // With the slash added, a root of "/data" takes in "/data/a" but not "/database".
  const QString prefix = top.endsWith(u'/') ? top : top + u'/';
  if (top.isEmpty() || (absolute != top && !absolute.startsWith(prefix))) {
    int fd = ::open(native(absolute).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(native(absolute).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failed(error, levelError(errno, false), failedPath, absolute);
    return Folder(fd, absolute);
  }
  int fd = ::open(native(top).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failed(error, levelError(errno, false), failedPath, top);
  QString at = top;
  // For the root itself mid() gives an empty text, so the loop does not run and the root's own
  // descriptor is returned. For "/data/a/b" under "/data" the parts are "a" and "b".
  for (const QString& part : absolute.mid(prefix.size()).split(u'/', Qt::SkipEmptyParts)) {
    at = at.endsWith(u'/') ? at + part : at + u'/' + part;
    const int next = openLevel(fd, native(part));
    // Kept before close, which may change errno.
    const int err = errno;
    ::close(fd);
    if (next < 0) return failed(error, levelError(err), failedPath, at);
    fd = next;
  }
  return Folder(fd, absolute);
}

Folder Folder::holding(const QString& path, QString* name, WriteError* error, QString* failedPath) {
  const QString absolute = cleaned(path);
  const qsizetype slash = absolute.lastIndexOf(u'/');
  if (name) *name = absolute.mid(slash + 1);
  // "/" has no last part and is refused. "/data/a.txt" gives the name "a.txt" and opens "/data";
  // for "/a" the folder is "/" itself.
  if (slash < 0 || slash + 1 == absolute.size()) return failed(error, WriteError::BadName, failedPath, absolute);
  return open(slash == 0 ? QStringLiteral("/") : absolute.left(slash), error, failedPath);
}

QString Folder::pathOf(const QString& name) const { return path_.endsWith(u'/') ? path_ + name : path_ + u'/' + name; }

// The name must be a single level, as O_NOFOLLOW guards just the last part of a path.
Folder Folder::sub(const QString& name, WriteError* error) const {
  const int fd = openLevel(fd_, native(name));
  if (fd < 0) return failed(error, levelError(errno), nullptr, {});
  return Folder(fd, pathOf(name));
}

Folder Folder::make(const QString& name, WriteError* error) const {
  const bool made = ::mkdirat(fd_, native(name).constData(), 0770) == 0;
  // A folder already there is accepted and keeps its own mode; a file or link at the name fails in
  // sub().
  if (!made && errno != EEXIST) return failed(error, writeErrorOf(errno, pathOf(name)), nullptr, {});
  Folder folder = sub(name, error);
  // Shared as its folder is, for every account that may work in it.
  if (made && folder.isOpen()) shareWithFolder(folder.fd_, fd_, FileMode::Usual);
  return folder;
}

Folder Folder::makeUnique(const QString& prefix, QString* name, WriteError* error) const {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString candidate = uniqueName(prefix, QString());
    // Closed to other accounts until the owner check below has passed, and shared only after it.
    if (::mkdirat(fd_, native(candidate).constData(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return failed(error, writeErrorOf(errno, pathOf(candidate)), nullptr, {});
    }
    Folder made = sub(candidate, error);
    struct stat st;
    // Another account may have put its own folder or a link at the name meanwhile: only ours is taken.
    if (!made.isOpen() || ::fstat(made.fd_, &st) != 0 || st.st_uid != ::geteuid()) {
      if (error) *error = WriteError::Link;
      return {};
    }
    shareWithFolder(made.fd_, fd_, FileMode::Usual);
    if (name) *name = candidate;
    return made;
  }
  return failed(error, WriteError::Rename, nullptr, {});
}

// The caller owns the descriptor returned, and the file stays its owner's alone. O_EXCL refuses a
// name already taken, even by a link, and another name is then tried, up to 100 times; other
// failures return -1 at once.
int Folder::makeUniqueFile(const QString& prefix, const QString& suffix, QString* name) const {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString candidate = uniqueName(prefix, suffix);
    const int fd = openAt(candidate, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd >= 0 && name) *name = candidate;
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Describes a link itself, not its target. On false, errno tells a missing name (ENOENT) from one
// that cannot be judged.
bool Folder::statAt(const QString& name, struct stat& st) const {
  return ::fstatat(fd_, native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int Folder::openAt(const QString& name, int flags, mode_t mode) const {
  return ::openat(fd_, native(name).constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool Folder::remove(const QString& name) const { return ::unlinkat(fd_, native(name).constData(), 0) == 0; }

bool Folder::removeFolder(const QString& name) const {
  return ::unlinkat(fd_, native(name).constData(), AT_REMOVEDIR) == 0;
}

bool Folder::removeTree(const QString& name) const {
  const Folder inside = sub(name);
  // A file or a link does not open as a folder and is unlinked here, the link without its target.
  // A name already gone counts as removed.
  if (!inside.isOpen()) return remove(name) || errno == ENOENT;
  return removeHeld(name, inside);
}

bool Folder::removeHeld(const QString& name, const Folder& folder) const {
  bool ok = folder.isOpen();
  for (const QString& entry : folder.names().value_or(QStringList())) {
    struct stat st;
    // "&& ok" stands last so that the remaining entries are still removed after one has failed.
    if (folder.statAt(entry, st)) ok = (S_ISDIR(st.st_mode) ? folder.removeTree(entry) : folder.remove(entry)) && ok;
  }
  // The name may hold another folder by now, so it is compared with the held one before it is
  // removed.
  return ok && holds(name, folder) && removeFolder(name);
}

bool Folder::holds(const QString& name, const Folder& folder) const {
  struct stat named, held;
  return statAt(name, named) && ::fstat(folder.fd_, &held) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

bool Folder::rename(const QString& name, const Folder& to, const QString& toName, unsigned flags) const {
  const QByteArray from = native(name), target = native(toName);
  // Without flags an existing target file is replaced. The plain call also works on file systems
  // that do not support the flags of renameat2.
  if (flags == 0) return ::renameat(fd_, from.constData(), to.fd_, target.constData()) == 0;
  return ::renameat2(fd_, from.constData(), to.fd_, target.constData(), flags) == 0;
}

bool Folder::link(const QString& name, const Folder& to, const QString& toName) const {
  return ::linkat(fd_, native(name).constData(), to.fd_, native(toName).constData(), 0) == 0;
}

std::optional<QStringList> Folder::names() const {
  // A description of its own, so that no other listing of this folder moves its position.
  const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // On success the stream owns the descriptor and closedir closes it; on failure it is still ours
  // to close.
  DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return std::nullopt;
  }
  QStringList entries;
  // readdir returns null both at the end and on an error, and errno alone tells them apart. A
  // listing cut short is given back as nothing, not as a shorter list.
  errno = 0;
  while (const dirent* d = ::readdir(dir)) {
    const QString name = QFile::decodeName(d->d_name);
    if (name != u"." && name != u"..") entries << name;
  }
  const bool whole = errno == 0;
  ::closedir(dir);
  if (!whole) return std::nullopt;
  return entries;
}

// Some file systems cannot sync a folder and answer EINVAL, which is not taken for a failure.
bool Folder::sync() const { return ::fsync(fd_) == 0 || errno == EINVAL; }

}  // namespace txt
