#pragma once
// Text files line by line, in Windows-1252. A line ends at CR LF, at a lone CR or at a lone LF;
// the text after the last line end is a line of its own when it is not empty. Lines are written
// with CR LF.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace txt {

// Splits bytes into lines, without their ends.
QList<QByteArray> splitRawLines(const QByteArray& bytes);

class LineReader {
 public:
  LineReader() = default;
  explicit LineReader(const QString& path) { open(path); }
  // Reads the whole file; false when it cannot be opened.
  bool open(const QString& path);
  bool isOpen() const { return open_; }
  QString errorString() const { return error_; }
  // The next line, decoded; false at the end of the file.
  bool readLine(QString& line);
  bool readRawLine(QByteArray& line);
  bool atEnd() const { return pos_ >= data_.size(); }

 private:
  QByteArray data_;
  qsizetype pos_ = 0;
  bool open_ = false;
  QString error_;
};

// All lines of a file; ok (when given) is false when the file cannot be read.
QStringList readLines(const QString& path, bool* ok = nullptr);

// Never writes through a symbolic link at the file's name: opening fails.
class LineWriter {
 public:
  enum Mode { Truncate, Append };
  LineWriter() = default;
  LineWriter(const QString& path, Mode mode) { open(path, mode); }
  bool open(const QString& path, Mode mode = Truncate);
  bool isOpen() const { return file_.isOpen(); }
  QString errorString() const { return file_.errorString(); }
  // Text, then CR LF.
  bool writeLine(const QString& line);
  // Text with no line end.
  bool write(const QString& text);
  bool close();

 private:
  QFile file_;
  bool ok_ = true;
};

// Writes the lines, each ended by CR LF; false when the file cannot be written.
bool writeLines(const QString& path, const QStringList& lines);

}  // namespace txt
