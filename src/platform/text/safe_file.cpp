#include "platform/text/safe_file.h"

#include "platform/text/content_hash.h"

#include <QFile>
#include <QFileInfo>

#include "platform/text/safe_read.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace txt {
namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool lstatOf(const QString& path, struct stat& st) { return ::lstat(native(path).constData(), &st) == 0; }

// A new file for path takes the group and permissions path's folder gives it; false when it is
// no longer a file of one link (another name was given to it meanwhile).
bool applyMode(int fd, const QString& path, FileMode mode, std::optional<mode_t> replaced = std::nullopt) {
  return shareWithFolder(fd, QFileInfo(path).absolutePath(), mode, replaced);
}

int refused(int fd, WriteError* error) {
  ::close(fd);
  if (error) *error = WriteError::Link;
  return -1;
}

bool writeAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

bool isSymLink(const QString& path) {
  struct stat st;
  return lstatOf(path, st) && S_ISLNK(st.st_mode);
}

int openForWriting(const QString& path, bool create, bool append, FileMode mode, WriteError* error) {
  // Never truncated at its opening: a file of another link is refused before a byte of it changes.
  // A FIFO opens without waiting for a reader and is then refused.
  const int base = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0);
  const auto blocking = [](int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
  };
  int fd = -1;
  if (create) {
    fd = ::open(native(path).constData(), base | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) return applyMode(fd, path, mode) && blocking(fd) ? fd : refused(fd, error);
    if (errno != EEXIST) {
      if (error) *error = writeErrorOf(errno, path);
      return -1;
    }
  }
  fd = ::open(native(path).constData(), base);
  if (fd < 0) {
    // A socket at the name is refused as a link is; a folder stands in the file's way.
    if (error) *error = errno == EISDIR ? WriteError::Rename : writeErrorOf(errno == ENXIO ? ELOOP : errno, path);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || !blocking(fd)) return refused(fd, error);
  if (!append && ::ftruncate(fd, 0) != 0) {
    if (error) *error = writeErrorOf(errno, path);
    ::close(fd);
    return -1;
  }
  return fd;
}

FileReplacer::FileReplacer(const QString& path, FileMode mode)
    : path_(path), temp_(path + QStringLiteral(".tmp")), mode_(mode) {}

FileReplacer::FileReplacer(const QString& path, const QString& temporaryPath, FileMode mode)
    : path_(path), temp_(temporaryPath), mode_(mode) {}

FileReplacer::~FileReplacer() { cancel(); }

bool FileReplacer::failWith(WriteError e) {
  error_ = e;
  cancel();
  return false;
}

bool FileReplacer::open() {
  if (temp_.isEmpty()) return false;  // nowhere to write it: error() says why
  struct stat st;
  const bool exists = lstatOf(path_, st);
  if (exists && S_ISLNK(st.st_mode)) return failWith(WriteError::Link);
  // A temporary file left by an interrupted write, or a link put in its place, goes first: the
  // exclusive creation below then never writes through anything that stood there.
  struct stat old;
  if (lstatOf(temp_, old) && !S_ISDIR(old.st_mode)) ::unlink(native(temp_).constData());
  fd_ = ::open(native(temp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) return failWith(writeErrorOf(errno, temp_));
  // As the final name's folder shares it, keeping what the replaced file let others do.
  if (!applyMode(fd_, path_, mode_, exists && S_ISREG(st.st_mode) ? std::optional<mode_t>(st.st_mode & 07777) : std::nullopt))
    return failWith(WriteError::Link);
  return true;
}

void FileReplacer::hashWrites() {
  if (!hash_) hash_ = std::make_unique<ContentHash>();
}

bool FileReplacer::write(const QByteArray& bytes) {
  if (fd_ < 0) return false;
  if (!writeAll(fd_, bytes.constData(), bytes.size())) return failWith(WriteError::Write);
  if (hash_) hash_->add(bytes.constData(), bytes.size());
  return true;
}

bool FileReplacer::restart() {
  if (fd_ < 0) return false;
  if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return failWith(WriteError::Write);
  if (hash_) hash_->reset();
  return true;
}

bool FileReplacer::commit() { return finish() && place(); }

bool FileReplacer::finish() {
  if (fd_ < 0) return false;
  const bool synced = ::fsync(fd_) == 0;
  struct stat st;
  // What the descriptor holds is what was written: any other size is a write that went astray.
  const bool described = !hash_ || (::fstat(fd_, &st) == 0 && st.st_size == hash_->size());
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !described || !closed) return failWith(WriteError::Write);
  if (hash_)
    written_ = WrittenFile{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                           hash_->digest()};
  return true;
}

