/*
 * Runs a preparation and then a libcurl transfer on another thread, while the caller follows from
 * its own. Run is what the two sides share: work records each stage under the mutex and raises its
 * flag afterwards, so a caller woken by a flag finds the state already set. The worker holds its
 * own reference to Run, which keeps the exchange alive when the drive goes first.
 */
#include "platform/net/curl_drive.h"

#include <utility>

#include "platform/net/workers.h"

namespace net {

struct CurlDrive::Run {
  std::shared_ptr<Exchange> exchange;
  std::function<bool(Exchange&)> prepare;
  Raised preparedFlag, endedFlag;
  std::mutex mutex;
  CURLM* multi = nullptr;  // under mutex, while the transfer runs
  bool prepared = false;   // under mutex, as the rest
  bool stopped = false;
  bool ended = false;
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;  // no transfer ran
};

namespace {

// The transfer of the handle set up, to its end.
CURLcode transfer(const std::shared_ptr<CurlDrive::Run>& run) {
  CURL* easy = run->exchange->easy;
  CURLM* multi = curl_multi_init();
  // Stands when the multi handle cannot be made or refuses easy, or when perform itself fails.
  CURLcode result = CURLE_OUT_OF_MEMORY;
  if (multi && curl_multi_add_handle(multi, easy) == CURLM_OK) {
    {
      // Published only while the handle lives: stop wakes multi under this mutex, so it must be
      // withdrawn before the cleanup.
      const std::lock_guard<std::mutex> lock(run->mutex);
      run->multi = multi;
    }
    for (bool done = false; !done;) {
      int running = 0, left = 0;
      if (curl_multi_perform(multi, &running) != CURLM_OK) break;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        result = message->data.result;
        done = true;
      }
      if (done) break;
      if (run->exchange->gathered.stop) {
        result = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
      // A wakeup sent before the poll begins still ends it at once, so a stop between the check
      // above and here is not slept through.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    {
      const std::lock_guard<std::mutex> lock(run->mutex);
      run->multi = nullptr;
    }
    curl_multi_remove_handle(multi, easy);
  }
  // Closes what libcurl kept of the connections, through the exchange's sockets.
  curl_multi_cleanup(multi);
  return result;
}

void work(const std::shared_ptr<CurlDrive::Run>& run) {
  bool go = run->prepare(*run->exchange);
  // What the preparation took goes with it.
  run->prepare = nullptr;
  {
    // A stop before this lock prevents the transfer; a later one is caught by gathered.stop after
    // the first perform.
    const std::lock_guard<std::mutex> lock(run->mutex);
    run->prepared = true;
    go = go && !run->stopped;
  }
  run->preparedFlag.raise();
  const CURLcode result = go ? transfer(run) : CURLE_ABORTED_BY_CALLBACK;
  {
    const std::lock_guard<std::mutex> lock(run->mutex);
    run->result = result;
    run->ended = true;
  }
  run->endedFlag.raise();
}

}  // namespace

Exchange::Exchange(const QString& caFile) : roots(caFile) {}

Exchange::~Exchange() {
  if (easy) curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
}

CurlDrive::CurlDrive(std::shared_ptr<Exchange> exchange, std::function<bool(Exchange&)> prepare)
    : run_(std::make_shared<Run>()) {
  run_->exchange = std::move(exchange);
  run_->prepare = std::move(prepare);
  runBeside([run = run_] { work(run); });
}

const Raised& CurlDrive::preparedFlag() const { return run_->preparedFlag; }

bool CurlDrive::prepared() const {
  const std::lock_guard<std::mutex> lock(run_->mutex);
  return run_->prepared;
}

const Raised& CurlDrive::endedFlag() const { return run_->endedFlag; }

bool CurlDrive::ended() const {
  const std::lock_guard<std::mutex> lock(run_->mutex);
  return run_->ended;
}

CURLcode CurlDrive::result() const {
  const std::lock_guard<std::mutex> lock(run_->mutex);
  return run_->result;
}

void CurlDrive::stop() {
  // Goes up before the sockets are shut and the poll woken, so the worker they rouse finds it set.
  run_->exchange->gathered.stop = true;
  run_->exchange->sockets.shutAll();
  const std::lock_guard<std::mutex> lock(run_->mutex);
  run_->stopped = true;
  if (run_->multi) curl_multi_wakeup(run_->multi);
}

}  // namespace net
