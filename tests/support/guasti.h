#pragma once
// Faults on demand: a full disk (every file of this process stops growing past a size), a child
// process that runs a piece of the program and is killed at a chosen step, a damaged page, a file
// that cannot be changed, moved or removed. Header-only.
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

// While it lives, no file of this process grows past `byte` bytes: a write past it fails, as on
// a full disk (EFBIG; the signal is ignored).
class DiscoPieno {
 public:
  explicit DiscoPieno(rlim_t byte) {
    ::getrlimit(RLIMIT_FSIZE, &prima_);
    segnale_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = prima_;
    limite.rlim_cur = byte;
    ::setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~DiscoPieno() {
    ::setrlimit(RLIMIT_FSIZE, &prima_);
    std::signal(SIGXFSZ, segnale_);
  }
  DiscoPieno(const DiscoPieno&) = delete;
  DiscoPieno& operator=(const DiscoPieno&) = delete;

 private:
  rlimit prima_{};
  void (*segnale_)(int) = SIG_DFL;
};

// How a child process ended.
struct FineFiglio {
  bool ucciso = false;  // by a signal, with no clean-up of its own
  int codice = -1;      // its exit code otherwise
};

// Runs lavoro in a child process (the parent must hold no database connection open) and waits for
// it. The child ends with code 0 when lavoro returns, 1 when it throws; lavoro kills it at the
// step it chooses with Uccidi().
inline FineFiglio EseguiInFiglio(const std::function<void()>& lavoro) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int codice = 0;
    try {
      lavoro();
    } catch (...) {
      codice = 1;
    }
    ::_exit(codice);
  }
  FineFiglio fine;
  int stato = 0;
  if (pid < 0 || ::waitpid(pid, &stato, 0) != pid) return fine;
  fine.ucciso = WIFSIGNALED(stato);
  if (WIFEXITED(stato)) fine.codice = WEXITSTATUS(stato);
  return fine;
}

// The kill -9 of the running process.
[[noreturn]] inline void Uccidi() {
  ::kill(::getpid(), SIGKILL);
  ::_exit(99);
}

// In a child: the process dies (SIGXFSZ, no clean-up) at its first write that would take a file
// past `byte` bytes.
inline void UccidiOltre(rlim_t byte) {
  std::signal(SIGXFSZ, SIG_DFL);
  rlimit limite{};
  ::getrlimit(RLIMIT_FSIZE, &limite);
  limite.rlim_cur = byte;
  ::setrlimit(RLIMIT_FSIZE, &limite);
}

// Spoils the bytes of the file's last page, where an encrypted database's check fails.
inline bool DanneggiaUltimaPagina(const QString& percorso) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadWrite) || f.size() < 2048) return false;
  f.seek(f.size() - 600);
  return f.write(QByteArray(200, '\x5a')) == 200;
}

// Sets or clears the immutable mark of a file; false where the machine does not allow it.
inline bool Immutabile(const QString& percorso, bool si) {
  const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int segni = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &segni) == 0;
  if (ok) {
    segni = si ? segni | FS_IMMUTABLE_FL : segni & ~FS_IMMUTABLE_FL;
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &segni) == 0;
  }
  ::close(fd);
  return ok;
}

}  // namespace test
