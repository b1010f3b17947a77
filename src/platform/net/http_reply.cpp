/*
 * Parses an HTTP reply piece by piece: readFrom runs a state machine over what the connection
 * holds, and keeps its place between calls, so it can be called again as more arrives. True may
 * mean waiting, finished or past the limit, which complete() and pastLimit() tell apart. parseHead
 * chooses the state that decides how the body ends; readBody and nextLine then drain ahead_ before
 * they touch the connection, which keeps the bytes in order. Once malformed, a reply stays Bad.
 */
#include "platform/net/http_reply.h"

#include <QList>
#include <algorithm>
#include <cctype>
#include <limits>

namespace net {
namespace {

// A head, or a line of the chunk framing, longer than this is no reply of a server.
constexpr qsizetype kMostHead = 64 * 1024;
// The head and the framing are read a little at a time: what is read past them waits in ahead_.
constexpr qint64 kFramingPiece = 4096;

}  // namespace

bool HttpReplyReader::bad() {
  state_ = State::Bad;
  return false;
}

bool HttpReplyReader::parseHead(qsizetype end) {
  const QByteArray head = head_.left(end);
  // Skips the CR LF CR LF at end; the rest may be body, chunk framing or, after an interim reply,
  // the next head.
  ahead_ = head_.mid(end + 4);
  head_.clear();
  QList<QByteArray> lines = head.split('\n');
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  // "HTTP/1.1 200 OK": the version, the status, the reason phrase (which may be empty).
  const QByteArray& first = lines.value(0);
  const qsizetype space = first.indexOf(' ');
  if (!first.startsWith("HTTP/") || space < 0) return bad();
  const QByteArray rest = first.mid(space + 1);
  bool ok = false;
  const int code = rest.left(3).toInt(&ok);
  if (!ok || code < 100 || code > 999 || (rest.size() > 3 && rest[3] != ' ')) return bad();
  // An interim reply (100 Continue and the like): the reply itself follows.
  if (code < 200 && code != 101) return true;
  bool chunked = false;
  qint64 length = -1;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = lines[i].left(colon).trimmed().toLower();
    const QByteArray value = lines[i].mid(colon + 1).trimmed();
    if (name == "transfer-encoding") chunked = chunked || value.toLower().contains("chunked");
    if (name == "content-length") {
      length = value.toLongLong(&ok);
      if (!ok || length < 0) return bad();
    }
  }
  status_ = code;
  reason_ = QString::fromLatin1(rest.mid(4)).trimmed();
  // The order matters: 204 and 304 end here even if they announce a length, and chunked framing
  // wins over a Content-Length.
  if (code == 204 || code == 304) {
    state_ = State::Done;
  } else if (chunked) {
    state_ = State::ChunkSize;
  } else if (length >= 0) {
    left_ = length;
    state_ = length > 0 ? State::Length : State::Done;
    // Capped one byte past the limit, so a huge announced length cannot claim that much memory.
    body_.reserve(qsizetype(std::min(length, maxBody_ + 1)));
  } else {
    state_ = State::UntilEnd;
  }
  return true;
}

// Returns the bytes added; 0 means that nothing is available now or that the limit was already
// passed. With maxBody_ 10, an eleventh byte is taken and sets pastLimit_, and later calls want 0.
qint64 HttpReplyReader::readBody(QIODevice& connection, qint64 most) {
  // One byte past the limit tells that it was passed.
  const qint64 want = std::min(most, maxBody_ + 1 - body_.size());
  qint64 n = 0;
  if (!ahead_.isEmpty()) {
    n = std::min<qint64>(want, ahead_.size());
    body_.append(ahead_.constData(), qsizetype(n));
    ahead_.remove(0, qsizetype(n));
  } else if ((n = std::min(want, connection.bytesAvailable())) > 0) {
    const qsizetype at = body_.size();
    // Without an announced length the room at least doubles, so a long body is not copied again
    // for every piece.
    if (body_.capacity() - at < n) body_.reserve(std::max(2 * body_.capacity(), at + qsizetype(n)));
    body_.resize(at + qsizetype(n));
    // A read may give fewer bytes than asked, or -1 on error; counting that as 0 lets the resize
    // below drop the unfilled tail.
    n = std::max<qint64>(connection.read(body_.data() + at, n), 0);
    body_.resize(at + qsizetype(n));
  }
  if (body_.size() > maxBody_) pastLimit_ = true;
  return n;
}

