#include "platform/text/safe_file.h"

#include "platform/text/content_hash.h"

#include <QFile>
#include <QFileInfo>

#include "platform/text/folder.h"
#include "platform/text/safe_read.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace txt {
namespace {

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

bool blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// The folder holding path and the name in it, or false with *error set.
bool held(const QString& path, Folder& folder, QString& name, WriteError* error) {
  WriteError why = WriteError::None;
  folder = Folder::holding(path, &name, &why);
  if (!folder.isOpen() && error) *error = why;
  return folder.isOpen();
}

}  // namespace

bool isSymLink(const QString& path) {
  Folder folder;
  QString name;
  struct stat st;
  return held(path, folder, name, nullptr) && folder.statAt(name, st) && S_ISLNK(st.st_mode);
}

int openForWriting(const QString& path, bool create, bool append, FileMode mode, WriteError* error) {
  Folder folder;
  QString name;
  if (!held(path, folder, name, error)) return -1;
  // Never truncated at its opening: a file of another link is refused before a byte of it changes.
  // A FIFO opens without waiting for a reader and is then refused.
  const int base = O_WRONLY | O_NONBLOCK | O_NOCTTY | (append ? O_APPEND : 0);
  int fd = -1;
  if (create) {
    fd = folder.openAt(name, base | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) return shareWithFolder(fd, folder.fd(), mode) && blocking(fd) ? fd : refused(fd, error);
    if (errno != EEXIST) {
      if (error) *error = writeErrorOf(errno, path);
      return -1;
    }
  }
  fd = folder.openAt(name, base);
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

FileReplacer::FileReplacer(const Folder& folder, const QString& name, const Folder& temporaryFolder,
                           const QString& temporaryName, FileMode mode)
    : path_(folder.pathOf(name)),
      temp_(temporaryFolder.pathOf(temporaryName)),
      mode_(mode),
      dir_(folder),
      tempDir_(temporaryFolder),
      name_(name),
      tempName_(temporaryName) {}

FileReplacer::~FileReplacer() { cancel(); }

bool FileReplacer::failWith(WriteError e) {
  error_ = e;
  cancel();
  return false;
}

bool FileReplacer::open() {
  if (temp_.isEmpty()) return false;  // nowhere to write it: error() says why
  if (!dir_.isOpen() && !held(path_, dir_, name_, &error_)) return failWith(error_);
  if (!tempDir_.isOpen()) {
    if (QFileInfo(temp_).absolutePath() == QFileInfo(path_).absolutePath()) {
      tempDir_ = dir_;
      tempName_ = QFileInfo(temp_).fileName();
    } else if (!held(temp_, tempDir_, tempName_, &error_)) {
      return failWith(error_);
    }
  }
  // Whatever stands at the name, a link too, is replaced by the rename and never followed; only a
  // file of its own passes on what it let the others do.
  struct stat st;
  replaced_ = dir_.statAt(name_, st) && S_ISREG(st.st_mode) && st.st_nlink == 1 ? std::optional<mode_t>(st.st_mode & 07777)
                                                                               : std::nullopt;
  // A temporary file left by an interrupted write, or a link put in its place, goes first: the
  // exclusive creation below then never writes through anything that stood there.
  struct stat old;
  if (tempDir_.statAt(tempName_, old) && !S_ISDIR(old.st_mode)) tempDir_.remove(tempName_);
  // Its owner's alone while it is written: its rights come once it is whole (finish()).
  fd_ = tempDir_.openAt(tempName_, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd_ < 0) return failWith(writeErrorOf(errno, temp_));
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
  // As the final name's folder shares it, keeping what the replaced file let others do; refused
  // when it is no longer a file of one link (another name was given to it meanwhile).
  const bool shared = shareWithFolder(fd_, dir_.fd(), mode_, replaced_);
  const bool synced = ::fsync(fd_) == 0;
  struct stat st;
  // What the descriptor holds is what was written: any other size is a write that went astray.
  const bool described = !hash_ || (::fstat(fd_, &st) == 0 && st.st_size == hash_->size());
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!shared) return failWith(WriteError::Link);
  if (!synced || !described || !closed) return failWith(WriteError::Write);
  if (hash_)
    written_ = WrittenFile{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                           hash_->digest()};
  return true;
}

bool FileReplacer::place() {
  if (temp_.isEmpty() || fd_ >= 0 || !tempDir_.isOpen()) {
    error_ = WriteError::Rename;
    return false;
  }
  if (!tempDir_.rename(tempName_, dir_, name_)) return failWith(WriteError::Rename);
  temp_.clear();
  return true;
}

bool FileReplacer::placeIfFree(WriteError* error) {
  if (temp_.isEmpty() || fd_ >= 0 || !tempDir_.isOpen()) {
    if (error) *error = WriteError::Rename;
    return false;
  }
  // A rename that replaces nothing, so that the file never shows two links to a reader, who would
  // refuse it; a file system without such a rename takes a second link, the temporary name going
  // with cancel(); one without second links a plain rename.
  if (tempDir_.rename(tempName_, dir_, name_, RENAME_NOREPLACE)) {
    temp_.clear();
    return true;
  }
  if (errno == EEXIST || tempDir_.link(tempName_, dir_, name_) || errno == EEXIST) return true;
  if ((errno == EPERM || errno == EOPNOTSUPP) && place()) return true;
  if (error) *error = error_ == WriteError::None ? writeErrorOf(errno, path_) : error_;
  return false;
}

void FileReplacer::cancel() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.isEmpty() && tempDir_.isOpen()) {
    struct stat st;
    if (tempDir_.statAt(tempName_, st) && S_ISREG(st.st_mode)) tempDir_.remove(tempName_);
  }
}

bool ScratchFile::failWith(WriteError e) {
  error_ = e;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return false;
}

bool ScratchFile::open() {
  if (!held(path_, dir_, name_, &error_)) return failWith(error_);
  struct stat st;
  if (dir_.statAt(name_, st)) {
    if (S_ISDIR(st.st_mode)) return failWith(WriteError::Rename);
    // Made anew: whatever stands there, a link too, goes as itself, so that nothing is written
    // through it.
    if (!dir_.remove(name_) && errno != ENOENT) return failWith(writeErrorOf(errno, path_));
  }
  fd_ = dir_.openAt(name_, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd_ < 0) return failWith(writeErrorOf(errno, path_));
  made_ = true;
  if (!shareWithFolder(fd_, dir_.fd(), FileMode::Usual)) return failWith(WriteError::Link);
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
  if (made_) dir_.remove(name_);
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
  return out.placeIfFree(error);
}

bool renameFile(const QString& from, const QString& to, unsigned flags, WriteError* error, QString* failed) {
  Folder source, target;
  QString sourceName, targetName;
  WriteError why = WriteError::None;
  QString at;
  source = Folder::holding(from, &sourceName, &why, &at);
  if (source.isOpen()) target = Folder::holding(to, &targetName, &why, &at);
  if (source.isOpen() && target.isOpen()) {
    if (source.rename(sourceName, target, targetName, flags)) return true;
    const int err = errno;
    // Only a folder refused is a link's refusal; a name taken (RENAME_NOREPLACE) is not.
    why = err == EEXIST || err == ELOOP ? WriteError::Rename : writeErrorOf(err, to);
    at = to;
    errno = err;
  } else {
    errno = why == WriteError::Link ? ELOOP : ENOENT;
  }
  if (error) *error = why;
  if (failed) *failed = at;
  return false;
}

bool removeFile(const QString& path) {
  Folder folder;
  QString name;
  return held(path, folder, name, nullptr) && folder.remove(name);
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
