/*
 * Carries finished page documents out of the program: as a print job, a PDF, one PNG per sheet, or
 * a record in memory. The painting sinks ask the document for its sheet count and have renderSheet
 * paint each sheet in points, scaled to the device's resolution. Files are built whole in a buffer
 * and only then handed to saveWhole, so a failure while painting leaves the target untouched. The
 * printer can also be drawn on operation by operation through a canvas, whose job is separate from
 * those of write(). Failures leave as plat::RuntimeError.
 */
#include "platform/doc/sinks.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/runtime_error.h"
#include "platform/text/safe_file.h"

namespace doc {

namespace {

[[noreturn]] void printerError() {
  throw plat::RuntimeError(plat::ErrorKind::PrinterError);
}

[[noreturn]] void fileError(const QString& path) {
  throw plat::RuntimeError(plat::ErrorKind::PathFileAccess, path);
}

// Printed forms hold the operators' data: kept from other users, never written through a link.
void saveWhole(const QString& path, const QByteArray& bytes) {
  txt::WriteError error = txt::WriteError::None;
  if (!txt::replaceFile(path, bytes, txt::FileMode::GroupOnly, &error)) throw plat::RuntimeError(txt::errorKindOf(error), path);
}

// Paints every sheet on a paged device whose resolution is dpi, a new page before each but the first.
template <typename NewPage>
void paintSheets(QPainter& painter, const PageDocument& document, double dpi, NewPage newPage) {
  // The painter must already be active, and its begin has opened the first page. At 600 dpi the
  // scale is 8.33, which makes the 595 point width 4958 dots; save and restore keep that factor
  // from multiplying up from sheet to sheet.
  const int sheets = document.sheetCount();
  for (int s = 1; s <= sheets; ++s) {
    if (s > 1) newPage();
    painter.save();
    painter.scale(dpi / 72.0, dpi / 72.0);
    document.renderSheet(painter, s);
    painter.restore();
  }
}

// The default printer, A4, the whole sheet; 482 without one.
std::unique_ptr<QPrinter> defaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) printerError();
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  printer->setPageSize(QPageSize(QPageSize::A4));
  // Puts the origin at the paper's corner instead of the printable area's, because the document's
  // layout already contains the margins.
  printer->setFullPage(true);
  printer->setDocName(QStringLiteral("VESTRAMIL"));
  return printer;
}

}  // namespace

// One job from the first drawing to the end of the document: the sheets drawn so far are painted
// as the drawing goes on, a sheet that is left is never painted again.
class PrinterSink::PrinterCanvas : public Canvas {
 public:
  // Ends a job still open when the sink goes. Unlike finish() it reports no printer error, since a
  // destructor must not throw.
  ~PrinterCanvas() override {
    if (painter_.isActive()) painter_.end();
  }

 protected:
  void draw(const CanvasOp& op) override {
    if (op.kind == CanvasOp::Kind::End) {
      finish();
      return;
    }
    // The printer is opened by the first drawing, not by canvas(), so asking for the canvas works
    // without a printer. The same test starts a new job after finish().
    if (!painter_.isActive()) {
      printer_ = defaultPrinter();
      if (!painter_.begin(printer_.get())) printerError();
      sheet_ = 1;
    }
    // Skipped sheets come out blank: going from sheet 1 to an operation on sheet 4 takes three new
    // pages.
    for (; sheet_ < op.sheet; ++sheet_)
      if (!printer_->newPage()) printerError();
    paintCanvasOps(painter_, {op}, op.sheet);
  }

 private:
  // An end without any drawing does nothing. The state is read before the printer is released, and
  // the release comes before the throw, so a failed job does not stand in the way of the next one.
  void finish() {
    if (!painter_.isActive()) return;
    painter_.end();
    const bool failed = printer_->printerState() == QPrinter::Error;
    printer_.reset();
    if (failed) printerError();
  }

  // Declared before the painter so that it is destroyed after it; a painter must not outlive its
  // device.
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  int sheet_ = 1;
};

PrinterSink::PrinterSink() = default;
PrinterSink::~PrinterSink() = default;

Canvas* PrinterSink::canvas() {
  if (!canvas_) canvas_ = std::make_unique<PrinterCanvas>();
  return canvas_.get();
}

