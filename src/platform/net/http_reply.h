#pragma once
// The reply of an HTTP/1.1 server as it arrives on a connection: its status line and headers, then
// its body by the length the headers announce, in chunks, or up to the end of the connection. The
// body is read from the connection straight into its place, whose room is made once when the
// length is announced: the reply is held once, and nothing more is taken from the connection
// than the reply's next piece.
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace net {

class HttpReplyReader {
 public:
  // A body longer than maxBody is not read further (pastLimit()).
  explicit HttpReplyReader(qint64 maxBody) : maxBody_(maxBody) {}

  // Takes what the connection holds now. False when what came is no HTTP reply.
  bool readFrom(QIODevice& connection);
  // The connection has ended: a body that runs to its end is whole then.
  void connectionEnded();

  int status() const { return status_; }
  QString reason() const { return reason_; }
  // The whole reply has arrived, body included.
  bool complete() const { return state_ == State::Done; }
  bool pastLimit() const { return pastLimit_; }
  // The body bytes taken so far.
  qint64 bodySize() const { return body_.size(); }
  QByteArray takeBody() { return std::move(body_); }

 private:
  enum class State { Head, Length, UntilEnd, ChunkSize, ChunkData, ChunkEnd, Trailers, Done, Bad };
  // The head in head_ once whole: false when it is no HTTP reply head.
  bool parseHead(qsizetype end);
  // Body bytes, from what was read ahead first, then from the connection: at most `most`.
  qint64 readBody(QIODevice& connection, qint64 most);
  // The next line of the chunk framing from ahead_ (without CR LF); false until one is whole.
  bool nextLine(QIODevice& connection, QByteArray& line);
  bool bad();

  qint64 maxBody_;
  State state_ = State::Head;
  int status_ = 0;
  QString reason_;
  QByteArray head_;   // the head while it arrives
  QByteArray ahead_;  // bytes read past what has been taken (the end of the head, chunk framing)
  QByteArray body_;
  qint64 left_ = 0;   // body bytes still to come (by length), or of the current chunk
  bool pastLimit_ = false;
};

}  // namespace net
