#pragma once
// What every page document shares: the 72-dpi device it is laid out against, the default font and
// the sheet geometry. Internal to the page engine.
#include <QPaintDevice>

class QTextDocument;

namespace doc {

// Lengths in text formats are CSS pixels (1/96 inch); the layout scales them to its device.
constexpr double formatUnits(double points) { return points * 96.0 / 72.0; }

// A device of 72 dpi: one layout unit is one point.
QPaintDevice* layoutDevice();
// Design metrics, the 72-dpi device and the default font: before the text goes in.
void prepareForLayout(QTextDocument& document);
// The engine's margins: after the text is in (reading HTML resets them).
void setSheetMargins(QTextDocument& document);
// Lays the document out on A4 sheets from now on (true), or stops laying it out (false): while it
// has no page size the document is not laid out again after each change, which makes filling a
// page cheap; the layout is made once, when something asks for it.
void setPaged(QTextDocument& document, bool paged);

}  // namespace doc
