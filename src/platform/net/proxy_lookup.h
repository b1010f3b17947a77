#pragma once
// The system's proxy for an address, looked up off the window's thread: libproxy may wait without
// bound (it fetches a PAC script, from a host that may never answer), so a request looks it up
// beside that thread (curl_drive.h), and the window's thread waits for it only as long as the
// request's limits allow. Each answer is kept for the process by what the lookup took: the address's
// scheme, host and port (all a PAC script is given), the environment's proxy settings and the
// desktop's settings files as they stand; a lookup for the same settings under way is joined, not
// made again, and one that ends after its asker gave up still leaves its answer for the next
// request.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include "platform/net/proxy_setting.h"

namespace net {

// What a lookup for an address takes, read on the window's thread, which alone reads the
// environment.
struct ProxyAsk {
  QByteArray address;      // "https://host:port/"
  QByteArray environment;  // the proxy variable libproxy reads for it, "" when none is set
  QByteArray key;          // all it takes, the answer's key
  // The setting as a failure names it: the environment's, without its account, or the system's.
  QString shown;
};
ProxyAsk askFor(const QUrl& address);

// The answer kept for what ask takes, or the lookup's, waited for as long as it takes: call it
// only beside the window's thread.
ProxySetting lookUp(const ProxyAsk& ask);

}  // namespace net
