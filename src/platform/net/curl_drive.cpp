#include "platform/net/curl_drive.h"

#include <utility>

#include "platform/net/workers.h"

namespace net {

struct CurlDrive::Run {
  std::shared_ptr<Exchange> exchange;
  Raised endedFlag;
  std::mutex mutex;
  CURLM* multi = nullptr;  // under mutex, while the transfer runs
  bool ended = false;      // under mutex, as result
  CURLcode result = CURLE_OK;
};

namespace {

void drive(const std::shared_ptr<CurlDrive::Run>& run) {
  CURL* easy = run->exchange->easy;
  CURLM* multi = curl_multi_init();
  CURLcode result = CURLE_OUT_OF_MEMORY;
  if (multi && curl_multi_add_handle(multi, easy) == CURLM_OK) {
    {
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
  {
    const std::lock_guard<std::mutex> lock(run->mutex);
    run->result = result;
    run->ended = true;
  }
  run->endedFlag.raise();
}

}  // namespace

Exchange::Exchange(const QString& caFile) : easy(curl_easy_init()), roots(caFile) {}

Exchange::~Exchange() {
  if (easy) curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
}

CurlDrive::CurlDrive(std::shared_ptr<Exchange> exchange) : run_(std::make_shared<Run>()) {
  run_->exchange = std::move(exchange);
  runBeside([run = run_] { drive(run); });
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
  run_->exchange->gathered.stop = true;
  run_->exchange->sockets.shutAll();
  const std::lock_guard<std::mutex> lock(run_->mutex);
  if (run_->multi) curl_multi_wakeup(run_->multi);
}

}  // namespace net
