#pragma once
// One libcurl transfer driven by the event loop of the calling thread: libcurl's sockets watched by
// socket notifiers and its time-outs by a timer, so that while it runs the program's windows keep
// processing events and nothing waits in libcurl itself.
#include <curl/curl.h>

#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace net {

class CurlDrive {
 public:
  // Starts the transfer of easy (set up, not started); `done` is called once, from the event loop,
  // with its result.
  CurlDrive(CURL* easy, std::function<void(CURLcode)> done);
  // Stops the transfer where it stands; easy stays the caller's.
  ~CurlDrive();
  CurlDrive(const CurlDrive&) = delete;
  CurlDrive& operator=(const CurlDrive&) = delete;

 private:
  struct Watch {
    std::unique_ptr<QSocketNotifier> read, write;
  };
  static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*);
  static int onTimer(CURLM*, long ms, void* self);
  void watch(curl_socket_t socket, int what);
  void notify(std::unique_ptr<QSocketNotifier>& notifier, curl_socket_t socket, QSocketNotifier::Type type, bool on);
  void act(curl_socket_t socket, int events);

  CURLM* multi_;
  CURL* easy_;
  std::function<void(CURLcode)> done_;
  QTimer timer_;
  std::map<curl_socket_t, Watch> watches_;
  // Notifiers of sockets libcurl has let go: one may be the notifier whose signal is being handled,
  // so they are only disabled, and deleted with the drive.
  std::vector<std::unique_ptr<QSocketNotifier>> dropped_;
  bool ended_ = false;
};

}  // namespace net
