#pragma once
// What a transfer gathers of the reply as libcurl hands it over, within the reply's limits: the
// body decoded, the reason phrase of each status, the bytes of the heads, when the last byte came.
#include <curl/curl.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>

#include "platform/net/body_decoder.h"

namespace net {

// What the transfer gathers of the reply as it comes.
struct Gathered {
  CURL* easy = nullptr;
  qint64 maxBody = 0;
  QByteArray body;
  BodyDecoder decoder;
  bool started = false;     // the body's first piece came
  bool badCoding = false;   // a coding the transfer did not offer
  qint64 raw = 0;           // the body's bytes as they came
  qint64 heads = 0;         // the bytes of every head and of the trailers
  bool pastLimit = false;
  bool headsPastLimit = false;
  QHash<int, QByteArray> reasons;  // the reason phrase of each status, as it came last
  QElapsedTimer sinceProgress;
  curl_off_t sent = 0;
};

// libcurl's callbacks, their data a Gathered: the heads' lines (trailers too), the body's pieces
// and the progress of the sending.
size_t onHead(char* data, size_t size, size_t count, void* self);
size_t onBody(char* data, size_t size, size_t count, void* self);
int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent);

// Whether the final reply's own framing ended it: its length, or chunked as its last coding.
// libcurl takes a body that only the connection's end ended (a reset or a cut looks the same) for
// a whole one.
bool framed(CURL* easy);

}  // namespace net
