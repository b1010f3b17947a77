/*
 * Ties a QLineEdit to the shared box rules. Keys go to the owner before the widget acts on them,
 * while focus changes and mouse moves are reported after QLineEdit has handled them, so the owner
 * finds the widget up to date. Composed text and middle-button pastes must pass admitted() before
 * they reach the text.
 */
#include "controls/boxbase/line_box.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/regola_casella.h"

#include "controls/boxbase/shadowed_box.h"

namespace controls {

LineBox::LineBox(ShadowedBox& owner) : QLineEdit(&owner), InnerBox(owner) {
  setAcceptDrops(false);  // no drop: the platform's box takes none
  setMouseTracking(true);
  // QLineEdit would otherwise cut at its default of 32767 characters.
  setMaxLength(std::numeric_limits<int>::max());  // the limit is ours: it must not cut text set by code
  connect(this, &QLineEdit::textChanged, this, [this] { textMaybeChanged(); });
}

void LineBox::applyText(const QString& text) {
  setText(text);
  // setText leaves the caret at the end; a long text would then show its tail instead of its
  // beginning.
  setCursorPosition(0);
}

void LineBox::applyAlignment(int alignment) {
  const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  QLineEdit::setAlignment(h | Qt::AlignVCenter);
}

void LineBox::applyBackColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, color);
  setPalette(pal);
}

// selectionStart() is -1 when nothing is selected, hence the caret position in that case.
int LineBox::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void LineBox::applySelStart(int start) {
  deselect();
  // A start past the end goes to the end: 20 in a text of 5 characters becomes 5.
  setCursorPosition(std::min<int>(start, static_cast<int>(text().size())));
}

void LineBox::setFlat(bool flat) {
  flat_ = flat;
  setFrame(!flat);
  update();
}

void LineBox::keyPressEvent(QKeyEvent* e) { owner().boxKeyPress(*this, e); }

void LineBox::inputMethodEvent(QInputMethodEvent* e) {
  composition_.Gestisci(
      *this, *e, [this](const QString& commit, const QString& rest) { return admitted(commit, false, rest.size()); },
      [this](QInputMethodEvent* taken) { QLineEdit::inputMethodEvent(taken); });
}

void LineBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  owner().boxFocusIn(*this, e->reason());
}

void LineBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  owner().boxFocusOut(*this, e->reason());
}

// The middle button pastes the selection where it is released, as the paste keys paste the
// clipboard; its press leaves the caret where it is, so that a refused text leaves the box as it was.
bool LineBox::middleButtonPaste(QMouseEvent* e) {
  // Where the platform has no selection clipboard, as on Windows, the event goes on to QLineEdit.
  if (e->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
  e->accept();
  if (e->type() != QEvent::MouseButtonRelease || locked()) return true;
  // The whole text counts as staying, even a selected part, because the paste is inserted and
  // replaces nothing: 5 characters with limit 8 leave room for 3.
  const std::optional<QString> taken =
      admitted(QGuiApplication::clipboard()->text(QClipboard::Selection), true, boxText().size());
  if (taken) {
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    insertPiece(*taken);
  }
  return true;
}

void LineBox::mousePressEvent(QMouseEvent* e) {
  if (!middleButtonPaste(e)) QLineEdit::mousePressEvent(e);
}

void LineBox::mouseReleaseEvent(QMouseEvent* e) {
  if (middleButtonPaste(e)) return;
  QLineEdit::mouseReleaseEvent(e);
  // A press dragged out of the box and released outside is no click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) owner().boxClicked(*this);
}

void LineBox::mouseMoveEvent(QMouseEvent* e) {
  QLineEdit::mouseMoveEvent(e);
  owner().boxMouseMove(*this, e->buttons(), e->modifiers(), e->position());
}

QMenu* LineBox::makeContextMenu() {
  QMenu* menu = createStandardContextMenu();
  // Connected to pasteFromClipboard so that the menu obeys the same rules as the paste keys.
  if (QAction* paste = ui::VoceIncolla(menu, this)) connect(paste, &QAction::triggered, this, [this] { pasteFromClipboard(); });
  return menu;
}

void LineBox::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = makeContextMenu();
  // popup() returns at once, so the menu must outlive this call and delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

void LineBox::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  if (!flat_) return;
  QPainter p(this);
  p.setPen(Qt::black);
  // A 1-pixel outline reaches one pixel past the rectangle's width and height; without the shrink
  // its right and bottom edges would fall outside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace controls
