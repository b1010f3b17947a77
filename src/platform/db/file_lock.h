#pragma once
// The advisory lock of a database file: flock(2) on "<database>.lck", shared by every open
// connection, exclusive for the exclusive opening and for copying the file. Each FileLock opens
// the lock file itself, so two locks in one process conflict as two processes would. The lock
// file is never deleted, renamed or copied.
#include <QString>

namespace db {

class FileLock {
 public:
  // Takes the lock at once or throws Error(Locked); never waits. A link, a file of more than one
  // link or anything but a regular file at the lock file's name is refused: Error(PermissionDenied)
  // naming it.
  FileLock(const QString& databasePath, bool exclusive);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool exclusive() const { return exclusive_; }
  // How many database locks this process holds exclusively now, of any file and any thread.
  static int exclusiveHeld();

  static QString lockPath(const QString& databasePath) { return databasePath + QStringLiteral(".lck"); }

 private:
  int fd_ = -1;
  bool exclusive_;
};

}  // namespace db
