#pragma once
// One HTTPS POST to the region's server, with libcurl, awaited on the program's thread in a local
// event loop, as the program's windows expect of their transfer control: a whole reply with status
// 200 is a completed reply (state 12) with its body. Everything else is an error (state 11): a
// transport failure with the platform's response codes, a reply cut short (12030), and a reply
// with any other HTTP status, the proxy's included, whose code is that status; the page sent with
// such a status is kept apart (errorBody), for the few callers that show a server's error page, and
// is never taken for a completed reply's body. A reply past its limits, a proxy that fails and a
// proxy setting that cannot be used say so in their text (failure_text.h). The protocol (framing,
// the proxy's tunnel and its account, the encryption) is libcurl's; a compressed body is decoded
// here, where its stream's end is checked.
//
// Neither the system's proxy lookup nor libcurl runs on the calling thread: either may wait without
// bound, the lookup in a PAC script's host, libcurl in a peer that keeps sending. Both run beside
// it, on threads kept for the process (proxy_lookup.h, curl_drive.h, workers.h), while the caller
// keeps processing its events, and the request's limits are kept from here: the lookup is waited
// for within them, and a transfer past them has its sockets shut, which ends it whatever libcurl
// was doing.
#include <QObject>
#include <QString>

#include "platform/net/codes.h"
#include "platform/net/request_reply.h"

namespace net {

class CurlDrive;
class EventWait;

// The address split into the address without account and the account text ("user:password").
// The account's password may hold "/", "?", "#" and "@": the account ends at the last "@" before
// the host, the host ends at the next "/", "?" or "#". An "@" after the host belongs to the path;
// an address whose only "@" is in its path reads as one with an account, which is never sent in
// the address.
struct SplitAddress {
  QString address;
  QString account;
};
SplitAddress takeAccount(const QString& address);

// A transfer in progress; cancel() may be called from events handled while post() waits.
class Transfer : public QObject {
  Q_OBJECT
 public:
  explicit Transfer(QObject* parent = nullptr);
  ~Transfer() override;
  // Sends the request and waits, pumping events, until it ends.
  Reply post(const Request& request);
  bool stillExecuting() const { return running_; }
  // Ends the running request without a final state (the reply's state is kStateNone).
  void cancel();

 private:
  bool running_ = false;
  bool cancelled_ = false;
  EventWait* wait_ = nullptr;   // the wait of the running request
  CurlDrive* drive_ = nullptr;  // its transfer, once the proxy is known
};

// One request with its own transfer.
Reply post(const Request& request);

}  // namespace net
