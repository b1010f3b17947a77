#pragma once
// Text files line by line, in Windows-1252. A line ends at CR LF, at a lone CR or at a lone LF;
// the text after the last line end is a line of its own when it is not empty. Lines are written
// with CR LF.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/text/folder.h"
#include "platform/text/safe_read.h"
#include "platform/text/write_error.h"

namespace txt {

// The line of data starting at pos, without its end; moves pos past the end. False at the end of
// the data. The one splitter of lines held in memory.
bool nextRawLine(QByteArrayView data, qsizetype& pos, QByteArrayView& line);
// Splits bytes into lines, without their ends.
QList<QByteArray> splitRawLines(const QByteArray& bytes);

// Reads a file a piece at a time, so that memory does not grow with the file. A read that fails
// throws plat::RuntimeError 75 naming the file: what could not be read is never taken for the
// file's end. The file is opened as safe_read.h opens the files of a shared folder: never through
// a link, nor a file of more than one link.
class LineReader {
 public:
  static constexpr qsizetype kPiece = 64 * 1024;
  LineReader() = default;
  explicit LineReader(const QString& path) { open(path); }
  // False when the file cannot be opened; openError() says why.
  bool open(const QString& path);
  // The same for name in folder, through its descriptor.
  bool openAt(const Folder& folder, const QString& name);
  bool isOpen() const { return file_.isOpen(); }
  QString errorString() const { return error_; }
  ReadError openError() const { return openError_; }
  // The run-time error of a file that did not open, naming it (errorKindOf in safe_read.h).
  [[noreturn]] void throwOpenError() const;
  // The next line, decoded; false at the end of the file.
  bool readLine(QString& line);
  bool readRawLine(QByteArray& line);
  // The bytes of the next line where the reader holds them: valid until the next read.
  bool readRawLine(QByteArrayView& line);

 private:
  void reset(const QString& path);
  bool readPiece();  // appends the next piece to the buffer; false at the end of the file
  // The bytes of the next line, in the buffer until the next read; false at the end of the data.
  bool nextLine(QByteArrayView& line);
  QFile file_;
  QString path_;
  ReadError openError_ = ReadError::None;
  QByteArray buffer_;
  qsizetype pos_ = 0;
  bool end_ = false;
  QString error_;
};

// All lines of a file; ok (when given) is false when the file cannot be opened or read whole.
QStringList readLines(const QString& path, bool* ok = nullptr);

// Never writes through a link at the file's name, nor to a file of more than one link: opening
// fails (openForWriting in safe_file.h).
class LineWriter {
 public:
  enum Mode { Truncate, Append };
  LineWriter() = default;
  LineWriter(const QString& path, Mode mode) { open(path, mode); }
  bool open(const QString& path, Mode mode = Truncate);
  bool isOpen() const { return file_.isOpen(); }
  QString errorString() const { return file_.errorString(); }
  // Why open() failed; WriteError::Link for a name refused.
  WriteError openError() const { return openError_; }
  // Text, then CR LF.
  bool writeLine(const QString& line);
  // Text with no line end.
  bool write(const QString& text);
  bool close();

 private:
  QFile file_;
  bool ok_ = true;
  WriteError openError_ = WriteError::None;
};

// Writes the lines, each ended by CR LF; false when the file cannot be written.
bool writeLines(const QString& path, const QStringList& lines);

}  // namespace txt
