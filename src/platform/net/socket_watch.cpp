#include "platform/net/socket_watch.h"

// The kernel's own struct tcp_info, with the byte counts glibc's lacks.
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace net {

namespace {

// The kernel's connection states (its ABI; glibc names them in a header that clashes with the
// kernel's own).
constexpr int kClose = 7, kCloseWait = 8, kLastAck = 9;

struct Seen {
  bool known = false;
  qint64 lastArrivalMs = 0;
  qint64 bytes = 0;
  bool peerClosed = false;
};

// What the kernel knows of one connection.
Seen seen(curl_socket_t fd, qint64 openedMs, qint64 now) {
  Seen out;
  tcp_info info{};
  socklen_t size = sizeof info;
  if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return out;
  out.known = true;
  // Until a connection stands the kernel's count runs from no moment of ours.
  out.lastArrivalMs = std::max(openedMs, now - qint64(info.tcpi_last_data_recv));
  if (size >= offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
    out.bytes = qint64(info.tcpi_bytes_received);
  // A connection the peer ended (its close, or a reset once something was exchanged).
  out.peerClosed = info.tcpi_state == kCloseWait || info.tcpi_state == kLastAck ||
                   (info.tcpi_state == kClose && (info.tcpi_bytes_acked > 0 || info.tcpi_bytes_received > 0));
  return out;
}

}  // namespace

qint64 steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Sockets::takenBy(CURL* easy) {
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Sockets::open);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Sockets::close);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
}

curl_socket_t Sockets::open(void* self, curlsocktype purpose, curl_sockaddr* address) {
  auto* s = static_cast<Sockets*>(self);
  const std::lock_guard<std::mutex> lock(s->mutex_);
  if (s->shut_ || purpose != CURLSOCKTYPE_IPCXN) return CURL_SOCKET_BAD;
  const curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd != CURL_SOCKET_BAD) s->open_.push_back({fd, steadyMs()});
  return fd;
}

int Sockets::close(void* self, curl_socket_t fd) {
  auto* s = static_cast<Sockets*>(self);
  {
    const std::lock_guard<std::mutex> lock(s->mutex_);
    const auto it = std::find_if(s->open_.begin(), s->open_.end(), [fd](const Open& o) { return o.fd == fd; });
    if (it != s->open_.end()) {
      const Seen last = seen(fd, it->openedMs, steadyMs());
      s->lastArrivalClosed_ = std::max({s->lastArrivalClosed_, it->openedMs, last.lastArrivalMs});
      s->bytesClosed_ += last.bytes;
      s->peerClosed_ = s->peerClosed_ || last.peerClosed;
      s->open_.erase(it);
    }
  }
  // Closed once out of the list, so that shutAll never meets a number the system has given again.
  return ::close(fd);
}

void Sockets::shutAll() {
  const std::lock_guard<std::mutex> lock(mutex_);
  shut_ = true;
  for (const Open& o : open_) ::shutdown(o.fd, SHUT_RDWR);
}

qint64 Sockets::lastArrivalMs() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  const qint64 now = steadyMs();
  qint64 last = lastArrivalClosed_;
  for (const Open& o : open_) last = std::max({last, o.openedMs, seen(o.fd, o.openedMs, now).lastArrivalMs});
  return last;
}

qint64 Sockets::bytesArrived() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  qint64 bytes = bytesClosed_;
  for (const Open& o : open_) bytes += seen(o.fd, o.openedMs, 0).bytes;
  return bytes;
}

bool Sockets::closedByPeer() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (peerClosed_) return true;
  return std::any_of(open_.begin(), open_.end(), [](const Open& o) { return seen(o.fd, o.openedMs, 0).peerClosed; });
}

}  // namespace net
