#include "platform/net/gathered.h"

#include "platform/net/codes.h"
#include "platform/net/socket_watch.h"

namespace net {

namespace {

// Every value of one of the final reply's header fields, joined as one ("" when it has none).
QByteArray headerValue(CURL* easy, const char* name) {
  curl_header* header = nullptr;
  if (curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return {};
  QByteArray value = header->value;
  for (size_t i = 1, n = header->amount; i < n; ++i)
    if (curl_easy_header(easy, name, i, CURLH_HEADER, -1, &header) == CURLHE_OK) value += QByteArray(", ") + header->value;
  return value;
}

// The transfer codings other than chunked, the one libcurl undoes: none was offered.
QByteArray unaskedTransferCodings(CURL* easy) {
  QByteArrayList unasked;
  for (const QByteArray& coding : headerValue(easy, "Transfer-Encoding").split(',')) {
    const QByteArray name = coding.trimmed();
    if (!name.isEmpty() && name.compare("chunked", Qt::CaseInsensitive) != 0) unasked << name;
  }
  return unasked.join(", ");
}

}  // namespace

int statusOf(const QByteArray& digits) {
  if (digits.size() != 3) return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return digits.toInt();
}

void readCodings(Gathered* g) {
  if (g->started) return;
  g->started = true;
  g->badCoding = unaskedTransferCodings(g->easy);
  if (!g->badCoding.isEmpty()) return;
  const QByteArray coding = headerValue(g->easy, "Content-Encoding");
  if (!g->decoder.start(coding)) {
    g->badCoding = coding.trimmed();
    return;
  }
  // The room made once from the length the body announces when it comes as it is.
  curl_off_t announced = -1;
  curl_easy_getinfo(g->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced > g->maxBody) g->pastLimit = true;
  else if (announced > 0 && coding.trimmed().isEmpty()) g->body.reserve(qsizetype(announced));
}

// libcurl gives no reason phrase: it is read off each status line ("HTTP/1.1 407 Proxy
// Authentication Required"), the proxy's, an interim one and the reply's own. Every line counts
// against the heads' own limit: libcurl keeps the trailers without one.
size_t onHead(char* data, size_t size, size_t count, void* self) {
  auto* g = static_cast<Gathered*>(self);
  const qsizetype n = qsizetype(size * count);
  g->lastActivityMs = steadyMs();
  g->heads += n;
  if (g->heads > kMaxHeadBytes) {
    g->headsPastLimit = true;
    return 0;  // ends the transfer
  }
  const QByteArray line = QByteArray(data, n).trimmed();
  if (!line.startsWith("HTTP/")) return size_t(n);
  const qsizetype first = line.indexOf(' ');
  const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
  const QByteArray digits = first < 0 ? QByteArray() : line.mid(first + 1, second < 0 ? -1 : second - first - 1);
  const QByteArray reason = second < 0 ? QByteArray() : line.mid(second + 1).trimmed();
  const int status = statusOf(digits);
  if (status) g->reasons.insert(status, reason);
  if (g->httpProxy && !g->tunnelUp) {
    g->proxyStatus = digits;
    g->proxyReason = reason;
    g->tunnelUp = status / 100 == 2;
  } else {
    g->serverAnswered = true;
  }
  return size_t(n);
}

bool framed(CURL* easy) {
  const QByteArray codings = headerValue(easy, "Transfer-Encoding");
  if (!codings.isEmpty())
    return codings.mid(codings.lastIndexOf(',') + 1).trimmed().compare("chunked", Qt::CaseInsensitive) == 0;
  curl_header* header = nullptr;
  return curl_easy_header(easy, "Content-Length", 0, CURLH_HEADER, -1, &header) == CURLHE_OK;
}

size_t onBody(char* data, size_t size, size_t count, void* self) {
  auto* g = static_cast<Gathered*>(self);
  const qint64 n = qint64(size * count);
  g->lastActivityMs = steadyMs();
  readCodings(g);
  g->raw += n;
  if (g->raw > g->maxBody) g->pastLimit = true;
  if (!g->badCoding.isEmpty() || g->pastLimit) return 0;  // ends the transfer
  const bool fed = g->decoder.feed(data, size_t(n), [g](const char* bytes, size_t m) {
    if (g->body.size() + qint64(m) > g->maxBody) return !(g->pastLimit = true);
    g->body.append(bytes, qsizetype(m));
    return true;
  });
  return fed ? size_t(n) : 0;
}

int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
  auto* g = static_cast<Gathered*>(self);
  if (sent != g->sent) {
    g->sent = sent;
    g->lastActivityMs = steadyMs();
  }
  return g->stop ? 1 : 0;
}

}  // namespace net
