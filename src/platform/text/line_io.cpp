/*
 * Splits Windows-1252 text into lines, from memory or from a file, and writes lines back. Both
 * ways of splitting find the line ends with the block scan in lineEnd. The reader's calls go
 * through nextLine, which has readPiece add to the buffer until the next line is settled. The
 * writer gathers failures in ok_, so a file counts as written only when close() returns true.
 */
#include "platform/text/line_io.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/runtime_error.h"
#include "platform/text/cp1252.h"
#include "platform/text/lanes.h"
#include "platform/text/safe_file.h"

namespace txt {

namespace {

// The first CR or LF from p on, or stop: a block at a time, so that a line costs its length.
const char* lineEnd(const char* p, const char* stop) {
  using namespace lanes;
  const Lanes cr = splat('\r'), lf = splat('\n');
  const auto ends = [&](const char* q) {
    const Lanes v = load(q);
    return (v == cr) | (v == lf);
  };
  // Two blocks at a time, one test for both.
  for (; stop - p >= 2 * kLanes; p += 2 * kLanes) {
    const auto first = ends(p), second = ends(p + kLanes);
    // The second block's bits go above the first's sixteen, so the lowest set bit is the distance
    // from p: a hit in byte 3 of the second block is bit 19.
    const unsigned mask = laneMask(first) | laneMask(second) << kLanes;
    if (mask) return p + __builtin_ctz(mask);
  }
  // A block is loaded only when it lies wholly before stop; the fewer than sixteen bytes left are
  // looked at singly, so nothing past the data is read.
  for (; stop - p >= kLanes; p += kLanes)
    if (const int lane = firstLane(ends(p)); lane >= 0) return p + lane;
  while (p < stop && *p != '\r' && *p != '\n') ++p;
  return p;
}

}  // namespace

bool nextRawLine(QByteArrayView data, qsizetype& pos, QByteArrayView& line) {
  if (pos >= data.size()) return false;
  const char* const start = data.data() + pos;
  qsizetype i = pos + (lineEnd(start, data.data() + data.size()) - start);
  line = data.sliced(pos, i - pos);
  if (i < data.size()) {
    // CR LF counts as one end: in "a\r\nb" pos goes from 0 to 3, with no empty line between.
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    ++i;
  }
  pos = i;
  return true;
}

QList<QByteArray> splitRawLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype pos = 0;
  QByteArrayView line;
  while (nextRawLine(bytes, pos, line)) lines.append(line.toByteArray());
  return lines;
}

void LineReader::reset(const QString& path) {
  // A reader may be opened again, so bytes and position left from the previous file must go before
  // the new one is read.
  file_.close();
  buffer_.clear();
  pos_ = 0;
  end_ = false;
  path_ = path;
}

bool LineReader::open(const QString& path) {
  reset(path);
  if (!openForReading(file_, path, &openError_)) {
    error_ = plat::standardText(errorKindOf(openError_));
    return false;
  }
  return true;
}

bool LineReader::openAt(const Folder& folder, const QString& name) {
  reset(folder.pathOf(name));
  const int fd = openForReadingAt(folder.fd(), name, &openError_);
  if (fd < 0 || !file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    // QFile takes over the descriptor only when its open succeeds; otherwise it is still ours to
    // close.
    if (fd >= 0) {
      ::close(fd);
      openError_ = ReadError::Failed;
    }
    error_ = plat::standardText(errorKindOf(openError_));
    return false;
  }
  return true;
}

void LineReader::throwOpenError() const { throw plat::RuntimeError(errorKindOf(openError_), path_); }

bool LineReader::readPiece() {
  if (end_ || !file_.isOpen()) return false;
  // Only the unfinished line is kept, moved to the front, so the buffer grows with the longest
  // line and not with the file. This move is what ends the life of views handed out earlier.
  buffer_.remove(0, pos_);
  pos_ = 0;
  const qsizetype had = buffer_.size();
  buffer_.resize(had + kPiece);
  const qint64 n = file_.read(buffer_.data() + had, kPiece);
  // Cut back to the bytes really read, also after a failure, so that the unfilled room is never
  // taken for text.
  buffer_.resize(had + qMax<qint64>(n, 0));
  if (n < 0) {
    error_ = file_.errorString();
    throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, path_);
  }
  // Only a read of no bytes is the end; a short piece is not.
  if (n == 0) end_ = true;
  return n > 0;
}

