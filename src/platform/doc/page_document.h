#pragma once
// A printed form as the program fills it: one template of ours, opened, filled at a cursor the way
// the page builders drive their word processor, laid out on A4 sheets and handed to a sink (the
// printer, a PDF file, PNG images, or a recording for tests).
//
// Templates. An HTML file (UTF-8) in the subset QTextDocument reads: paragraphs, spans, tables with
// borders and padding given in CSS pixels (1/96 inch), fonts of the Liberation and DejaVu families.
// Placeholders are plain text ("<NumDoma>" is written "&lt;NumDoma&gt;"). A bookmark is an empty
// named anchor, `<a name="SezATS"></a>`, and marks the point where it stands (an empty table cell
// included); any other anchor is ordinary text.
//
// Layout. Everything is laid out at 72 dpi with the fonts' design metrics, so one unit is one point
// and page counts and positions are the same on every machine that has the two font packages.
// Sheets are A4 with fixed margins (below); the header and the footer stand in the top and bottom
// margins and take no room from the body. A line that does not fit above the bottom margin goes on
// the next sheet. The layout is made when something asks for the sheets (sheetCount, cursorY,
// text, painting), not after every change, so filling a page costs little; a page that measures
// between its changes (a list that may open a continuation page) pays one layout per measure.
// Paragraphs keep the margins the template gives them (CSS "margin-top" and "margin-bottom"; 12px
// each by default); a paragraph typed with typeParagraph copies the one it ends, so the paragraph
// where a template wants a list typed is best given no margins.
//
// The cursor. The document has one cursor, at the start when it opens. It is a point or a range
// (after moveToNextCell it covers the content of the cell reached). Typing replaces the range.
// Typed text takes the character format found at the cursor (the format of the character before
// it; for a replaced placeholder, the placeholder's own format), changed by setFontName and setBold
// since the cursor last moved; every move (a replacement, a bookmark, a cell) forgets those changes.
//
// Errors are plat::RuntimeError with the numbers the callers branch on: 53 a template that does not
// exist, 75 a template or file that cannot be read or written, 482 the printer, 5101 a bookmark the
// document lacks, 4605 a table operation with the cursor outside a table.
#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <memory>
#include <optional>

class QPainter;
class QTextBlock;
class QTextDocument;

namespace doc {

// A4 in points, and the margins of every sheet (whole points: the layout rounds margins).
inline constexpr double kSheetWidth = 595;
inline constexpr double kSheetHeight = 842;
inline constexpr double kMarginTop = 57;      // 2 cm
inline constexpr double kMarginBottom = 71;   // 2.5 cm, with the footer in it
inline constexpr double kMarginLeft = 57;
inline constexpr double kMarginRight = 57;
// Header and footer lines are centred vertically in the top and bottom margins.
inline constexpr double kBandFontSize = 9;

// The two check marks: a crossed box and an empty box, from the mark font.
inline constexpr QChar kTicked = QChar(0x2612);
inline constexpr QChar kUnticked = QChar(0x2610);
QString markFontFamily();  // "DejaVu Sans"

// A font name as the page builders give it, made one of the installed families: "Arial" is
// "Liberation Sans", "Times New Roman" "Liberation Serif", "Courier New" "Liberation Mono";
// other names stay as they are.
QString installedFamily(const QString& family);

enum class Band { Header, Footer };

// Error numbers raised here.
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrFileAccess = 75;
inline constexpr int kErrPrinter = 482;
inline constexpr int kErrNotInTable = 4605;
inline constexpr int kErrNoBookmark = 5101;

class PageDocument {
 public:
  // Opens a template file; 53 when it does not exist, 75 when it cannot be read.
  static std::unique_ptr<PageDocument> open(const QString& path);
  // The same from template text already read.
  static std::unique_ptr<PageDocument> fromHtml(const QString& html);
  ~PageDocument();
  PageDocument(const PageDocument&) = delete;
  PageDocument& operator=(const PageDocument&) = delete;

  // A copy as it stands now (text, bookmarks, header and footer), cursor at the start.
  std::unique_ptr<PageDocument> clone() const;

