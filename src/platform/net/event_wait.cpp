#include "platform/net/event_wait.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace net {

Raised::Raised() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Raised::~Raised() {
  if (fd_ >= 0) ::close(fd_);
}

void Raised::raise() {
  const std::uint64_t one = 1;
  // A full counter is raised already.
  if (fd_ >= 0) (void)!::write(fd_, &one, sizeof one);
}

EventWait::Ended EventWait::wait(const Raised& flag, qint64 ms, int tickMs, const std::function<bool()>& tick) {
  QEventLoop loop;
  Ended how = Ended::Raised;
  bool over = false;
  // The first reason stands: a loop nested in this one may keep it from returning meanwhile.
  const auto finish = [&](Ended why) {
    if (over) return;
    over = true;
    how = why;
    loop.quit();
  };
  QSocketNotifier ready(qintptr(flag.fd()), QSocketNotifier::Read);
  QObject::connect(&ready, &QSocketNotifier::activated, &loop, [&] { finish(Ended::Raised); });
  QTimer time;
  time.setSingleShot(true);
  // A limit is not reached before its time (a coarse timer may fire a twentieth early).
  time.setTimerType(Qt::PreciseTimer);
  QObject::connect(&time, &QTimer::timeout, &loop, [&] { finish(Ended::TimeUp); });
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
    if (tick()) finish(Ended::TimeUp);
  });
  if (ms >= 0) time.start(int(qMin<qint64>(ms, 24LL * 3600 * 1000)));
  if (tickMs > 0 && tick) ticks.start(tickMs);
  end_ = [&] { finish(Ended::Ended); };
  // Raised before the wait began: no loop at all.
  pollfd probe{flag.fd(), POLLIN, 0};
  if (::poll(&probe, 1, 0) != 1) loop.exec();
  end_ = nullptr;
  return how;
}

void EventWait::end() {
  if (end_) end_();
}

}  // namespace net
