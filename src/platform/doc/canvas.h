#pragma once
// The printer drawn on directly, line by line, outside any page document: what a program does
// with the system's printer object. A current position starts at the top margin of the first
// sheet; each printed line stands at the left margin and moves the position down by the line
// spacing of the current font; a line that would reach the bottom margin goes on a new sheet.
// Units are points from the sheet's top-left corner, the same A4 sheet and margins as pages.
//
// A canvas keeps nothing itself: each drawing is handed, as an operation, to the sink it belongs
// to (PrinterSink paints it on the default printer, RecordingSink keeps it for tests).
#include <QPointF>
#include <QString>
#include <vector>

class QFont;
class QPainter;

namespace doc {

struct CanvasFont {
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// The font of the printer object: "Liberation Sans" (the program's "Arial") as the canvas font says.
QFont canvasQFont(const CanvasFont& font);

// Room left between the current position and a rule drawn below it, and again below the rule.
inline constexpr double kRuleGap = 2;

struct CanvasOp {
  enum class Kind { Text, Rule, End };
  Kind kind = Kind::Text;
  int sheet = 1;
  QPointF from;  // Text: the line's top-left corner; Rule: its left end
  QPointF to;    // Rule: its right end
  QString text;  // Text: the line, "" for an empty line
  CanvasFont font;
  // One line for recordings: "1 testo (57.0, 57.0) 10pt grassetto | abc",
  // "1 linea (57.0, 80.5)-(538.0, 80.5)", "fine".
  QString toString() const;
};

// Paints the operations of one sheet on a painter whose device has its own resolution; the
// painter's coordinates are that device's pixels, the sheet's top-left corner at the origin.
void paintCanvasOps(QPainter& painter, const std::vector<CanvasOp>& ops, int sheet);

class Canvas {
 public:
  Canvas();
  virtual ~Canvas() = default;

  void setFont(const CanvasFont& font) { font_ = font; }
  const CanvasFont& font() const { return font_; }
  // Prints text at the current position and moves to the next line; "" prints an empty line.
  void printLine(const QString& text = QString());
  // A rule across the sheet between the margins, kRuleGap below the current position, which
  // moves to kRuleGap below the rule.
  void drawRule();
  double currentY() const { return y_; }
  int sheet() const { return sheet_; }
  // The job leaves; the next drawing starts a new job at the top of its first sheet. Nothing
  // happens when nothing was drawn.
  void endDocument();

 protected:
  virtual void draw(const CanvasOp& op) = 0;

 private:
  double lineSpacing() const;
  void place(double height);  // a new sheet when height does not fit above the bottom margin

  CanvasFont font_;
  int sheet_ = 1;
  double y_;
  bool drawn_ = false;
};

}  // namespace doc
