#pragma once
// Types a key script into a widget: ordinary characters as typed, "\b" backspace, "\r" Enter,
// "\x16" Ctrl+V (paste).
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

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

}  // namespace test
