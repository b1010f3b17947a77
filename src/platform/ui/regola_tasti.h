#pragma once
// A box's input rule (digits only, capitals, a length) is a rule of its text, not of a key: whatever
// route text takes into a box (a typed key, Ctrl+V, Shift+Insert, the context menu, a middle-click, a
// drop, an input-method commit) reaches the box's rule through here, a character at a time, as if
// it had been typed key by key. A typed key is a text of one character.
#include <QString>
#include <functional>

namespace ui {

// The rule of one typed character, as the platform's key code (KeyAscii: the character's
// Windows-1252 code, 13 for a line break): the code to put in its place, 0 to drop it. The rule
// may show its own message for a key it drops.
using RegolaTasto = std::function<int(int)>;

// The key code of a character; '?' for one outside the code page, as the platform typed it.
int CodiceCarattere(QChar c);

// What the box takes in place of the inserted text: each character through the rule, in order, up
// to the first one the rule drops (so that its message shows once). A line break (CR LF, LF or a
// lone CR) goes to the rule as one key 13. `rifiutato`, when given, tells whether the rule dropped
// a character.
QString TestoDigitato(const QString& inserito, const RegolaTasto& regola, bool* rifiutato = nullptr);

}  // namespace ui
