#pragma once
// The platform's text boxes held only characters of the system code page, Windows-1252, and the
// files the program writes its texts to carry no other. A box refuses any other character with a
// beep, as it refuses a key; text the program puts into a box is left as it is. The one-line boxes
// and the text-box controls hold to it through their readers (regola_tasti.h); this is the check of
// a typed key where a box has no other.
#include <QString>

namespace ui {

// True, with a beep, when the text holds a character outside the code page.
bool refusesInput(const QString& text);

}  // namespace ui
