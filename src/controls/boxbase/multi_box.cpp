#include "controls/boxbase/multi_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "controls/boxbase/shadowed_box.h"

namespace controls {

namespace {
// Position in the CR LF text -> position in the document (one character per line break).
int toDocPos(const QString& crlf, int pos) {
  int doc = 0;
  // Only an LF that follows a CR is skipped. In "ab", CR LF, "cd", position 4 (before "c") counts
  // a, b and CR and gives 3. A position past the end stops at the text's length.
  for (int i = 0; i < pos && i < crlf.size(); ++i)
    if (!(crlf[i] == QLatin1Char('\n') && i > 0 && crlf[i - 1] == QLatin1Char('\r'))) ++doc;
  return doc;
}
QString toCrLf(QString s) {
  // toRawText and selectedText mark line breaks with Unicode separators, so these become LF before
  // LF is widened to CR LF.
  s.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
  return s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}
QString toDoc(QString s) {
  // The pairs must be folded first; replacing single CRs before them would turn each CR LF into
  // two line breaks.
  return s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
}  // namespace

MultiBox::MultiBox(ShadowedBox& owner) : QPlainTextEdit(&owner), InnerBox(owner) {
  setAcceptDrops(false);
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Without tracking, moves would arrive only while a button is held down.
  viewport()->setMouseTracking(true);
  // Qt also emits textChanged when only formatting is applied, so the signal alone does not prove
  // that the text differs.
  connect(this, &QPlainTextEdit::textChanged, this, [this] { textMaybeChanged(); });
}

QString MultiBox::boxText() const { return toCrLf(document()->toRawText()); }

void MultiBox::applyText(const QString& text) { setPlainText(toDoc(text)); }

void MultiBox::applyAlignment(int alignment) {
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
  document()->setDefaultTextOption(option);
  viewport()->update();
}

void MultiBox::applyBackColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, color);
  setPalette(pal);
}

int MultiBox::selStart() const {
  const int docPos = textCursor().selectionStart();
  const QTextBlock block = document()->findBlock(docPos);
  // For "ab", break, "cd" with the caret before "c", the document position 3 plus block number 1
  // gives 4, the position in boxText.
  return docPos + (block.isValid() ? block.blockNumber() : 0);  // each earlier line break is two
}

void MultiBox::applySelStart(int start) {
  QTextCursor c = textCursor();
  // characterCount includes the final paragraph separator, so the last valid caret position is one
  // less; a start beyond the text lands there.
  c.setPosition(std::min(toDocPos(boxText(), start), document()->characterCount() - 1));
  setTextCursor(c);
}

int MultiBox::selectedLength() const { return static_cast<int>(toCrLf(textCursor().selectedText()).size()); }

void MultiBox::insertAt(const QString& text, bool apart) {
  // The document joins an insertion to the one before it where they meet, unless one of them is an
  // edit block of its own.
  QTextCursor c = textCursor();
  if (apart) c.beginEditBlock();
  c.insertText(toDoc(text));
  if (apart) c.endEditBlock();
  setTextCursor(c);
}

void MultiBox::insertPlain(const QString& text) {
  // After a piece, typing "a" and then "b" gives "a" an edit block of its own; the flag is then
  // cleared, so "b" can join "a" in one undo step.
  insertAt(text, pieceLast_);
  pieceLast_ = false;
}

void MultiBox::insertPiece(const QString& text) {
  insertAt(text, true);
  pieceLast_ = true;
}

void MultiBox::setFlat(bool flat) {
  setFrameStyle(flat ? (QFrame::Box | QFrame::Plain) : (QFrame::StyledPanel | QFrame::Sunken));
  setLineWidth(1);
  if (flat) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
  }
}

QMenu* MultiBox::makeContextMenu() { return createStandardContextMenu(); }  // paste goes through insertFromMimeData

void MultiBox::keyPressEvent(QKeyEvent* e) { owner().boxKeyPress(*this, e); }

void MultiBox::inputMethodEvent(QInputMethodEvent* e) {
  composition_.Gestisci(
      *this, *e,
      [this](const QString& commit, const QString& rest) -> std::optional<QString> {
        // Each LF in rest is counted twice, as boxText would have it: "ab", LF, "c" gives 4 + 1 =
        // 5.
        const std::optional<QString> taken = admitted(commit, false, rest.size() + rest.count(QLatin1Char('\n')));
        if (!taken) return std::nullopt;
        return toDoc(*taken);
      },
      [this](QInputMethodEvent* taken) { QPlainTextEdit::inputMethodEvent(taken); });
}

void MultiBox::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  owner().boxFocusIn(*this, e->reason());
}

void MultiBox::focusOutEvent(QFocusEvent* e) {
  QPlainTextEdit::focusOutEvent(e);
  owner().boxFocusOut(*this, e->reason());
}

void MultiBox::mouseReleaseEvent(QMouseEvent* e) {
  // The middle button pastes the selection where it is released; a refused text leaves the caret
  // where it was.
  if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    // The base class also pastes the selection on this release, so every path in this branch
    // returns before reaching it.
    e->accept();
    if (locked()) return;
    const std::optional<QString> taken =
        admitted(QGuiApplication::clipboard()->text(QClipboard::Selection), true, boxText().size());
    if (!taken) return;
    // The new cursor has no selection, so the paste replaces nothing; that is why the full text
    // length was passed to admitted.
    setTextCursor(cursorForPosition(e->position().toPoint()));
    insertPiece(*taken);
    return;
  }
  QPlainTextEdit::mouseReleaseEvent(e);
  // A button released outside the box, after a press inside it, is not a click.
  if (e->button() == Qt::LeftButton && viewport()->rect().contains(e->position().toPoint()))
    owner().boxClicked(*this);
}

void MultiBox::mouseMoveEvent(QMouseEvent* e) {
  QPlainTextEdit::mouseMoveEvent(e);
  // The event's position is relative to the viewport; adding the viewport's offset makes it
  // relative to the box with its frame.
  owner().boxMouseMove(*this, e->buttons(), e->modifiers(), e->position() + viewport()->pos());
}

bool MultiBox::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void MultiBox::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText()) pasteText(source->text());
}

}  // namespace controls
