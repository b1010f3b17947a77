#pragma once
// The reply a transfer gives once it has ended, from what libcurl says of it, what was gathered of
// the reply, and what the side that keeps the request's limits saw: a whole 200 reply is a completed
// one; a failure of the proxy names the proxy and says what it did; any other status fails with its
// number; a reply cut short, past a limit, or in a coding never offered fails saying so.
#include <curl/curl.h>

#include "platform/net/gathered.h"
#include "platform/net/proxy_setting.h"
#include "platform/net/request_reply.h"

namespace net {

struct Ending {
  CURL* easy;
  Gathered& gathered;
  CURLcode result;
  bool timedOut;        // the request's time, or its idle wait, ran out
  bool wirePastLimit;   // more bytes arrived than any reply within the limits brings
  bool closedByPeer;    // a connection the peer closed or reset
  bool serverTlsBegun;  // the encryption with the server began: any tunnel stood
  const ProxySetting& proxy;
  const Request& request;
};

Reply outcome(const Ending& ending);

}  // namespace net
