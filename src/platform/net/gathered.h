#pragma once
// What a transfer gathers of the reply as libcurl hands it over, within the reply's limits: the
// body decoded, the reason phrase of each status, the bytes of the heads, when the last piece came,
// and what the proxy answered before its tunnel stood. libcurl's callbacks run on the transfer's
// own thread; the side that keeps the limits reads only the atomic members meanwhile.
#include <curl/curl.h>

#include <QByteArray>
#include <QHash>

#include <atomic>

#include "platform/net/body_decoder.h"

namespace net {

struct Gathered {
  CURL* easy = nullptr;
  qint64 maxBody = 0;
  QByteArray body;
  BodyDecoder decoder;
  bool started = false;     // the body's codings are read (its first piece came, or the reply ended)
  QByteArray badCoding;     // the codings the transfer did not offer, as the reply named them
  qint64 raw = 0;           // the body's bytes as they came
  qint64 heads = 0;         // the bytes of every head and of the trailers
  bool pastLimit = false;
  bool headsPastLimit = false;
  QHash<int, QByteArray> reasons;  // the reason phrase of each status, as it came last
  curl_off_t sent = 0;
  // Through an HTTP proxy: its status lines come first, until one of 2xx says the tunnel stands.
  bool httpProxy = false;
  bool tunnelUp = false;
  QByteArray proxyStatus;  // the proxy's last status as it came ("407", "2000"), and its reason
  QByteArray proxyReason;
  bool serverAnswered = false;  // a status line of the server's own came
  // When a callback last saw something of the exchange (steadyMs), and whether it is to stop.
  std::atomic<qint64> lastActivityMs{0};
  std::atomic<bool> stop{false};
};

// libcurl's callbacks, their data a Gathered: the heads' lines (trailers too), the body's pieces
// and the progress of the sending.
size_t onHead(char* data, size_t size, size_t count, void* self);
size_t onBody(char* data, size_t size, size_t count, void* self);
int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent);

// Reads the final reply's codings, once: a body that never came is still judged by them (an empty
// body labelled gzip is no gzip stream).
void readCodings(Gathered* g);

// Whether the final reply's own framing ended it: its length, or chunked as its last coding.
// libcurl takes a body that only the connection's end ended (a reset or a cut looks the same) for
// a whole one.
bool framed(CURL* easy);

// A status as a status line gives it: three digits, else none (0).
int statusOf(const QByteArray& digits);

}  // namespace net
