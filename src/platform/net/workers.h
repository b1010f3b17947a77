#pragma once
// Threads kept for the process for the work of a request that may wait without bound (the system's
// proxy lookup, a libcurl transfer): a piece of work goes to a thread that waits for one, or to a
// new thread when none does, so that one held for good by its work holds nothing else up. A kept
// thread spares the next request its start and a heap of its own to fill. Work hands its outcome
// back by what it owns (a Raised flag, a mutex); it touches no Qt object of the window's.
#include <functional>

namespace net {

void runBeside(std::function<void()> work);

}  // namespace net
