#pragma once
// Writing files into folders that other local users may reach (the program folder, the database's
// folder), each reached as folder.h reaches it. A link at a name is never followed. A file written
// in place (opened for writing, appended to) is refused where a symbolic link, a file of more than
// one link (its other name may be another account's for a file outside the folder) or anything but
// a regular file stands at its name. A whole file is written under "<name>.tmp" beside its final
// name, its owner's alone until it is whole, flushed to the disk and renamed onto it, so the name
// never shows a partial file; whatever stood at the name, a link too, is replaced as itself. Every
// file made takes its folder's group and permissions (group_share.h: FileMode), whatever the umask.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/text/folder.h"
#include "platform/text/group_share.h"
#include "platform/text/write_error.h"

namespace txt {

class ContentHash;

bool isSymLink(const QString& path);

// Opens path for writing in place without following a link at its name; a file standing there is
// taken only when it is a regular file of one link (else WriteError::Link), and only then cut short
// when not appended to. With create, a missing file is made as its folder shares it (sharedMode of
// mode). Returns the file descriptor, or -1 with *error set.
int openForWriting(const QString& path, bool create, bool append, FileMode mode, WriteError* error = nullptr);

// A file as it was written: its device and inode, its size and time of writing as its descriptor
// gave them once flushed, and the hash of the bytes written (content_hash.h).
struct WrittenFile {
  unsigned long long device = 0, inode = 0;
  long long size = 0;
  long long modified = 0;  // ns
  QByteArray hash;
};

// A new content for path, written beside it and renamed onto it by commit(). The temporary file
// is removed unless committed.
class FileReplacer {
 public:
  explicit FileReplacer(const QString& path, FileMode mode = FileMode::Usual);
  // The content written under temporaryPath, a name of the caller's, in place of "<path>.tmp".
  FileReplacer(const QString& path, const QString& temporaryPath, FileMode mode);
  // The same in folders held already: name in folder, written under temporaryName in temporaryFolder.
  FileReplacer(const Folder& folder, const QString& name, const Folder& temporaryFolder, const QString& temporaryName,
               FileMode mode);
  ~FileReplacer();
  FileReplacer(const FileReplacer&) = delete;
  FileReplacer& operator=(const FileReplacer&) = delete;

  // What is written from here is hashed as it goes, so that written() tells the file without
  // reading it back.
  void hashWrites();
  bool open();
  bool write(const QByteArray& bytes);
  // Drops what was written, to write the content again from its start.
  bool restart();
  // finish() then place().
  bool commit();
  // The content flushed to the disk and closed, not yet under its name.
  bool finish();
  // The finished content takes its name.
  bool place();
  // The same unless something stands at the name already: then true too, and that is kept.
  bool placeIfFree(WriteError* error = nullptr);
  void cancel();
  WriteError error() const { return error_; }
  QString path() const { return path_; }
  QString temporaryPath() const { return temp_; }
  // After open(): the folder the content is written in and its name there.
  const Folder& temporaryFolder() const { return tempDir_; }
  const QString& temporaryName() const { return tempName_; }
  // After finish(), with hashWrites(): the file written; nothing before, or without.
  const std::optional<WrittenFile>& written() const { return written_; }

 private:
  friend class FileSetReplacer;
  bool failWith(WriteError e);
  QString path_;
  QString temp_;
  FileMode mode_;
  Folder dir_, tempDir_;  // the folders of the name and of the temporary name, once open
  QString name_, tempName_;
  std::optional<mode_t> replaced_;  // the rights of the file replaced, when it was one of its own
  int fd_ = -1;
  std::unique_ptr<ContentHash> hash_;
  std::optional<WrittenFile> written_;
  WriteError error_ = WriteError::None;
};

// A scratch file, written under its name and never flushed: one the caller removes once used, and
// that the start removes when a run stopped half way left it, so that a cut copy under its name
// costs nothing. It is made anew: whatever stands at the name, a link too, is removed as itself
// first, so that nothing is written through it; a folder there fails. The destructor closes the
// file, it does not remove it.
class ScratchFile {
 public:
  explicit ScratchFile(const QString& path) : path_(path) {}
  ~ScratchFile() { close(); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  bool open();
  bool write(const QByteArray& bytes);
  bool close();
  // Closes it and removes the file it made (nothing when it made none).
  void remove();
  WriteError error() const { return error_; }
  QString path() const { return path_; }

 private:
  bool failWith(WriteError e);
  QString path_;
  Folder dir_;
  QString name_;
  int fd_ = -1;
  bool made_ = false;
  WriteError error_ = WriteError::None;
};

// The whole of bytes as the file path (see FileReplacer).
bool replaceFile(const QString& path, const QByteArray& bytes, FileMode mode = FileMode::Usual, WriteError* error = nullptr);
// The whole of bytes as a new file path, unless a file stands there already (then true, that file
// kept): written under a name of this process's beside it, flushed and linked to path, so that two
// processes making it at once leave one whole file.
bool createWhole(const QString& path, const QByteArray& bytes, FileMode mode, WriteError* error = nullptr);
// The file at from takes the name to (flags: renameat2's), each reached as folder.h reaches a folder:
// whatever stood at to, a link too, is replaced as itself. False with errno set; *error (and
// *failed, the path it names) say why: WriteError::Link for a folder on the way refused.
bool renameFile(const QString& from, const QString& to, unsigned flags = 0, WriteError* error = nullptr,
                QString* failed = nullptr);
// The file or link at path removed as itself, never a folder; false with errno set.
bool removeFile(const QString& path);

// A byte copy of from as the file to (see FileReplacer), read through the descriptor safe_read.h
// opens: a link, a file of more than one link or anything but a regular file at from is
// WriteError::Source, and nothing of it is read.
bool copyReplacing(const QString& from, const QString& to, FileMode mode, WriteError* error = nullptr);

}  // namespace txt
