#pragma once
// How the window's thread waits for work that runs on another thread: the other thread raises a
// flag (an eventfd, so that raising it touches no Qt object and is safe whatever became of the
// waiting side), and the waiting thread keeps processing its events until the flag is raised, its
// time is up, or an event handled meanwhile ends the wait.
#include <QtGlobal>

#include <functional>

namespace net {

// A flag raised once, from any thread; readable on fd() from then on.
class Raised {
 public:
  Raised();
  ~Raised();
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;
  void raise();
  int fd() const { return fd_; }

 private:
  int fd_;
};

class EventWait {
 public:
  enum class Ended { Raised, TimeUp, Ended };
  // Processes the calling thread's events until flag is raised, ms have passed (< 0: no limit) or
  // end() is called; every tickMs meanwhile (0: never) tick runs, and the wait ends when it answers
  // true.
  Ended wait(const Raised& flag, qint64 ms, int tickMs = 0, const std::function<bool()>& tick = {});
  // From an event handled while wait runs: it returns Ended.
  void end();

 private:
  std::function<void()> end_;
};

}  // namespace net