bool LineReader::nextLine(QByteArrayView& line) {
  // The bytes from pos_ on already looked at and holding no line end: a long line is looked at once.
  qsizetype seen = 0;
  for (;;) {
    const char* d = buffer_.constData();
    const qsizetype size = buffer_.size();
    const qsizetype from = pos_ + seen;
    const qsizetype i = from < size ? lineEnd(d + from, d + size) - d : size;
    // A line end is known once its byte is read, and for a CR once the byte after it is too.
    const bool known = i < size && (d[i] == '\n' || i + 1 < size || end_);
    if (known || (end_ && i == size)) {
      // Nothing is left after the last line end, so a file ending in LF gives no extra empty line.
      if (pos_ >= size) return false;
      line = QByteArrayView(d + pos_, i - pos_);
      // In "ab\r\ncd" i is 2 and fine is 3, so the next line starts at 4.
      const qsizetype fine = i < size && d[i] == '\r' && i + 1 < size && d[i + 1] == '\n' ? i + 1 : i;
      // For a last line without an end fine is already size, and one more would pass the buffer's
      // end.
      pos_ = qMin(fine + 1, size);
      return true;
    }
    // Counted from pos_, because readPiece shifts the buffer. A CR in the last byte is not counted
    // as seen and is met again with its next byte.
    seen = i - pos_;
    // Going round again with end_ set settles what remains: a last line, a lone CR or nothing.
    if (!readPiece()) end_ = true;
  }
}

bool LineReader::readRawLine(QByteArrayView& line) { return nextLine(line); }

bool LineReader::readRawLine(QByteArray& line) {
  QByteArrayView raw;
  if (!nextLine(raw)) return false;
  line = raw.toByteArray();
  return true;
}

bool LineReader::readLine(QString& line) {
  QByteArrayView raw;
  if (!nextLine(raw)) return false;
  decode1252(raw, line);
  return true;
}

QStringList readLines(const QString& path, bool* ok) {
  LineReader r(path);
  if (ok) *ok = r.isOpen();
  QStringList lines;
  QString line;
  try {
    while (r.readLine(line)) lines.append(line);
  } catch (const plat::RuntimeError&) {
    // The lines read before the failure are dropped, so a part is never returned as the whole.
    if (ok) *ok = false;
    return {};
  }
  return lines;
}

bool LineWriter::open(const QString& path, Mode mode) {
  file_.close();
  file_.setFileName(path);
  // Never through a link standing at the name.
  openError_ = WriteError::None;
  const int fd = openForWriting(path, true, mode == Append, FileMode::Usual, &openError_);
  // ok_ is set afresh here, so a failure in an earlier file does not carry over.
  ok_ = fd >= 0 && file_.open(fd, mode == Append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly,
                              QFileDevice::AutoCloseHandle);
  if (fd >= 0 && !ok_) ::close(fd);
  return ok_;
}

bool LineWriter::write(const QString& text) {
  const QByteArray bytes = encode1252(text);
  // A short write clears ok_ until the next open, and later successes do not restore it;
  // writeLines relies on this when it ignores each writeLine result.
  if (file_.write(bytes) != bytes.size()) ok_ = false;
  return ok_;
}

bool LineWriter::writeLine(const QString& line) { return write(line + QStringLiteral("\r\n")); }

bool LineWriter::close() {
  if (!file_.isOpen()) return false;
  // Writes are buffered, so a full disk may show only at this flush or at the close after it; both
  // are checked.
  const bool flushed = file_.flush();
  file_.close();
  return ok_ && flushed && file_.error() == QFileDevice::NoError;
}

bool writeLines(const QString& path, const QStringList& lines) {
  LineWriter w(path, LineWriter::Truncate);
  if (!w.isOpen()) return false;
  for (const QString& l : lines) w.writeLine(l);
  return w.close();
}

}  // namespace txt
