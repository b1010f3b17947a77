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

// Commits the text into the box as an input method does (a dead key, a compose sequence).
inline void commitText(QWidget* box, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(box, &commit);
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

// The ways text gets into a box besides typing it key by key.
enum class Route { CtrlV, ShiftInsert, MenuPaste, Drop, MiddleButton, InputMethod };

inline const char* routeName(Route r) {
  switch (r) {
    case Route::CtrlV: return "Ctrl+V";
    case Route::ShiftInsert: return "Shift+Insert";
    case Route::MenuPaste: return "the menu's Paste";
    case Route::Drop: return "a drop";
    case Route::MiddleButton: return "the middle button";
    case Route::InputMethod: return "an input method";
  }
  return "";
}

// Whether the route is a paste rather than typing.
inline bool pastes(Route r) { return r != Route::InputMethod; }

inline constexpr Route kRoutes[] = {Route::CtrlV,        Route::ShiftInsert, Route::MenuPaste,
                                    Route::Drop,         Route::MiddleButton, Route::InputMethod};

// Puts the text into the box (its inner widget, focused, the caret where the test put it) by the route.
inline void insertBy(Route r, QWidget* box, const QString& text) {
  switch (r) {
    case Route::CtrlV: pasteKeys(box, text); break;
    case Route::ShiftInsert:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Route::MenuPaste:
      QGuiApplication::clipboard()->setText(text);
      chooseFromContextMenu(box, QStringLiteral("edit-paste"));
      break;
    case Route::Drop: dropText(box, text); break;
    case Route::MiddleButton: middleClickPaste(box, text); break;
    case Route::InputMethod: commitText(box, text); break;
  }
}

}  // namespace test