  // --- Placeholders
  // Replaces the next occurrence of placeholder at or after the cursor, going on from the start of
  // the document when there is none after it; letter case does not matter. The value takes the
  // placeholder's format, made bold when asked, and the cursor stands right after it. Without an
  // occurrence nothing changes and the answer is false.
  bool replaceNext(const QString& placeholder, const QString& value, bool bold = false);
  // The same with a check mark (kTicked or kUnticked) in the mark font in place of a value.
  bool replaceNextWithMark(const QString& placeholder, bool ticked);

  // --- Typing at the cursor
  // Font family (through installedFamily) and weight of the range and of the text typed next.
  void setFontName(const QString& family);
  void setBold(bool bold);
  // Types text in place of the range; a CR LF, CR or LF in it starts a new paragraph.
  void typeText(const QString& text);
  // Ends the paragraph: the next text starts a new one with the same paragraph format.
  void typeParagraph();
  // Types a check mark in the mark font; the text typed after it keeps the format it had.
  void typeMark(bool ticked);

  // --- Bookmarks and tables
  // Puts the cursor on the bookmark (names compare without regard to case); 5101 without it.
  void goToBookmark(const QString& name);
  bool hasBookmark(const QString& name) const;
  QStringList bookmarks() const;
  void removeBookmarks();
  // Moves to the next cell of the cursor's table, row by row, and covers its content, so that
  // typing replaces it. From the table's last cell it first adds a row in the format of the last
  // one. 4605 outside a table.
  void moveToNextCell();
  // Inserts an empty row right below the cursor's row, in that row's format, and puts the cursor
  // in its first cell. Rows inserted at one place therefore stand in the reverse order of the
  // calls. 4605 outside a table.
  void insertRowBelow();

  // --- Header and footer, the same on every sheet
  // A fixed text (replacing what the band had).
  void setBandText(Band band, const QString& text, Qt::Alignment alignment = Qt::AlignHCenter);
  // The sheet's number: first on the first sheet, then one more on each sheet, after prefix.
  void setBandPageNumbers(Band band, int first, Qt::Alignment alignment = Qt::AlignHCenter,
                          const QString& prefix = QString());
  // What the band shows on sheet (from 1).
  QString bandText(Band band, int sheet) const;

  // --- Layout
  int sheetCount() const;
  // The sheet (from 1) on which the cursor stands, and the top of its line, in points from the
  // sheet's top edge.
  int cursorSheet() const;
  double cursorY() const;

  // --- Output
  // Paints one sheet (from 1) with its header and footer; the painter's unit is the point and its
  // origin the sheet's top-left corner.
  void renderSheet(QPainter& painter, int sheet) const;
  // The text of every sheet, for tests and golden files: one line per paragraph (an empty one
  // right before or after a table left out), a table row as "| a | b |", bold runs between "**",
  // each sheet opened by "=== n ===", its header line "+++ text" and closed by its footer line
  // "--- text" when it has them.
  QString text() const;

  // The document underneath, for inspection.
  const QTextDocument& textDocument() const { return *doc_; }

 private:
  struct BandSpec {
    QString text;
    bool numbers = false;
    int first = 1;
    QString prefix;
    Qt::Alignment alignment = Qt::AlignHCenter;
  };

  PageDocument();
  void layOut() const;  // before anything that needs the sheets
  void edit();          // before any change of the text or its format
  void takeBookmarks();
  void moveTo(const QTextCursor& to);
  QTextCharFormat typingFormat() const;
  void insertTyped(const QString& text, const QTextCharFormat& format);
  double blockTop(const QTextBlock& block) const;
  int sheetOf(const QTextBlock& block) const;
  QString blockText(const QTextBlock& block) const;
  void drawBand(QPainter& painter, Band band, int sheet) const;

  std::unique_ptr<QTextDocument> doc_;
  mutable bool laidOut_ = false;
  QTextCursor cursor_;
  QTextCharFormat changes_;  // setFontName / setBold since the cursor last moved
  std::optional<QTextCharFormat> current_;  // the format of what was typed or replaced last, here
  QMap<QString, QTextCursor> bookmarks_;  // by lower-case name
  BandSpec bands_[2];
};

}  // namespace doc
