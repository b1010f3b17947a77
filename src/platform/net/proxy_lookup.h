#pragma once
// The system's proxy for an address, looked up off the window's thread: libproxy may wait without
// bound (it fetches a PAC script, from a host that may never answer), so it runs beside that thread
// (workers.h), one lookup for the same settings at a time, and whoever asks waits for it only as
// long as its own limits allow. Each answer is kept for the process by what the lookup took: the
// address's scheme, host and port (all a PAC script is given), the environment's proxy settings and
// the desktop's settings files as they stand; a lookup that ends after its asker gave up still
// leaves its answer for the next request. Nothing here touches a Qt object of the window's.
#include <QString>
#include <QUrl>

#include <memory>

#include "platform/net/event_wait.h"
#include "platform/net/proxy_setting.h"

namespace net {

class ProxyLookup {
 public:
  // The answer kept for the address, or the lookup that gives it started (or joined, when one for
  // the same settings is under way).
  explicit ProxyLookup(const QUrl& address);
  ~ProxyLookup();
  ProxyLookup(const ProxyLookup&) = delete;
  ProxyLookup& operator=(const ProxyLookup&) = delete;

  // Raised once the answer is there.
  const Raised& ready() const;
  bool done() const;
  ProxySetting result() const;
  // The setting as a failure names it: the environment's, without its account, or the system's.
  QString shown() const { return shown_; }

  struct Waiter;

 private:
  std::shared_ptr<Waiter> waiter_;
  QString shown_;
};

}  // namespace net
