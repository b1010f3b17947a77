/*
 * Translates between Qt key events and the platform's numeric codes. keyPressCode and eventForCode
 * work in opposite directions, so a handler can read a code, change it and have the new one typed;
 * keyDownCode numbers the key itself, not the character.
 */
#include "controls/boxbase/key_codes.h"

#include "platform/ui/regola_tasti.h"

namespace controls {

int keyPressCode(const QKeyEvent& e) {
  const int key = e.key();
  const Qt::KeyboardModifiers m = e.modifiers();
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  // Ctrl with Alt is left out because AltGr can arrive that way and types characters. Ctrl+C gives
  // 67 - 65 + 1 = 3.
  if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier)) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    return kNoKeyPress;
  }
  const QString text = ui::TestoDelTasto(e);
  if (text.isEmpty()) return kNoKeyPress;
  return text.at(0).unicode();
}

int keyDownCode(const QKeyEvent& e) {
  const int key = e.key();
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  // Qt's values for letters and digits equal their ASCII codes, which are also the platform's key
  // codes, so they pass unchanged.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  // The 5 of the keypad gives 96 + 5 = 101, the one in the top row 53.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 96 + (key - Qt::Key_0) : key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
  }
}

// The values are separate bits and add up: Shift with Ctrl is 3.
int shiftState(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
         ((m & Qt::AltModifier) ? 4 : 0);
}

std::unique_ptr<QKeyEvent> eventForCode(int code, const QKeyEvent& original) {
  const QEvent::Type type = original.type();
  // 8 and 13 must be caught before the range of Ctrl+letter, where they would become Ctrl+H and
  // Ctrl+M.
  if (code == 8) return std::make_unique<QKeyEvent>(type, Qt::Key_Backspace, Qt::NoModifier);
  if (code == 13) return std::make_unique<QKeyEvent>(type, Qt::Key_Return, Qt::NoModifier);
  if (code == 27) return std::make_unique<QKeyEvent>(type, Qt::Key_Escape, Qt::NoModifier);
  if (code >= 1 && code <= 26)
    return std::make_unique<QKeyEvent>(type, Qt::Key_A + code - 1, Qt::ControlModifier);
  // The character travels in the event's text, as no Qt key is known for it.
  return std::make_unique<QKeyEvent>(type, Qt::Key_unknown, Qt::NoModifier, QString(QChar(code)));
}

}  // namespace controls
