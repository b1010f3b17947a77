#pragma once
// Types a key script into a widget: ordinary characters as typed, "\b" backspace, "\r" Enter,
// "\x16" Ctrl+V (paste); pastes with the paste key or the middle button, drops text.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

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

// Drops the text on the box, after its text, as a drag from another program does.
inline void dropText(QWidget* box, const QString& text) {
  QWidget* target = mouseTarget(box);
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(afterTheText(target), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(afterTheText(target), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

// Pastes the text after the box's text with the middle button, as the X11 selection gives it: a
// real click where the platform has a selection. Offscreen it has none, so the text takes the way
// the click sends the selection once it has put the caret there: the controls' own paste, the line
// edit's insertion, or a text edit's insertion of the selection as of a dropped text.
inline void middleClickPaste(QWidget* box, const QString& text) {
  QWidget* target = mouseTarget(box);
  QClipboard* clip = QGuiApplication::clipboard();
  if (clip->supportsSelection()) {
    clip->setText(text, QClipboard::Selection);
    QTest::mouseClick(target, Qt::MiddleButton, {}, afterTheText(target));
    return;
  }
  auto* line = qobject_cast<QLineEdit*>(box);
  if (line) line->end(false);
  if (auto* inner = dynamic_cast<controls::InnerBox*>(box)) {
    if (auto* multi = qobject_cast<QPlainTextEdit*>(box)) multi->moveCursor(QTextCursor::End);
    inner->pasteText(text);
  } else if (line) {
    line->insert(text);
  } else {
    dropText(box, text);
  }
}

}  // namespace test
