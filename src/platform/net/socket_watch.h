#pragma once
// The sockets of one transfer, opened for libcurl by its own hooks, so that the side that keeps the
// request's limits can end it from outside libcurl (shutdown(2) makes libcurl's next read fail and
// return, whatever it was doing) and can tell when a byte last arrived, heads and the proxy's
// answers included, and how many came in all. libcurl opens and closes them; none is closed here.
#include <curl/curl.h>

#include <QtGlobal>

#include <mutex>
#include <vector>

namespace net {

class Sockets {
 public:
  // easy opens and closes its connections through this object from now on.
  void takenBy(CURL* easy);
  // From any thread: every open socket shut both ways, and any opened later refused.
  void shutAll();
  // The moment (steadyMs) a byte last arrived on any socket, or the last was opened; 0 for none.
  qint64 lastArrivalMs() const;
  // The bytes that arrived on all of them.
  qint64 bytesArrived() const;
  // Whether the peer closed (or reset) a connection that had stood.
  bool closedByPeer() const;

 private:
  struct Open {
    curl_socket_t fd;
    qint64 openedMs;
  };
  static curl_socket_t open(void* self, curlsocktype purpose, curl_sockaddr* address);
  static int close(void* self, curl_socket_t fd);

  mutable std::mutex mutex_;
  std::vector<Open> open_;
  qint64 lastArrivalClosed_ = 0;  // of the sockets closed already
  qint64 bytesClosed_ = 0;
  bool peerClosed_ = false;
  bool shut_ = false;
};

// A steady clock in milliseconds, the one every limit of a transfer is judged by.
qint64 steadyMs();

}  // namespace net
