/*
 * Turns printed lines and rules into positioned operations and paints such operations on a device.
 * Canvas keeps the sheet number and the height reached; each drawing first asks place() for room,
 * then hands its operation to draw() and moves down. paintCanvasOps later takes the operations of
 * one sheet and scales their points to pixels.
 */
#include "platform/doc/canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "platform/doc/page_document.h"
#include "platform/doc/page_setup.h"

namespace doc {

namespace {

QString point(const QPointF& p) {
  return QStringLiteral("(%1, %2)").arg(QString::number(p.x(), 'f', 1), QString::number(p.y(), 'f', 1));
}

}  // namespace

QFont canvasQFont(const CanvasFont& font) {
  QFont f(QStringLiteral("Liberation Sans"));
  // Qt refuses a point size of zero or less, hence the 10.
  f.setPointSizeF(font.size > 0 ? font.size : 10);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

QString CanvasOp::toString() const {
  switch (kind) {
    case Kind::Rule:
      return QString::number(sheet) + QStringLiteral(" linea ") + point(from) + QLatin1Char('-') + point(to);
    case Kind::End:
      return QStringLiteral("fine");
    case Kind::Text:
      break;
  }
  QString out = QString::number(sheet) + QStringLiteral(" testo ") + point(from) + QLatin1Char(' ') +
                QString::number(font.size) + QStringLiteral("pt");
  if (font.bold) out += QStringLiteral(" grassetto");
  if (font.italic) out += QStringLiteral(" corsivo");
  if (font.underline) out += QStringLiteral(" sottolineato");
  return out + QStringLiteral(" | ") + text;
}

void paintCanvasOps(QPainter& painter, const std::vector<CanvasOp>& ops, int sheet) {
  // Points to the device's pixels; fonts keep their point sizes, which the device resolves itself.
  const double k = painter.device()->logicalDpiY() / 72.0;
  painter.save();
  painter.setPen(QPen(Qt::black, 0.5 * k));
  for (const CanvasOp& op : ops) {
    // The list may hold several sheets; a caller paints each with its own call.
    if (op.sheet != sheet) continue;
    if (op.kind == CanvasOp::Kind::Rule) {
      painter.drawLine(op.from * k, op.to * k);
    } else if (op.kind == CanvasOp::Kind::Text && !op.text.isEmpty()) {
      painter.setFont(canvasQFont(op.font));
      // The box ends at the right margin, where a longer line is cut rather than wrapped; its
      // height is generous so that only the width limits the text. At 300 dpi k is about 4.17, so
      // 72 points become 300 pixels.
      const QRectF box(op.from * k, QSizeF((kSheetWidth - kMarginRight - op.from.x()) * k, kSheetHeight * k));
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, op.text);
    }
  }
  painter.restore();
}

Canvas::Canvas() : y_(kMarginTop) {}

double Canvas::lineSpacing() const { return QFontMetricsF(canvasQFont(font_), layoutDevice()).lineSpacing(); }

void Canvas::place(double height) {
  // A height ending exactly on the bottom margin still fits. At the top margin nothing moves, or
  // an item taller than the sheet would leave an empty sheet before it.
  if (y_ + height <= kSheetHeight - kMarginBottom || y_ <= kMarginTop) return;
  ++sheet_;
  y_ = kMarginTop;
}

void Canvas::printLine(const QString& text) {
  const double height = lineSpacing();
  place(height);
  CanvasOp op;
  op.kind = CanvasOp::Kind::Text;
  op.sheet = sheet_;
  op.from = QPointF(kMarginLeft, y_);
  op.text = text;
  op.font = font_;
  draw(op);
  drawn_ = true;
  y_ += height;
}

void Canvas::drawRule() {
  // Both gaps are reserved together: from 80 the rule lies at 82 and the position becomes 84.
  // Sheet and height are read only afterwards, since place() may change them.
  place(2 * kRuleGap);
  CanvasOp op;
  op.kind = CanvasOp::Kind::Rule;
  op.sheet = sheet_;
  op.from = QPointF(kMarginLeft, y_ + kRuleGap);
  op.to = QPointF(kSheetWidth - kMarginRight, y_ + kRuleGap);
  draw(op);
  drawn_ = true;
  y_ += 2 * kRuleGap;
}

void Canvas::endDocument() {
  const bool drawn = drawn_;
  CanvasOp op;
  op.kind = CanvasOp::Kind::End;
  op.sheet = sheet_;
  // The state is reset before the sink is called, so the canvas is ready for a new job even if
  // draw() throws; the operation already holds the last sheet's number. The font is kept.
  drawn_ = false;
  sheet_ = 1;
  y_ = kMarginTop;
  if (drawn) draw(op);
}

}  // namespace doc
