// Sheets: geometry, the cursor's place on them, header and footer, painting and the text dump.
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>
#include <functional>

#include "platform/doc/page_document.h"
#include "platform/doc/page_setup.h"

namespace doc {

// The image only carries the resolution: 72 / 0.0254 rounds to 2835 dots per metre, which reads
// back as 72 dpi. It is static because a document's layout keeps a bare pointer to its device, so
// the image has to outlive every document prepared with it.
QPaintDevice* layoutDevice() {
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = qRound(72.0 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return &device;
}

// Leaves the document without a page size, the state that edit() returns to, so the text can go in
// without being laid out on sheets.
void prepareForLayout(QTextDocument& document) {
  document.setUseDesignMetrics(true);
  document.documentLayout()->setPaintDevice(layoutDevice());
  document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
  setPaged(document, false);
}

// setMargin also sets the four side margins, so the single sides must come after it or they would
// be zeroed. The values go through formatUnits because the layout scales them back by 72/96: the
// top margin of 57 points is stored as 76 and comes out as 57.
void setSheetMargins(QTextDocument& document) {
  QTextFrameFormat root = document.rootFrame()->frameFormat();
  root.setMargin(0);
  root.setPadding(0);
  root.setBorder(0);
  root.setTopMargin(formatUnits(kMarginTop));
  root.setBottomMargin(formatUnits(kMarginBottom));
  root.setLeftMargin(formatUnits(kMarginLeft));
  root.setRightMargin(formatUnits(kMarginRight));
  document.rootFrame()->setFrameFormat(root);
}

// Does not touch laidOut_; layOut() and edit() change the page size and the flag together.
void setPaged(QTextDocument& document, bool paged) {
  document.setPageSize(paged ? QSizeF(kSheetWidth, kSheetHeight) : QSizeF(0, 0));
}

// Giving the document its page size is what makes the sheets. Further calls return at once until
// edit() drops the size again, so measuring twice without a change costs one layout.
void PageDocument::layOut() const {
  if (laidOut_) return;
  setPaged(*doc_, true);
  laidOut_ = true;
}

// Has to run before the change, not after it: a change made while the page size is still set is
// laid out immediately. In a run of changes only the first one does any work here.
void PageDocument::edit() {
  if (!laidOut_) return;
  setPaged(*doc_, false);
  laidOut_ = false;
}

namespace {

// Sheets follow each other without a gap in document coordinates, 842 points apart: y = 841.9 is
// still on sheet 1, y = 842 is the top of sheet 2.
int sheetOfY(double y) { return static_cast<int>(std::floor(y / kSheetHeight)) + 1; }

bool isBold(const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }

}  // namespace

int PageDocument::sheetCount() const {
  layOut();
  return doc_->pageCount();
}

// The origin of the block's lines in the whole document's coordinates (a line moved onto the next
// sheet keeps the block's origin and takes a larger y of its own).
double PageDocument::blockTop(const QTextBlock& block) const {
  // Does not call layOut() itself; cursorSheet(), cursorY() and text() do so before they come
  // here.
  return doc_->documentLayout()->blockBoundingRect(block).top();
}

// A paragraph belongs to the sheet of its first line, even when it runs on to the next. The line's
// own y must be added: with the origin at 830 and the first line moved down by 69, the sum 899 is
// on sheet 2, while the origin alone would say sheet 1. A block without lines falls back to its
// origin.
int PageDocument::sheetOf(const QTextBlock& block) const {
  const QTextLine first = block.layout()->lineCount() > 0 ? block.layout()->lineAt(0) : QTextLine();
  return sheetOfY(blockTop(block) + (first.isValid() ? first.y() : 0.0));
}

namespace {

// The top of the cursor's line in the whole document's coordinates.
double lineTop(const QTextCursor& cursor, double blockTop) {
  // The layout looks lines up by their place within the block, so the block's start is taken off
  // the cursor's document position.
  const QTextBlock block = cursor.block();
  const QTextLine line = block.layout()->lineForTextPosition(cursor.position() - block.position());
  return blockTop + (line.isValid() ? line.y() : 0.0);
}

}  // namespace

int PageDocument::cursorSheet() const {
  layOut();
  return sheetOfY(lineTop(cursor_, blockTop(cursor_.block())));
}

// Takes off the sheets above the cursor: a line at 1000 in the document is on sheet 2, so the
// answer is 1000 - 842 = 158.
double PageDocument::cursorY() const {
  layOut();
  const double y = lineTop(cursor_, blockTop(cursor_.block()));
  return y - (sheetOfY(y) - 1) * kSheetHeight;
}

// The spec is reset first, so page numbers set earlier do not survive under the new text. Bands
// are drawn over the margins and are no part of the laid out text, so no edit() is needed and the
// sheets stay valid.
void PageDocument::setBandText(Band band, const QString& text, Qt::Alignment alignment) {
  BandSpec& b = bands_[static_cast<int>(band)];
  b = BandSpec();
  b.text = text;
  b.alignment = alignment;
}

void PageDocument::setBandPageNumbers(Band band, int first, Qt::Alignment alignment, const QString& prefix) {
  BandSpec& b = bands_[static_cast<int>(band)];
  b = BandSpec();
  b.numbers = true;
  b.first = first;
  b.prefix = prefix;
  b.alignment = alignment;
}

// With first = 5, sheet 3 shows the prefix followed by 5 + 3 - 1 = 7.
QString PageDocument::bandText(Band band, int sheet) const {
  const BandSpec& b = bands_[static_cast<int>(band)];
  return b.numbers ? b.prefix + QString::number(b.first + sheet - 1) : b.text;
}

void PageDocument::drawBand(QPainter& painter, Band band, int sheet) const {
  const QString text = bandText(band, sheet);
  if (text.isEmpty()) return;
  QFont font(QStringLiteral("Liberation Sans"));
  // A pixel size is measured in the painter's units, which are points here. A point size would be
  // converted with the device's resolution and then scaled once more by the painter.
  font.setPixelSize(static_cast<int>(kBandFontSize));
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double height = band == Band::Header ? kMarginTop : kMarginBottom;
  // The footer box starts at 842 - 71 = 771 and reaches the sheet's bottom edge.
  const double top = band == Band::Header ? 0 : kSheetHeight - kMarginBottom;
  const QRectF box(kMarginLeft, top, kSheetWidth - kMarginLeft - kMarginRight, height);
  painter.drawText(box, static_cast<int>(bands_[static_cast<int>(band)].alignment | Qt::AlignVCenter), text);
}

void PageDocument::renderSheet(QPainter& painter, int sheet) const {
  layOut();
  const double top = (sheet - 1) * kSheetHeight;
  painter.save();
  // The clip is set before the shift, so it is in sheet coordinates. The context's clip below is
  // in document coordinates, where sheet 2 starts at 842.
  painter.setClipRect(QRectF(0, 0, kSheetWidth, kSheetHeight));
  painter.translate(0, -top);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = QRectF(0, top, kSheetWidth, kSheetHeight);
  // Text without a colour of its own takes the palette's, which would otherwise follow the
  // desktop's theme.
  context.palette.setColor(QPalette::Text, Qt::black);
  doc_->documentLayout()->draw(&painter, context);
  // The shift must be undone before the bands, which are placed from the sheet's own corner.
  painter.restore();
  drawBand(painter, Band::Header, sheet);
  drawBand(painter, Band::Footer, sheet);
}

QString PageDocument::blockText(const QTextBlock& block) const {
  QString out;
  bool bold = false;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    // Blank fragments count as not bold, so stray bold spaces put no "**" into the dump.
    const bool b = isBold(f.charFormat()) && !f.text().trimmed().isEmpty();
    if (b != bold) out += QStringLiteral("**");
    bold = b;
    out += f.text();
  }
  if (bold) out += QStringLiteral("**");
  return out;
}

// Works in two passes: the walk collects each line with its sheet number in document order, then
// the lines are handed out sheet by sheet, keeping that order.
QString PageDocument::text() const {
  layOut();
  QList<QPair<int, QString>> lines;
  std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
    bool afterTable = false;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
      QTextFrame* child = it.currentFrame();
      if (!child) {
        const QTextBlock block = it.currentBlock();
        auto next = it;
        ++next;
        // A block's length counts its paragraph separator, so an empty paragraph has length 1. It
        // is dropped only when a table stands directly before or after it.
        const bool nextToTable = afterTable || (!next.atEnd() && qobject_cast<QTextTable*>(next.currentFrame()));
        afterTable = false;
        // The empty paragraphs the editor keeps around a table are not the template's.
        if (block.length() <= 1 && nextToTable) continue;
        lines.append({sheetOf(block), blockText(block)});
        continue;
      }
      afterTable = qobject_cast<QTextTable*>(child) != nullptr;
      auto* table = qobject_cast<QTextTable*>(child);
      if (!table) {
        walk(child);
        continue;
      }
      for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        int sheet = 0;
        for (int c = 0; c < table->columns(); ++c) {
          const QTextTableCell cell = table->cellAt(r, c);
          // cellAt gives a merged cell for every position it covers. A cell over columns 0 and 1
          // comes back at c = 1 with column() 0 and is skipped, so it is written once, at its top
          // left corner.
          if (cell.row() != r || cell.column() != c) continue;
          QStringList parts;
          for (auto ci = cell.begin(); !ci.atEnd(); ++ci)
            if (ci.currentBlock().isValid()) parts << blockText(ci.currentBlock());
          // The row goes to the sheet of its first own cell. A row wholly covered by cells from
          // above keeps sheet 0 and so is not written.
          if (sheet == 0) sheet = sheetOf(cell.firstCursorPosition().block());
          cells << parts.join(QStringLiteral(" / "));
        }
        lines.append({sheet, QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |")});
      }
    }
  };
  walk(doc_->rootFrame());

  QString out;
  const int sheets = sheetCount();
  for (int s = 1; s <= sheets; ++s) {
    out += QStringLiteral("=== %1 ===\n").arg(s);
    const QString header = bandText(Band::Header, s);
    if (!header.isEmpty()) out += QStringLiteral("+++ ") + header + QLatin1Char('\n');
    for (const auto& line : lines)
      if (line.first == s) out += line.second + QLatin1Char('\n');
    const QString footer = bandText(Band::Footer, s);
    if (!footer.isEmpty()) out += QStringLiteral("--- ") + footer + QLatin1Char('\n');
  }
  return out;
}

}  // namespace doc
