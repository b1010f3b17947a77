#pragma once
// A lock file held with flock(2) for the object's life, naming its holder. The holder writes its
// process number, program and machine into the file once it holds the lock; the file is never
// removed, and the lock goes with the process that holds it, so a lock a killed process left is
// simply taken. Another process that finds the lock held reads who holds it, and reads again, for
// a short while, a file its holder has not written yet.
#include <QString>
#include <utility>

namespace test {

class HeldLock {
 public:
  enum class Outcome {
    Held,         // this object holds it
    HeldByOther,  // a living process holds it: holder()
    Unreadable,   // held, but its holder did not say who it is in time
    CannotWrite,  // the folder takes no file or the lock file takes no text (read-only, a full disk)
  };

  explicit HeldLock(QString path) : path_(std::move(path)) {}
  ~HeldLock();
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  // Never waits for the lock itself: only, for a bounded time, for a holder to say who it is.
  Outcome tryLock();
  // The process that holds it, after HeldByOther.
  qint64 holder() const { return holder_; }
  const QString& path() const { return path_; }

 private:
  // The holder the file names, when it is a living process that may hold it; 0 otherwise.
  qint64 namedHolder() const;
  bool writeHolder() const;
  void release();

  QString path_;
  int fd_ = -1;
  qint64 holder_ = 0;
};

}  // namespace test