void PrinterSink::write(const PageDocument& document) {
  const std::unique_ptr<QPrinter> printer = defaultPrinter();
  QPainter painter;
  if (!painter.begin(printer.get())) printerError();
  // A refused page is remembered rather than thrown from inside the painting. The short circuit
  // asks for no further pages, and the error is raised after the painter has ended.
  bool paged = true;
  paintSheets(painter, document, printer->resolution(), [&] { paged = paged && printer->newPage(); });
  painter.end();
  if (!paged || printer->printerState() == QPrinter::Error) printerError();
}

void PdfSink::write(const PageDocument& document) {
  QBuffer file;
  // The inner block closes the painter and the writer before the buffer is read, so that the PDF
  // is complete when it is saved.
  file.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&file);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setCreator(QStringLiteral("VESTRAMIL"));
    QPainter painter;
    if (!painter.begin(&writer)) fileError(path_);
    paintSheets(painter, document, writer.resolution(), [&] { writer.newPage(); });
    painter.end();
  }
  saveWhole(path_, file.data());
}

FileSinkFactory PdfSink::factory() {
  return [](const QString& path) { return std::make_unique<PdfSink>(path); };
}

QImage renderSheetImage(const PageDocument& document, int sheet, int dpi) {
  const double scale = dpi / 72.0;
  // At 100 dpi a sheet is 826 by 1169 pixels. A new QImage holds undefined pixels, hence the white
  // fill before painting.
  QImage image(qRound(kSheetWidth * scale), qRound(kSheetHeight * scale), QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  document.renderSheet(painter, sheet);
  return image;
}

void ImageSink::write(const PageDocument& document) {
  const int sheets = document.sheetCount();
  for (int s = 1; s <= sheets; ++s) {
    // Numbering goes on from the files already saved: a document of two sheets and then one of
    // three give 1 to 2 and 3 to 5. A path is added only after its save, so a failed number is
    // used again.
    const QString path = pattern_.arg(files_.size() + 1);
    QBuffer file;
    if (!file.open(QIODevice::WriteOnly) || !renderSheetImage(document, s, dpi_).save(&file, "PNG")) fileError(path);
    saveWhole(path, file.data());
    files_ << path;
  }
}

void RecordingSink::failIfAsked() {
  if (!failNext_) return;
  const plat::ErrorKind kind = *failNext_;
  // Cleared before the throw, so one request makes exactly one operation fail.
  failNext_.reset();
  throw plat::RuntimeError(kind);
}

void RecordingSink::Drawing::draw(const CanvasOp& op) {
  // Checked first, so an operation that fails is not recorded.
  owner_.failIfAsked();
  owner_.canvasOps_.push_back(op);
}

QStringList RecordingSink::drawn() const {
  QStringList out;
  for (const CanvasOp& op : canvasOps_) out << op.toString();
  return out;
}

// The text and a clone are taken now because the caller may go on changing its document. An empty
// path marks the record as printed, which is how printed() and saved() tell the two apart.
void RecordingSink::keep(const PageDocument& document, const QString& path) {
  failIfAsked();
  Record r;
  r.path = path;
  r.text = document.text();
  r.sheets = document.sheetCount();
  r.document = document.clone();
  records_.push_back(std::move(r));
}

void RecordingSink::write(const PageDocument& document) { keep(document, QString()); }

FileSinkFactory RecordingSink::fileSinks() {
  class ToFile : public Sink {
   public:
    ToFile(RecordingSink& owner, const QString& path) : owner_(owner), path_(path) {}
    void write(const PageDocument& document) override { owner_.keep(document, path_); }

   private:
    RecordingSink& owner_;
    QString path_;
  };
  // The factory and the sinks it makes refer back to this object, so it must outlive them.
  return [this](const QString& path) { return std::make_unique<ToFile>(*this, path); };
}

QStringList RecordingSink::printed() const {
  QStringList out;
  for (const Record& r : records_)
    if (r.path.isEmpty()) out << r.text;
  return out;
}

QStringList RecordingSink::saved() const {
  QStringList out;
  for (const Record& r : records_)
    if (!r.path.isEmpty()) out << r.path;
  return out;
}

}  // namespace doc
