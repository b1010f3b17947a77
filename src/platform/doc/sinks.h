#pragma once
// Where finished page documents go. A sink takes a whole document, every sheet of it, and returns
// once the document has left: spooled to the printer, written to its file, or recorded.
//
// Failures are plat::RuntimeError: 482 when the printer cannot be reached or refuses the job; for a
// file that cannot be written the error of txt::errorKindOf (61 on a full disk, 75 when the
// document cannot be made). A file sink writes to a temporary file and renames it at the end, so a
// failed write leaves no half-written file and an earlier file of that name stays whole.
//
// The printer and the recording also offer a canvas (canvas.h): the printer drawn on line by line,
// outside any page document; a file sink has none.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/doc/canvas.h"
#include "platform/doc/page_document.h"

class QImage;

namespace doc {

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write(const PageDocument& document) = 0;
  // nullptr for a sink that is no printer.
  virtual Canvas* canvas() { return nullptr; }
};

// Makes the sink that saves a document under a path (the PDF sink in the program).
using FileSinkFactory = std::function<std::unique_ptr<Sink>(const QString& path)>;

// The system's default printer, A4, one job per document. Its canvas paints on the default
// printer, one job from the first drawing to endDocument() (or to the sink's end).
class PrinterSink : public Sink {
 public:
  PrinterSink();
  ~PrinterSink() override;
  void write(const PageDocument& document) override;
  Canvas* canvas() override;

 private:
  class PrinterCanvas;
  std::unique_ptr<PrinterCanvas> canvas_;
};

// One PDF file with every sheet of the document. Printed files hold the operators' data: mode
// 0660 with the folder's group, written whole and renamed onto the name; a link at the name is refused (error 70).
class PdfSink : public Sink {
 public:
  explicit PdfSink(const QString& path) : path_(path) {}
  void write(const PageDocument& document) override;
  static FileSinkFactory factory();

 private:
  QString path_;
};

// One PNG image per sheet: pattern's "%1" is replaced by a running sheet number from 1, counted
// over every document this sink writes ("pagina-%1.png").
class ImageSink : public Sink {
 public:
  explicit ImageSink(const QString& pattern, int dpi = 100) : pattern_(pattern), dpi_(dpi) {}
  void write(const PageDocument& document) override;
  const QStringList& files() const { return files_; }

 private:
  QString pattern_;
  int dpi_;
  QStringList files_;
};

// A sheet painted on a white image at dpi.
QImage renderSheetImage(const PageDocument& document, int sheet, int dpi);

// Keeps what reaches it, in order, for tests: the printer's documents and, through fileSinks(),
// the files saved, each with its path; and what is drawn on its canvas.
class RecordingSink : public Sink {
 public:
  struct Record {
    QString path;   // "" for a printed document
    QString text;   // PageDocument::text()
    int sheets = 0;
    std::shared_ptr<const PageDocument> document;  // a copy as it was written
  };

  RecordingSink() = default;
  RecordingSink(const RecordingSink&) = delete;
  RecordingSink& operator=(const RecordingSink&) = delete;

  void write(const PageDocument& document) override;
  // File sinks that record here under their path.
  FileSinkFactory fileSinks();
  // The next write (printed or saved) or drawing fails with this error.
  void failNextWith(plat::ErrorKind kind) { failNext_ = kind; }
  Canvas* canvas() override { return &canvas_; }
  const std::vector<CanvasOp>& canvasOps() const { return canvasOps_; }
  // The canvas's operations as text (CanvasOp::toString), in order.
  QStringList drawn() const;

  const std::vector<Record>& records() const { return records_; }
  // The texts of the printed documents (path ""), in order.
  QStringList printed() const;
  // The paths of the saved files, in order.
  QStringList saved() const;
  void clear() {
    records_.clear();
    canvasOps_.clear();
  }

 private:
  class Drawing : public Canvas {
   public:
    explicit Drawing(RecordingSink& owner) : owner_(owner) {}

   protected:
    void draw(const CanvasOp& op) override;

   private:
    RecordingSink& owner_;
  };

  void failIfAsked();
  void keep(const PageDocument& document, const QString& path);

  std::vector<Record> records_;
  std::vector<CanvasOp> canvasOps_;
  Drawing canvas_{*this};
  std::optional<plat::ErrorKind> failNext_;
};

}  // namespace doc