// False covers both an unfinished line, whose bytes wait in ahead_ for the next call, and one that
// is too long; callers check for State::Bad to tell them apart.
bool HttpReplyReader::nextLine(QIODevice& connection, QByteArray& line) {
  for (;;) {
    const qsizetype end = ahead_.indexOf("\r\n");
    // Judged by where the line ends, not by how much has arrived.
    if (end > kMostHead || (end < 0 && ahead_.size() >= kMostHead + 2)) return bad();
    if (end >= 0) {
      line = ahead_.left(end);
      ahead_.remove(0, end + 2);
      return true;
    }
    const QByteArray more = connection.read(std::min(connection.bytesAvailable(), kFramingPiece));
    if (more.isEmpty()) return false;
    ahead_ += more;
  }
}

bool HttpReplyReader::readFrom(QIODevice& connection) {
  QByteArray line;
  for (;;) {
    switch (state_) {
      case State::Head: {
        if (!ahead_.isEmpty()) {
          // After an interim reply the state is still Head, and the bytes behind it start the next
          // head.
          head_ += std::exchange(ahead_, QByteArray());
        } else {
          const QByteArray more = connection.read(std::min(connection.bytesAvailable(), kFramingPiece));
          if (more.isEmpty()) return true;
          head_ += more;
        }
        const qsizetype end = head_.indexOf("\r\n\r\n");
        // A head of the permitted 65536 bytes has its blank line complete by byte 65540, so that
        // many bytes without one prove it too long.
        if (end > kMostHead || (end < 0 && head_.size() >= kMostHead + 4)) return bad();
        if (end >= 0 && !parseHead(end)) return false;
        continue;
      }
      case State::Length:
      case State::ChunkData:
      case State::UntilEnd: {
        const qint64 n = readBody(connection, state_ == State::UntilEnd ? std::numeric_limits<qint64>::max() : left_);
        if (pastLimit_ || n == 0) return true;
        // Only bodies of known size count down left_; UntilEnd just reads on until nothing is
        // available.
        if (state_ == State::UntilEnd || (left_ -= n) > 0) continue;
        state_ = state_ == State::Length ? State::Done : State::ChunkEnd;
        continue;
      }
      case State::ChunkSize: {
        if (!nextLine(connection, line)) return state_ != State::Bad;
        // The size in hexadecimal, then perhaps extensions after ";".
        const qsizetype semicolon = line.indexOf(';');
        const QByteArray cifre = line.left(semicolon < 0 ? line.size() : semicolon).trimmed();
        // Hexadecimal digits only: no sign, no "0x", nothing that overflows.
        if (cifre.isEmpty() || cifre.size() > 15 ||
            !std::all_of(cifre.cbegin(), cifre.cend(), [](char c) { return std::isxdigit(uchar(c)) != 0; }))
          return bad();
        // Fifteen digits are at most 60 bits, so the size fits and is never negative: "1a" gives
        // 26, while "0" marks the last chunk.
        const qint64 size = cifre.toLongLong(nullptr, 16);
        left_ = size;
        state_ = size > 0 ? State::ChunkData : State::Trailers;
        continue;
      }
      case State::ChunkEnd:
        if (!nextLine(connection, line)) return state_ != State::Bad;
        // A chunk's data must be followed directly by CR LF; anything else means its size was
        // wrong.
        if (!line.isEmpty()) return bad();
        state_ = State::ChunkSize;
        continue;
      case State::Trailers:
        if (!nextLine(connection, line)) return state_ != State::Bad;
        if (line.isEmpty()) state_ = State::Done;
        continue;
      case State::Done: return true;
      case State::Bad: return false;
    }
  }
}

// In any other state an early end leaves complete() false, so a truncated body is not taken for a
// whole one.
void HttpReplyReader::connectionEnded() {
  if (state_ == State::UntilEnd && !pastLimit_) state_ = State::Done;
}

}  // namespace net
