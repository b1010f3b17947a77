#pragma once
// One request's work beside the window's thread (workers.h): what must come before its transfer
// (the system's proxy lookup, the handle's setting up), then the libcurl transfer. Either may keep
// control without bound (libproxy fetching a PAC script from a host that never answers; libcurl
// 7.88 reading a proxy's refusal to its end before it returns, and an endless one never ends), so
// the window's thread never calls them: it waits for the work's flags while it keeps processing its
// events, gives up on a preparation past its limits, and ends a transfer past them from outside, by
// shutting its sockets. Run as one piece on one thread, the work keeps what it warmed. It owns, with
// its caller, everything it touches (the Exchange), so that a caller that has given up on it frees
// nothing it still uses.
#include <curl/curl.h>

#include <QByteArray>

#include <functional>
#include <memory>
#include <mutex>

#include "platform/net/curl_setup.h"
#include "platform/net/event_wait.h"
#include "platform/net/gathered.h"
#include "platform/net/proxy_setting.h"
#include "platform/net/socket_watch.h"

namespace net {

// A transfer's libcurl handle and everything its options point at.
struct Exchange {
  explicit Exchange(const QString& caFile);
  ~Exchange();
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  CURL* easy = nullptr;  // made by the preparation
  curl_slist* headers = nullptr;
  QByteArray body;  // the request's, which libcurl sends from here
  ProxySetting proxy;  // the one the transfer goes through, as the preparation found it
  const Roots roots;
  Gathered gathered;
  Sockets sockets;
};

class CurlDrive {
 public:
  // Runs prepare on exchange and then, when it answers true, the transfer of the handle it set up.
  // Work not ended when the drive goes keeps running with what it owns.
  CurlDrive(std::shared_ptr<Exchange> exchange, std::function<bool(Exchange&)> prepare);
  CurlDrive(const CurlDrive&) = delete;
  CurlDrive& operator=(const CurlDrive&) = delete;

  // Raised once prepare has ended; from then on what it set is the caller's to read.
  const Raised& preparedFlag() const;
  bool prepared() const;
  // Raised once the work has ended, with libcurl's result when a transfer ran; from then on the
  // exchange is the caller's alone.
  const Raised& endedFlag() const;
  bool ended() const;
  CURLcode result() const;
  // Ends the work now: a transfer not begun is not begun, one under way has its sockets shut both
  // ways and libcurl woken if it waits.
  void stop();

  struct Run;

 private:
  std::shared_ptr<Run> run_;
};

}  // namespace net
