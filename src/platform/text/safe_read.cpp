#include "platform/text/safe_read.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/folder.h"

namespace txt {

namespace {

ReadError readErrorOf(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return ReadError::Missing;
    case ELOOP:
    case ENXIO:  // a socket
      return ReadError::Refused;
    case EACCES:
    case EPERM: return ReadError::Denied;
    default: return ReadError::Failed;
  }
}

// A folder on the way that did not open: a link or anything but a folder is refused as a file's link is.
ReadError readErrorOf(WriteError why) {
  switch (why) {
    case WriteError::Link: return ReadError::Refused;
    case WriteError::NoFolder:
    case WriteError::BadName: return ReadError::Missing;
    case WriteError::FolderNotWritable: return ReadError::Denied;
    default: return ReadError::Failed;
  }
}

int failWith(ReadError* error, ReadError e) {
  if (error) *error = e;
  return -1;
}

// The descriptor, once it shows a regular file of the links allowed, for blocking reads.
int checked(int fd, ReadError* error, Links links) {
  if (fd < 0) return failWith(error, readErrorOf(errno));
  struct stat st;
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return failWith(error, ReadError::Failed);
  }
  if (!S_ISREG(st.st_mode) || (links == Links::One && st.st_nlink != 1)) {
    ::close(fd);
    return failWith(error, ReadError::Refused);
  }
  if (error) *error = ReadError::None;
  return fd;
}

// Never through a link at the name; a FIFO opens without waiting for a writer and is then refused.
constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

plat::ErrorKind errorKindOf(ReadError error) {
  switch (error) {
    case ReadError::Missing: return plat::ErrorKind::FileNotFound;
    case ReadError::Refused:
    case ReadError::Denied: return plat::ErrorKind::PermissionDenied;
    default: return plat::ErrorKind::PathFileAccess;
  }
}

int openForReading(const QString& path, ReadError* error, Links links) {
  QString name;
  WriteError why = WriteError::None;
  const Folder folder = Folder::holding(path, &name, &why);
  if (!folder.isOpen()) return failWith(error, readErrorOf(why));
  return openForReadingAt(folder.fd(), name, error, links);
}

int openForReadingAt(int dirfd, const QString& name, ReadError* error, Links links) {
  return checked(::openat(dirfd, QFile::encodeName(name).constData(), kFlags), error, links);
}

bool openForReading(QFile& file, const QString& path, ReadError* error) {
  const int fd = openForReading(path, error);
  if (fd < 0) return false;
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  if (error) *error = ReadError::Failed;
  return false;
}

std::optional<QByteArray> readWhole(const QString& path, ReadError* error) {
  QFile file;
  if (!openForReading(file, path, error)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = ReadError::Failed;
    return std::nullopt;
  }
  return bytes;
}

bool standsAt(const QString& path) {
  QString name;
  const Folder folder = Folder::holding(path, &name);
  struct stat st;
  return folder.isOpen() && folder.statAt(name, st);
}

}  // namespace txt
