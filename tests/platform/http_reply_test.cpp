/*
 * Feeds raw HTTP replies to the reader through LeggiAPezzi and compares each outcome with the one
 * its table row expects. The same row runs at several piece sizes, so a result that depends on
 * where a piece ends fails. The rows cover the ways a body ends, replies that stop early, and
 * heads or chunk sizes that are refused.
 */
#include "platform/net/http_reply.h"

#include <gtest/gtest.h>

#include "support/lettura_a_pezzi.h"

using test::EsitoHttp;
using test::LeggiAPezzi;

// Every reply reads the same whatever the pieces it arrives in: the head, the framing of the
// chunks and the body may be cut anywhere.
TEST(HttpReplyReader, AReplyReadsTheSameWhereverItsPiecesEnd) {
  const QByteArray corpo = "Comuni.txt\r\n#001001#,#TORINO#\r\nEOF\r\n";
  // The body is 36 bytes: a takes 10 (chunk size "a" in hex) and b takes 26 ("1a"). The second
  // chunk so begins with the body's own line break, which must not be taken for framing.
  const QByteArray a = corpo.left(10), b = corpo.mid(10);
  const struct {
    const char* cosa;
    QByteArray risposta;
    EsitoHttp atteso;
  } casi[] = {
      {"by its length", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo +
           "oltre",
       {true, 200, true, false, corpo}},
      {"in chunks", "HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n" + QByteArray::number(a.size(), 16) +
           "\r\n" + a + "\r\n" + QByteArray::number(b.size(), 16) + " ; estensione=1\r\n" + b + "\r\n0\r\nX: 1\r\n\r\n",
       {true, 200, true, false, corpo}},
      {"to the end", "HTTP/1.0 200 OK\r\n\r\n" + corpo, {true, 200, true, false, corpo}},
      {"after an interim reply", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno",
       {true, 404, true, false, "no"}},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n" + corpo, {true, 200, false, false, corpo}},
      {"a chunk cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n" + a,
       {true, 200, false, false, a}},
      {"past the limit", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + QByteArray(100, 'x'),
       {true, 200, false, true, QByteArray(65, 'x')}},
      {"no content", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n", {true, 204, true, false, ""}},
      {"no HTTP", "SSH-2.0-Server\r\n\r\n", {false, 0, false, false, ""}},
      {"a bad length", "HTTP/1.1 200 OK\r\nContent-Length: dieci\r\n\r\n", {false, 0, false, false, ""}},
      {"a bad chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", {false, 200, false, false, ""}},
      {"a chunk size with a sign", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n+a\r\n", {false, 200, false, false, ""}},
      {"a chunk size with 0x", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0x10\r\n", {false, 200, false, false, ""}},
  };
  for (const auto& c : casi) {
    for (const qsizetype pezzo : {1, 2, 3, 7, 16, 4095, 4097, 1 << 20}) {
      SCOPED_TRACE(std::string(c.cosa) + ", pieces of " + std::to_string(pezzo));
      // The limit of 64 counts body bytes received, not declared: a length of 99 with 36 bytes is
      // only cut short, while 100 received bytes leave 65, one past the limit.
      EXPECT_EQ(LeggiAPezzi(c.risposta, pezzo, 64), c.atteso);
    }
  }
}