bool FileReplacer::place() {
  if (temp_.isEmpty() || fd_ >= 0) {
    error_ = WriteError::Rename;
    return false;
  }
  if (isSymLink(path_)) return failWith(WriteError::Link);
  if (::rename(native(temp_).constData(), native(path_).constData()) != 0) return failWith(WriteError::Rename);
  temp_.clear();
  return true;
}

void FileReplacer::cancel() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.isEmpty()) {
    struct stat st;
    if (lstatOf(temp_, st) && S_ISREG(st.st_mode)) ::unlink(native(temp_).constData());
  }
}

bool ScratchFile::failWith(WriteError e) {
  error_ = e;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return false;
}

bool ScratchFile::open() {
  struct stat st;
  if (lstatOf(path_, st)) {
    if (S_ISLNK(st.st_mode)) return failWith(WriteError::Link);
    if (S_ISDIR(st.st_mode)) return failWith(WriteError::Rename);
    if (::unlink(native(path_).constData()) != 0 && errno != ENOENT) return failWith(writeErrorOf(errno, path_));
  }
  fd_ = ::open(native(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) return failWith(writeErrorOf(errno, path_));
  made_ = true;
  if (!applyMode(fd_, path_, FileMode::Usual)) return failWith(WriteError::Link);
  return true;
}

bool ScratchFile::write(const QByteArray& bytes) {
  if (fd_ < 0) return false;
  if (!writeAll(fd_, bytes.constData(), bytes.size())) return failWith(WriteError::Write);
  return true;
}

bool ScratchFile::close() {
  if (fd_ < 0) return error_ == WriteError::None && made_;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return closed || failWith(WriteError::Write);
}

void ScratchFile::remove() {
  close();
  if (made_) ::unlink(native(path_).constData());
  made_ = false;
}

bool replaceFile(const QString& path, const QByteArray& bytes, FileMode mode, WriteError* error) {
  FileReplacer out(path, mode);
  const bool ok = out.open() && out.write(bytes) && out.commit();
  if (error) *error = out.error();
  return ok;
}

bool createWhole(const QString& path, const QByteArray& bytes, FileMode mode, WriteError* error) {
  FileReplacer out(path, path + QStringLiteral(".%1.tmp").arg(::getpid()), mode);
  if (!out.open() || !out.write(bytes) || !out.finish()) {
    if (error) *error = out.error();
    return false;
  }
  // A rename that replaces nothing, so that the file never shows two links to a reader, who would
  // refuse it; a file system without such a rename takes a second link, the temporary name going
  // with `out`; one without second links a plain rename.
  const QByteArray temporary = native(out.temporaryPath()), name = native(path);
  if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0 || errno == EEXIST)
    return true;
  if (::link(temporary.constData(), name.constData()) == 0 || errno == EEXIST) return true;
  if ((errno == EPERM || errno == EOPNOTSUPP) && out.place()) return true;
  if (error) *error = out.error() == WriteError::None ? writeErrorOf(errno, path) : out.error();
  return false;
}

namespace {

// Everything in the folder open as fd removed, then the folder name in parent.
bool removeAt(int parent, const QByteArray& name) {
  const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ::unlinkat(parent, name.constData(), 0) == 0 || errno == ENOENT;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  while (const dirent* d = ::readdir(dir)) {
    const QByteArray entry(d->d_name);
    if (entry == "." || entry == "..") continue;
    struct stat st;
    if (::fstatat(fd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    ok = (S_ISDIR(st.st_mode) ? removeAt(fd, entry) : ::unlinkat(fd, entry.constData(), 0) == 0) && ok;
  }
  ::closedir(dir);
  return ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0 && ok;
}

}  // namespace

bool removeTree(const QString& path) {
  const QFileInfo info(path);
  const int parent = ::open(native(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return false;
  const bool ok = removeAt(parent, native(info.fileName()));
  ::close(parent);
  return ok;
}

bool copyReplacing(const QString& from, const QString& to, FileMode mode, WriteError* error) {
  auto done = [error](WriteError e) {
    if (error) *error = e;
    return e == WriteError::None;
  };
  // Read from the descriptor that was checked: never a link, nor a file of another link.
  QFile in;
  if (!openForReading(in, from)) return done(WriteError::Source);
  FileReplacer out(to, mode);
  if (!out.open()) return done(out.error());
  qint64 copied = 0;
  for (;;) {
    const QByteArray chunk = in.read(1 << 20);
    if (chunk.isEmpty()) break;
    if (!out.write(chunk)) return done(out.error());
    copied += chunk.size();
  }
  if (in.error() != QFileDevice::NoError || copied != in.size()) return done(WriteError::Source);
  if (!out.commit()) return done(out.error());
  return done(WriteError::None);
}

}  // namespace txt
