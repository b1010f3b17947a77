/*
 * Loads an HTML template into a text document and fills it in through one cursor, as a person
 * typing would. Bookmarks enter as marked text, which takeBookmarks() turns into cursors that
 * follow later edits. Typing takes its format from three pieces of shared state: the cursor, the
 * format last typed, and the font changes asked for since the last move. moveTo() resets the
 * latter two, so position changes that start afresh go through it.
 */
#include "platform/doc/page_document.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include "platform/doc/page_setup.h"
#include "platform/runtime_error.h"
#include "platform/text/safe_read.h"

namespace doc {

namespace {

// A bookmark travels through the HTML reader as text between these two characters.
constexpr QChar kBookmarkOpen = QChar(0xE000);
constexpr QChar kBookmarkClose = QChar(0xE001);

// Only an empty anchor with name or id as its sole attribute is matched: <a name="Data"></a>
// becomes "Data" between the two characters, while an anchor around text is left to the HTML
// reader.
QString markBookmarks(const QString& html) {
  static const QRegularExpression anchor(
      QStringLiteral(R"(<a\s+(?:name|id)\s*=\s*["']([^"']+)["']\s*>\s*</a>)"),
      QRegularExpression::CaseInsensitiveOption);
  QString out = html;
  out.replace(anchor, QString(kBookmarkOpen) + QStringLiteral("\\1") + QString(kBookmarkClose));
  return out;
}

[[noreturn]] void notInTable() {
  throw plat::RuntimeError(plat::ErrorKind::NotInTable);
}

// The format of the character at pos.
QTextCharFormat formatAt(QTextDocument& d, int pos) {
  QTextCursor c(&d);
  c.setPosition(pos);
  const QTextBlock block = c.block();
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.contains(pos)) return f.charFormat();
  }
  // Reached when no fragment holds the position, as in an empty paragraph or at its end mark.
  return block.charFormat();
}

// Gives the new row of a table the block and cell formats of the row it copies.
void copyRowFormat(QTextTable& table, int from, int to) {
  for (int col = 0; col < table.columns(); ++col) {
    const QTextTableCell source = table.cellAt(from, col);
    QTextTableCell target = table.cellAt(to, col);
    // For a place covered by a merged cell, cellAt() returns the covering cell; skipping it keeps
    // this row's format from landing on a cell that starts elsewhere.
    if (target.row() != to || target.column() != col) continue;
    target.setFormat(source.format());
    QTextCursor s = source.firstCursorPosition();
    QTextCursor t = target.firstCursorPosition();
    t.setBlockFormat(s.blockFormat());
    t.setBlockCharFormat(s.blockCharFormat());
  }
}

}  // namespace

QString markFontFamily() { return QStringLiteral("DejaVu Sans"); }

// Compares the name trimmed and in lower case, so " Arial " gives "Liberation Sans"; a name not
// listed comes back exactly as given.
QString installedFamily(const QString& family) {
  const QString f = family.trimmed().toLower();
  if (f == QLatin1String("arial") || f == QLatin1String("helvetica")) return QStringLiteral("Liberation Sans");
  if (f == QLatin1String("times new roman") || f == QLatin1String("times")) return QStringLiteral("Liberation Serif");
  if (f == QLatin1String("courier new") || f == QLatin1String("courier")) return QStringLiteral("Liberation Mono");
  return family;
}

PageDocument::PageDocument() : doc_(std::make_unique<QTextDocument>()) {}
PageDocument::~PageDocument() = default;

std::unique_ptr<PageDocument> PageDocument::open(const QString& path) {
  // A template of the program folder, never read through a link nor a file of another link.
  txt::ReadError why = txt::ReadError::None;
  const std::optional<QByteArray> html = txt::readWhole(path, &why);
  if (!html) throw plat::RuntimeError(txt::errorKindOf(why), path);
  // The bytes are decoded as UTF-8 whatever charset the HTML itself declares.
  return fromHtml(QString::fromUtf8(*html));
}

std::unique_ptr<PageDocument> PageDocument::fromHtml(const QString& html) {
  std::unique_ptr<PageDocument> p(new PageDocument);
  prepareForLayout(*p->doc_);
  p->doc_->setHtml(markBookmarks(html.trimmed()));  // a blank after </html> would join the last paragraph
  setSheetMargins(*p->doc_);
  // Must follow setHtml, since it searches the loaded text for the markers and removes them.
  p->takeBookmarks();
  p->moveTo(QTextCursor(p->doc_.get()));
  return p;
}

