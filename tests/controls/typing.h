#pragma once
// Types a key script into a widget: ordinary characters as typed, "\b" backspace, "\r" Enter,
// "\x16" Ctrl+V (paste); pastes with the paste key or the middle button, drops text.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "controls/boxbase/inner_box.h"

namespace test {

inline void typeKeys(QWidget* w, const QString& keys) {
  QString run;
  auto flush = [&] {
    if (!run.isEmpty()) QTest::keyClicks(w, run);
    run.clear();
  };
  for (QChar c : keys) {
    if (c == QLatin1Char('\b')) {
      flush();
      QTest::keyClick(w, Qt::Key_Backspace);
    } else if (c == QLatin1Char('\r')) {
      flush();
      QTest::keyClick(w, Qt::Key_Return);
    } else if (c == QChar(0x16)) {
      flush();
      QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else if (c.unicode() > 0x7F) {
      flush();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    } else {
      run += c;
    }
  }
  flush();
}

// Pastes the text with the paste key, through the clipboard.
inline void pasteKeys(QWidget* w, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  typeKeys(w, QStringLiteral("\x16"));
}

// The part of a box that takes the mouse, and a point of it after the end of a short text.
inline QWidget* mouseTarget(QWidget* box) {
  auto* area = qobject_cast<QAbstractScrollArea*>(box);
  return area ? area->viewport() : box;
}
inline QPoint afterTheText(QWidget* target) { return {target->width() - 2, target->height() / 2}; }

// Drops the data (the text) on the box, after its text, as a drag from another program does: it
// comes in, moves over the box (which shows the caret where the text would go) and is dropped.
inline void dropData(QWidget* box, const QMimeData& data) {
  QWidget* target = mouseTarget(box);
  QDragEnterEvent enter(afterTheText(target), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(afterTheText(target), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(afterTheText(target), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}
inline void dropText(QWidget* box, const QString& text) {
  QMimeData data;
  data.setText(text);
  dropData(box, data);
}

// Pastes the text after the box's text with the middle button, as the X11 selection gives it: a
// real click where the platform has a selection. Offscreen it has none, and a line or text box
// takes nothing from the middle button; a control's inner box takes the way its click sends the
// selection once it has put the caret there, the control's own paste.
inline void middleClickPaste(QWidget* box, const QString& text) {
  QWidget* target = mouseTarget(box);
  QClipboard* clip = QGuiApplication::clipboard();
  if (clip->supportsSelection()) {
    clip->setText(text, QClipboard::Selection);
    QTest::mouseClick(target, Qt::MiddleButton, {}, afterTheText(target));
    return;
  }
  if (auto* inner = dynamic_cast<controls::InnerBox*>(box)) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->end(false);
    if (auto* multi = qobject_cast<QPlainTextEdit*>(box)) multi->moveCursor(QTextCursor::End);
    inner->pasteText(text);
  }
}

// Commits the text into the box as an input method does (a dead key, a compose sequence), in place
// of the `replaced` characters before the caret.
inline void commitText(QWidget* box, const QString& text, int replaced = 0) {
  QInputMethodEvent commit;
  commit.setCommitString(text, -replaced, replaced);
  QApplication::sendEvent(box, &commit);
}

// Composes the text as an input method shows it first (the preedit, over the selection if any),
// then commits it.
inline void composeText(QWidget* box, const QString& text) {
  QInputMethodEvent preedit(text, {});
  QApplication::sendEvent(box, &preedit);
  commitText(box, text);
}

// Opens the box's context menu as the right button does, after its text, and chooses the entry
// named `entry` ("edit-paste", "edit-delete"...). False when the menu has no such entry enabled.
inline bool chooseFromContextMenu(QWidget* box, const QString& entry) {
  QWidget* target = mouseTarget(box);
  auto done = std::make_shared<bool>(false);
  auto found = std::make_shared<bool>(false);
  auto choose = [done, found, entry] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (*done || !menu) return;
    *done = true;
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions())
      if (a->objectName() == entry && a->isEnabled() && a->isVisible()) chosen = a;
    menu->close();
    if (chosen) {
      *found = true;
      chosen->trigger();
    }
  };
  QTimer::singleShot(0, choose);  // a menu that waits in a loop of its own
  const QPoint at = afterTheText(target);
  QContextMenuEvent open(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &open);
  choose();
  *done = true;
  return *found;
}

}  // namespace test
