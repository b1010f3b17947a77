#pragma once
// Key events in the platform's terms: the character code a key-press handler sees (8 backspace,
// 13 Enter, 1..26 Ctrl+letter, the character otherwise) and the key code and shift state of a
// key-down handler.
#include <QKeyEvent>
#include <memory>

namespace controls {

constexpr int kNoKeyPress = -1;

// The key-press code of the event, or kNoKeyPress for keys that type nothing (arrows, Delete, the
// Windows key or Ctrl with a key that is no letter: ui::TestoDelTasto).
int keyPressCode(const QKeyEvent& e);
// The platform's key code (65 'A', 46 Delete, 112 F1...), or 0 for a key it has none for.
int keyDownCode(const QKeyEvent& e);
// 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers m);
// An event that types the given key-press code, for a handler that changed the code.
std::unique_ptr<QKeyEvent> eventForCode(int code, const QKeyEvent& original);

}  // namespace controls
