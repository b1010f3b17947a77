#include "platform/net/gathered.h"

#include "platform/net/https_post.h"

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

// The body's first piece: its coding, and the room made once from the length it announces when
// it comes as it is.
void startBody(Gathered* g) {
  g->started = true;
  const QByteArray coding = headerValue(g->easy, "Content-Encoding");
  if (!g->decoder.start(coding)) {
    g->badCoding = true;
    return;
  }
  curl_off_t announced = -1;
  curl_easy_getinfo(g->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced > g->maxBody) g->pastLimit = true;
  else if (announced > 0 && coding.trimmed().isEmpty()) g->body.reserve(qsizetype(announced));
}

}  // namespace

// libcurl gives no reason phrase: it is read off each status line ("HTTP/1.1 407 Proxy
// Authentication Required"), the proxy's, an interim one and the reply's own. Every line counts
// against the heads' own limit: libcurl keeps the trailers without one.
size_t onHead(char* data, size_t size, size_t count, void* self) {
  auto* g = static_cast<Gathered*>(self);
  const qsizetype n = qsizetype(size * count);
  g->sinceProgress.restart();
  g->heads += n;
  if (g->heads > kMaxHeadBytes) {
    g->headsPastLimit = true;
    return 0;  // ends the transfer
  }
  const QByteArray line = QByteArray(data, n).trimmed();
  if (line.startsWith("HTTP/")) {
    const qsizetype first = line.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
    bool ok = false;
    const int status = line.mid(first + 1, second < 0 ? -1 : second - first - 1).toInt(&ok);
    if (first > 0 && ok) g->reasons.insert(status, second < 0 ? QByteArray() : line.mid(second + 1).trimmed());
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
  g->sinceProgress.restart();
  if (!g->started) startBody(g);
  g->raw += n;
  if (g->raw > g->maxBody) g->pastLimit = true;
  if (g->badCoding || g->pastLimit) return 0;  // ends the transfer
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
    g->sinceProgress.restart();
  }
  return 0;
}

}  // namespace net
