#include "platform/net/curl_drive.h"

#include <algorithm>
#include <utility>

namespace net {

CurlDrive::CurlDrive(CURL* easy, std::function<void(CURLcode)> done)
    : multi_(curl_multi_init()), easy_(easy), done_(std::move(done)) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlDrive::onSocket);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlDrive::onTimer);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
  // libcurl asks for its first time-out here: the transfer begins in the event loop.
  if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
    ended_ = true;
    QTimer::singleShot(0, &timer_, [this] { done_(CURLE_OUT_OF_MEMORY); });
  }
}

CurlDrive::~CurlDrive() {
  curl_multi_remove_handle(multi_, easy_);
  curl_multi_cleanup(multi_);
  timer_.stop();
}

int CurlDrive::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
  static_cast<CurlDrive*>(self)->watch(socket, what);
  return 0;
}

int CurlDrive::onTimer(CURLM*, long ms, void* self) {
  QTimer& timer = static_cast<CurlDrive*>(self)->timer_;
  if (ms < 0) timer.stop();
  else timer.start(int(std::min<long>(ms, 24L * 3600 * 1000)));
  return 0;
}

void CurlDrive::watch(curl_socket_t socket, int what) {
  if (what == CURL_POLL_REMOVE) {
    const auto it = watches_.find(socket);
    if (it == watches_.end()) return;
    for (std::unique_ptr<QSocketNotifier>* n : {&it->second.read, &it->second.write}) {
      if (!*n) continue;
      (*n)->setEnabled(false);
      dropped_.push_back(std::move(*n));
    }
    watches_.erase(it);
    return;
  }
  Watch& w = watches_[socket];
  notify(w.read, socket, QSocketNotifier::Read, what & CURL_POLL_IN);
  notify(w.write, socket, QSocketNotifier::Write, what & CURL_POLL_OUT);
}

void CurlDrive::notify(std::unique_ptr<QSocketNotifier>& notifier, curl_socket_t socket, QSocketNotifier::Type type,
                       bool on) {
  if (!notifier) {
    if (!on) return;
    notifier = std::make_unique<QSocketNotifier>(qintptr(socket), type);
    const int events = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [this, socket, events] { act(socket, events); });
  }
  notifier->setEnabled(on);
}

void CurlDrive::act(curl_socket_t socket, int events) {
  int running = 0;
  curl_multi_socket_action(multi_, socket, events, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE || ended_) continue;
    ended_ = true;
    done_(message->data.result);
  }
}

}  // namespace net
