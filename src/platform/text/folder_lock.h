#pragma once
// One lock on a folder whose files are replaced as a set (txt::FileSetReplacer): held by every
// replacement from the making of its private folder to its last removal, by every look at what a
// stopped one left, and by every reader of the set, in every process and account that shares the
// folder. It is flock(2) on a file of its own in the folder, never removed; the file takes the
// folder's group and permissions, so any account that may write the folder may take the lock.
// A thread that holds it and takes it again has it at once (the lock counts), so a reader holding
// it may call a look or a replacement.
#include <QString>
#include <chrono>
#include <functional>

namespace txt {

// The lock file's name in the folder. A constant of each file that includes it: a global of this
// library would be registered twice where a shared library links the library too.
constexpr char kFolderLockName[] = ".file-set.lock";

class FolderLock {
 public:
  explicit FolderLock(const QString& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock, waiting while another holds it: up to limit, calling waiting about ten times a
  // second meanwhile. False when it is still held at the limit (busy()) or the lock file cannot be
  // opened or locked (error() is the errno).
  bool acquire(std::chrono::milliseconds limit, const std::function<void()>& waiting = {});
  void release();
  bool held() const { return held_; }
  bool busy() const { return busy_; }
  int error() const { return error_; }
  // The lock file.
  QString path() const { return path_; }
  // Whether this thread holds a folder's lock now (any folder's).
  static bool anyHeld();

 private:
  QString folder_;
  QString path_;
  bool held_ = false;
  bool busy_ = false;
  int error_ = 0;
  unsigned long long key_[2] = {0, 0};  // the lock file's device and inode, while held
};

}  // namespace txt
