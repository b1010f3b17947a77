#include "platform/net/workers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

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
  std::thread([&all] { all.serve(); }).detach();
}

}  // namespace net
