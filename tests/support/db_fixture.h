#pragma once
// Small encrypted databases made inside a test's temporary folder, and a child process that holds
// a connection open, for the tests of the data layer and of its users. Header-only: the test
// executables that include it link platform_db.
#include "platform/db/connection.h"

#include <QString>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

inline constexpr const char* kTestKey = "QX47MBTRE";

// Creates the database at `path` with the script run on it.
inline void makeDatabase(const QString& path, const QString& script, const QString& key = QString::fromLatin1(kTestKey)) {
  db::Connection::create(path, key);
  db::Connection c;
  c.open(path, key);
  c.executeScript(script);
  c.close();
}

// A second process holding a connection to a database until it is stopped; the constructor
// returns once the child has opened it (or failed to).
class ConnectionInOtherProcess {
 public:
  ConnectionInOtherProcess(const QString& path, db::OpenMode mode, const QString& key = QString::fromLatin1(kTestKey)) {
    int toParent[2], toChild[2];
    if (::pipe(toParent) != 0 || ::pipe(toChild) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toParent[0]);
      ::close(toChild[1]);
      char answer = 'E';
      {
        db::Connection c;
        try {
          c.open(path, key, mode);
          answer = 'O';
        } catch (...) {
        }
        (void)!::write(toParent[1], &answer, 1);
        char go;
        (void)!::read(toChild[0], &go, 1);  // until the parent stops us
      }
      ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    stop_ = toChild[1];
    char answer = 'E';
    if (::read(toParent[0], &answer, 1) == 1) opened_ = answer == 'O';
    ::close(toParent[0]);
  }
  ~ConnectionInOtherProcess() { stop(); }
  bool opened() const { return opened_; }
  void stop() {
    if (pid_ <= 0) return;
    ::close(stop_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int stop_ = -1;
  bool opened_ = false;
};

}  // namespace test
