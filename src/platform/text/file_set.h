#pragma once
// Several files of one folder put in place all or none, also across a crash (a kill, a power cut),
// and by one replacement at a time, whatever process or account runs it.
//
// A replacement holds the folder's lock (txt::FolderLock) from first to last and works in a private
// folder of its own, made inside the set's folder, named ".file-set-" and six letters or digits,
// with the folder's group and permissions (so any account that may write the folder may
// undo it): the new files are written and flushed there, and each older file is kept there (a
// second link where the disk allows, else moved) until the set is whole, so neither takes a name a
// file of the user's may hold. Before the first name of the folder changes, a record in the private
// folder (file_set_record.h), flushed to the disk with its folder, says which names are replaced,
// which file each held and which new file takes it ("pending"), each file by its device and inode
// and by its size and a hash of its bytes, so that a copy of the folder is judged as the folder is.
// Once every new file has its name the record says "done", the older files go, then the record and
// the private folder. Every step goes through the descriptors of the set's folder and of the private
// folder (folder.h), held from the private folder's making: another account that renames the private
// folder or puts a link at its name meanwhile changes nothing the set does, and nothing outside.
//
// recoverReplacements() is the look every reader of the folder runs first, under the same lock: a
// pending record is undone (each older file back where its name still holds the set's new file or
// nothing, each name the set gave a file freed of it; a file is the set's when its device and inode
// or its bytes are those recorded, at the recorded size), a done record is finished (the older files
// go), and a private folder without a record is only removed, since nothing of the folder had
// changed yet. It says "nothing half" only for what it judged.
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/text/folder_lock.h"
#include "platform/text/safe_file.h"

namespace txt {

// How long a replacement or a look waits for the folder's lock when its caller does not hold it.
constexpr std::chrono::milliseconds kFolderLockWait{std::chrono::minutes(2)};

// Only a file is ever replaced or removed, never a folder or a link: anything else under a
// member's name fails the commit before any name changes, naming that path.
class FileSetReplacer {
 public:
  explicit FileSetReplacer(const QString& folder);
  ~FileSetReplacer();
  FileSetReplacer(const FileSetReplacer&) = delete;
  FileSetReplacer& operator=(const FileSetReplacer&) = delete;

  // A new file of the set under name (a file name of the folder, as it is to be spelt); the set
  // keeps it. Written through the returned replacer (open, write), put in place by commit(). A
  // name that is no file name of the folder, or one added already, fails the commit (BadName).
  FileReplacer& add(const QString& name, FileMode mode = FileMode::Usual);
  // The file standing under name goes with the set; nothing when no file stands there.
  void remove(const QString& name);
  // The files added, in order.
  size_t size() const { return added_.size(); }
  FileReplacer& file(size_t i);
  // True once the set is in place and its record says so. A flush that fails after that is not
  // a failed set: unflushed() then names what the disk did not confirm, and the record stays for
  // the next look, which finishes the set.
  bool commit();
  WriteError error() const { return error_; }
  // The name that failed the commit, as a path.
  QString failedPath() const { return failed_; }
  QString unflushed() const { return unflushed_; }

 private:
  struct Member;
  enum class Written { No, Unflushed, Yes };
  bool failWith(WriteError e, const QString& path);
  // Undoes what the commit changed (keeping the record when it cannot), then fails.
  bool undoWith(WriteError e, const QString& path);
  bool makePrivateFolder();
  Written writeRecord(bool done);
  void dropPrivateFolder();
  QString inPrivate(const QString& name) const;

  QString folder_;
  FolderLock lock_;
  Folder dir_;      // the set's folder, once the private folder is made
  Folder private_;  // the private folder, holding the lock an earlier version's look honours
  QString privateName_;
  WriteError folderError_ = WriteError::None;  // why the private folder could not be made
  QString folderFailed_;
  QString badName_;  // a member's name that is no file name of the folder
  bool recorded_ = false;
  bool committed_ = false;
  std::vector<Member> members_;
  std::vector<size_t> added_;
  WriteError error_ = WriteError::None;
  QString failed_;
  QString unflushed_;
};

// Finishes or undoes what replacements stopped half way left in folder (see the top), holding the
// folder's lock (waiting up to kFolderLockWait when the caller does not hold it). True when none is
// left half done. False, with *failedPath (when given) naming the path, when it could not judge or
// put back one: a private folder it cannot open, lock or read, an entry in it that is not its own,
// a record that does not read as one, a name holding a file that is not the set's, or the lock
// itself. It then deletes nothing of that private folder.
bool recoverReplacements(const QString& folder, QString* failedPath = nullptr);

}  // namespace txt
