#pragma once
// One libcurl transfer beside the window's thread (workers.h). libcurl may keep control as long as
// a peer keeps sending (libcurl 7.88 reads a proxy's refusal to its end before it returns, and an
// endless one never ends), so the window's thread never calls it: it waits for the transfer's flag
// while it keeps processing its events, and ends a transfer past its limits from outside, by
// shutting its sockets. The transfer owns, with its caller, everything it touches (the Exchange),
// so that a caller that has given up on it frees nothing it still uses.
#include <curl/curl.h>

#include <QByteArray>

#include <memory>
#include <mutex>

#include "platform/net/curl_setup.h"
#include "platform/net/event_wait.h"
#include "platform/net/gathered.h"
#include "platform/net/socket_watch.h"

namespace net {

// A transfer's libcurl handle and everything its options point at.
struct Exchange {
  explicit Exchange(const QString& caFile);
  ~Exchange();
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  CURL* const easy;
  curl_slist* headers = nullptr;
  QByteArray body;  // the request's, which libcurl sends from here
  const Roots roots;
  Gathered gathered;
  Sockets sockets;
};

class CurlDrive {
 public:
  // Starts the transfer of exchange, set up and not started. A transfer not ended when the drive
  // goes keeps running with what it owns.
  explicit CurlDrive(std::shared_ptr<Exchange> exchange);
  CurlDrive(const CurlDrive&) = delete;
  CurlDrive& operator=(const CurlDrive&) = delete;

  // Raised once libcurl has ended the transfer; from then on the exchange is the caller's alone.
  const Raised& endedFlag() const;
  bool ended() const;
  CURLcode result() const;  // once ended
  // Ends the transfer now: its sockets shut both ways, libcurl woken if it waits.
  void stop();

  struct Run;

 private:
  std::shared_ptr<Run> run_;
};

}  // namespace net
