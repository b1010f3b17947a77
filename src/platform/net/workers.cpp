#include "platform/net/workers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include <pthread.h>
#include <sched.h>

namespace net {

namespace {

// Never destroyed: a thread may still be held by its work when the program ends.
struct Workers {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::function<void()>> queue;
  size_t waiting = 0;

  void serve() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      ++waiting;
      ready.wait(lock, [this] { return !queue.empty(); });
      --waiting;
      std::function<void()> work = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      work();
      // What the work held goes before the thread waits again.
      work = nullptr;
      lock.lock();
    }
  }
};

// A new thread for all, started on the processor of the thread that asks for it, where what that
// thread warmed (the libraries' pages, the heap) is at hand while it waits for the work: a
// processor of its own would fetch it all anew. Once started it may run wherever its asker may.
void startBeside(Workers& all) {
  struct Start {
    Workers* all;
    cpu_set_t asker;
  };
  auto* start = new Start{&all, {}};
  pthread_attr_t attr;
  ::pthread_attr_init(&attr);
  const int here = ::sched_getcpu();
  if (here >= 0 && here < CPU_SETSIZE &&
      ::pthread_getaffinity_np(::pthread_self(), sizeof start->asker, &start->asker) == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here, &one);
    ::pthread_attr_setaffinity_np(&attr, sizeof one, &one);
  } else {
    CPU_ZERO(&start->asker);
  }
  const auto serve = [](void* p) -> void* {
    const Start s = *static_cast<Start*>(p);
    delete static_cast<Start*>(p);
    if (CPU_COUNT(&s.asker) > 0) ::pthread_setaffinity_np(::pthread_self(), sizeof s.asker, &s.asker);
    s.all->serve();
    return nullptr;
  };
  pthread_t thread;
  if (::pthread_create(&thread, &attr, serve, start) == 0) ::pthread_detach(thread);
  else delete start;
  ::pthread_attr_destroy(&attr);
}

Workers& workers() {
  static Workers* const all = new Workers;
  return *all;
}

}  // namespace

void runBeside(std::function<void()> work) {
  Workers& all = workers();
  const std::lock_guard<std::mutex> lock(all.mutex);
  all.queue.push_back(std::move(work));
  if (all.waiting >= all.queue.size()) {
    all.ready.notify_one();
    return;
  }
  startBeside(all);
}

}  // namespace net