std::unique_ptr<PageDocument> PageDocument::clone() const {
  std::unique_ptr<PageDocument> p(new PageDocument);
  p->doc_.reset(doc_->clone());
  prepareForLayout(*p->doc_);
  setSheetMargins(*p->doc_);
  for (auto it = bookmarks_.cbegin(); it != bookmarks_.cend(); ++it) {
    // A cursor belongs to one document, so each bookmark gets a new one at the same position,
    // valid because the copied text is identical. The copy's own cursor starts at the beginning,
    // without the original's typing format.
    QTextCursor c(p->doc_.get());
    c.setPosition(it->position());
    c.setKeepPositionOnInsert(true);
    p->bookmarks_.insert(it.key(), c);
  }
  p->bands_[0] = bands_[0];
  p->bands_[1] = bands_[1];
  p->moveTo(QTextCursor(p->doc_.get()));
  return p;
}

// Each pass removes one marked name from the text, so the search from the start reaches the next
// one and the loop ends when none is left. An opening character without a closing one ends it too.
void PageDocument::takeBookmarks() {
  for (;;) {
    QTextCursor open = doc_->find(QString(kBookmarkOpen));
    if (open.isNull()) return;
    QTextCursor close = doc_->find(QString(kBookmarkClose), open.selectionEnd());
    if (close.isNull()) return;
    QTextCursor whole(doc_.get());
    whole.setPosition(open.selectionStart());
    whole.setPosition(close.selectionEnd(), QTextCursor::KeepAnchor);
    const QString name = whole.selectedText().mid(1).chopped(1);
    whole.removeSelectedText();
    QTextCursor at(doc_.get());
    at.setPosition(whole.position());
    // Text typed at the bookmark then goes after it; without this the bookmark would be pushed
    // along behind the text.
    at.setKeepPositionOnInsert(true);
    bookmarks_.insert(name.toLower(), at);
  }
}

void PageDocument::moveTo(const QTextCursor& to) {
  cursor_ = to;
  changes_ = QTextCharFormat();
  current_.reset();
}

// The format last typed wins; otherwise a selection gives that of its first character, and a bare
// cursor that of the character before it, or after it at the start of a paragraph. Font changes
// still pending are merged last, so they override any of these.
QTextCharFormat PageDocument::typingFormat() const {
  QTextCharFormat f;
  if (current_) {
    f = *current_;
  } else if (cursor_.hasSelection()) {
    f = formatAt(*doc_, cursor_.selectionStart());
  } else {
    const QTextBlock block = cursor_.block();
    const int pos = cursor_.position();
    // A block's length counts its end mark, so 1 means an empty paragraph.
    if (block.length() <= 1) f = block.charFormat();
    else f = formatAt(*doc_, pos > block.position() ? pos - 1 : pos);
  }
  // New text must not inherit a neighbour's tie to a document object, nor become part of its link
  // or anchor.
  f.clearProperty(QTextFormat::ObjectIndex);
  f.setAnchor(false);
  f.clearProperty(QTextFormat::AnchorName);
  f.merge(changes_);
  return f;
}

void PageDocument::insertTyped(const QString& text, const QTextCharFormat& format) {
  edit();
  if (cursor_.hasSelection()) cursor_.removeSelectedText();
  QString t = text;
  // The pair goes first, or "\r\n" would count as two breaks: "a\r\nb\rc" gives three paragraphs.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList paragraphs = t.split(QLatin1Char('\n'));
  for (int i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) cursor_.insertBlock(cursor_.blockFormat(), format);
    if (!paragraphs[i].isEmpty()) cursor_.insertText(paragraphs[i], format);
  }
  // Set even when the text was empty, which is how the format of a removed placeholder reaches
  // typeMark() through replaceNextWithMark().
  current_ = format;
}

// Searches from the cursor, then once more from the top, so repeated calls fill successive
// placeholders. The search ignores case. When nothing is found the cursor and its formats stay as
// they were.
bool PageDocument::replaceNext(const QString& placeholder, const QString& value, bool bold) {
  if (placeholder.isEmpty()) return false;
  QTextCursor found = doc_->find(placeholder, cursor_.selectionStart());
  if (found.isNull()) found = doc_->find(placeholder, 0);
  if (found.isNull()) return false;
  // Read before the placeholder is removed. moveTo() then drops pending font changes, so the value
  // looks like the placeholder, bold apart.
  QTextCharFormat f = formatAt(*doc_, found.selectionStart());
  f.setAnchor(false);
  f.clearProperty(QTextFormat::AnchorName);
  if (bold) f.setFontWeight(QFont::Bold);
  moveTo(found);
  insertTyped(value, f);
  return true;
}

