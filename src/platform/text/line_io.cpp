#include "platform/text/line_io.h"

#include <unistd.h>

#include "platform/text/cp1252.h"
#include "platform/text/safe_file.h"

namespace txt {
namespace {

// Line starting at pos; moves pos past its end. Returns false at the end of the data.
bool nextLine(const QByteArray& data, qsizetype& pos, QByteArray& line) {
  if (pos >= data.size()) return false;
  qsizetype i = pos;
  while (i < data.size() && data[i] != '\r' && data[i] != '\n') ++i;
  line = data.mid(pos, i - pos);
  if (i < data.size()) {
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    ++i;
  }
  pos = i;
  return true;
}

}  // namespace

QList<QByteArray> splitRawLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype pos = 0;
  QByteArray line;
  while (nextLine(bytes, pos, line)) lines.append(line);
  return lines;
}

bool LineReader::open(const QString& path) {
  QFile f(path);
  data_.clear();
  pos_ = 0;
  open_ = f.open(QIODevice::ReadOnly);
  if (!open_) {
    error_ = f.errorString();
    return false;
  }
  data_ = f.readAll();
  return true;
}

bool LineReader::readRawLine(QByteArray& line) { return nextLine(data_, pos_, line); }

bool LineReader::readLine(QString& line) {
  QByteArray raw;
  if (!readRawLine(raw)) return false;
  line = decode1252(raw);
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
