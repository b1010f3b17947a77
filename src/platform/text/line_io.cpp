#include "platform/text/line_io.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/text/cp1252.h"
#include "platform/text/safe_file.h"

namespace txt {

bool nextRawLine(QByteArrayView data, qsizetype& pos, QByteArrayView& line) {
  if (pos >= data.size()) return false;
  // The first CR or LF, looked for in stretches that double, so that a line costs a few times
  // its length at most, whatever ends the lines after it.
  const char* const start = data.data() + pos;
  const char* const stop = data.data() + data.size();
  const char* end = stop;
  for (qsizetype stretch = 256, p = 0; start + p < stop; p += stretch, stretch *= 2) {
    const size_t n = size_t(std::min<qsizetype>(stretch, stop - start - p));
    const char* lf = static_cast<const char*>(std::memchr(start + p, '\n', n));
    const char* cr = static_cast<const char*>(std::memchr(start + p, '\r', lf ? size_t(lf - start - p) : n));
    if (cr || lf) {
      end = cr ? cr : lf;
      break;
    }
  }
  qsizetype i = pos + (end - start);
  line = data.sliced(pos, i - pos);
  if (i < data.size()) {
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

bool LineReader::open(const QString& path) {
  file_.close();
  buffer_.clear();
  pos_ = 0;
  end_ = false;
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadOnly)) {
    error_ = file_.errorString();
    return false;
  }
  return true;
}

bool LineReader::readPiece() {
  if (end_ || !file_.isOpen()) return false;
  buffer_.remove(0, pos_);
  pos_ = 0;
  const qsizetype had = buffer_.size();
  buffer_.resize(had + kPiece);
  const qint64 n = file_.read(buffer_.data() + had, kPiece);
  buffer_.resize(had + qMax<qint64>(n, 0));
  if (n <= 0) {
    end_ = true;
    if (n < 0) error_ = file_.errorString();
  }
  return n > 0;
}

bool LineReader::nextLine(QByteArrayView& line) {
  for (;;) {
    const char* d = buffer_.constData();
    const qsizetype size = buffer_.size();
    qsizetype i = pos_;
    while (i < size && d[i] != '\r' && d[i] != '\n') ++i;
    // A line end is known once its byte is read, and for a CR once the byte after it is too.
    const bool known = i < size && (d[i] == '\n' || i + 1 < size || end_);
    if (known || (end_ && i == size)) {
      if (pos_ >= size) return false;
      line = QByteArrayView(d + pos_, i - pos_);
      if (i < size && d[i] == '\r' && i + 1 < size && d[i + 1] == '\n') ++i;
      pos_ = qMin(i + 1, size);
      return true;
    }
    if (!readPiece()) end_ = true;
  }
}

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
  while (r.readLine(line)) lines.append(line);
  return lines;
}

bool LineWriter::open(const QString& path, Mode mode) {
  file_.close();
  file_.setFileName(path);
  // Never through a link standing at the name.
  const int fd = openForWriting(path, true, mode == Append, kModeUsual);
  ok_ = fd >= 0 && file_.open(fd, mode == Append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly,
                              QFileDevice::AutoCloseHandle);
  if (fd >= 0 && !ok_) ::close(fd);
  return ok_;
}

bool LineWriter::write(const QString& text) {
  const QByteArray bytes = encode1252(text);
  if (file_.write(bytes) != bytes.size()) ok_ = false;
  return ok_;
}

bool LineWriter::writeLine(const QString& line) { return write(line + QStringLiteral("\r\n")); }

bool LineWriter::close() {
  if (!file_.isOpen()) return false;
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