bool PageDocument::replaceNextWithMark(const QString& placeholder, bool ticked) {
  if (!replaceNext(placeholder, QString())) return false;
  typeMark(ticked);
  return true;
}

// Applies to the selected text, if any, and also to what is typed until the cursor is next moved
// by moveTo(). setBold() works the same way.
void PageDocument::setFontName(const QString& family) {
  QTextCharFormat f;
  f.setFontFamilies({installedFamily(family)});
  changes_.merge(f);
  if (!cursor_.hasSelection()) return;
  edit();
  cursor_.mergeCharFormat(f);
}

void PageDocument::setBold(bool bold) {
  QTextCharFormat f;
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  changes_.merge(f);
  if (!cursor_.hasSelection()) return;
  edit();
  cursor_.mergeCharFormat(f);
}

void PageDocument::typeText(const QString& text) { insertTyped(text, typingFormat()); }

void PageDocument::typeParagraph() {
  const QTextCharFormat f = typingFormat();
  edit();
  if (cursor_.hasSelection()) cursor_.removeSelectedText();
  cursor_.insertBlock(cursor_.blockFormat(), f);
  current_ = f;
}

// Only the mark itself uses the mark font; the earlier format is put back as the current one, so
// the text typed next does not continue in it.
void PageDocument::typeMark(bool ticked) {
  const QTextCharFormat before = typingFormat();
  QTextCharFormat mark = before;
  mark.setFontFamilies({markFontFamily()});
  insertTyped(QString(ticked ? kTicked : kUnticked), mark);
  current_ = before;
}

void PageDocument::goToBookmark(const QString& name) {
  const auto it = bookmarks_.constFind(name.toLower());
  if (it == bookmarks_.cend())
    throw plat::RuntimeError(plat::ErrorKind::NoBookmark, name);
  // A fresh cursor rather than the stored one, which stays put on insertion: this one must advance
  // with the typing while the bookmark remains.
  QTextCursor c(doc_.get());
  c.setPosition(it->position());
  moveTo(c);
}

bool PageDocument::hasBookmark(const QString& name) const { return bookmarks_.contains(name.toLower()); }

QStringList PageDocument::bookmarks() const { return bookmarks_.keys(); }

// Only the names are forgotten; the text is untouched, its markers having gone at loading.
void PageDocument::removeBookmarks() { bookmarks_.clear(); }

void PageDocument::moveToNextCell() {
  QTextTable* table = cursor_.currentTable();
  if (!table) notInTable();
  const QTextTableCell cell = table->cellAt(cursor_);
  int row = cell.row();
  // Steps over the whole width of a merged cell: in a table of three columns, a cell at column 1
  // spanning two gives 3, which wraps to column 0 of the next row.
  int col = cell.column() + cell.columnSpan();
  for (;;) {
    if (col >= table->columns()) {
      ++row;
      col = 0;
    }
    // Moving on from the last cell adds a row formatted like the one above it.
    if (row >= table->rows()) {
      edit();
      table->appendRows(1);
      copyRowFormat(*table, row - 1, row);
    }
    const QTextTableCell next = table->cellAt(row, col);
    if (next.row() == row && next.column() == col) {
      QTextCursor c = next.firstCursorPosition();
      // The whole content is selected, so the next typing replaces it; an empty cell just receives
      // the cursor.
      c.setPosition(next.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      moveTo(c);
      return;
    }
    ++col;  // covered by a cell spanning from the left or from above
  }
}

void PageDocument::insertRowBelow() {
  QTextTable* table = cursor_.currentTable();
  if (!table) notInTable();
  const QTextTableCell cell = table->cellAt(cursor_);
  // Below the full height of a merged cell: one at row 2 spanning two rows puts the new row at 4,
  // formatted like row 2.
  const int below = cell.row() + cell.rowSpan();
  edit();
  table->insertRows(below, 1);
  copyRowFormat(*table, cell.row(), below);
  moveTo(table->cellAt(below, 0).firstCursorPosition());
}

}  // namespace doc
