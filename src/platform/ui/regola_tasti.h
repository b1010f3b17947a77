#pragma once
// A box's input rule (digits only, capitals, a length) is a rule of its text, not of a key. Text
// reaches a box in two ways, and each has one reader, here:
// - a typed key. The platform raised its key-press event only for a key that makes a character,
//   once for each character: each is judged alone by the rule and refused alone;
// - a text that arrives in one piece (a paste by any route, a drop, the middle button, an input
//   method's commit). It is taken whole or refused whole: a number cut at its first refused
//   character would be another number.
// A box keeps no control character, and a one-line box no line break, whatever its rule.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace ui {

// The rule of one typed character, as the platform's key code (KeyAscii: the character's
// Windows-1252 code, 13 for a line break): the code to put in its place, 0 to drop it. The rule
// may show its own message for a key it drops. An empty rule takes every character as it is.
using RegolaTasto = std::function<int(int)>;

// The key code of a character; '?' for one outside the code page, as the platform typed it.
int CodiceCarattere(QChar c);

// The characters a key types: none for a key held with Ctrl (Ctrl with Alt is AltGr and types) or
// with the Windows key, nor for one that makes no printable character (Delete, the arrows, Tab,
// Enter, Esc, Backspace: keys the box handles as keys).
QString TestoDelTasto(const QKeyEvent& e);
// For a key that carries a text but types nothing: the same key without its text, which the box
// handles as a key (a shortcut still works, nothing goes in). Null for a key that types, or that
// carries no text.
std::unique_ptr<QKeyEvent> SenzaTesto(const QKeyEvent& e);

// What a typed key puts into a box: each of its characters through the rule as a key of its own.
// One the rule drops is left out, with whatever the rule shows, and the others go in. With
// `codicePagina`, a character outside the code page that the rule lets through is left out with a
// beep (the rule sees it as '?', and a numeric rule answers it with its message).
QString TestoBattuto(const QString& tasto, const RegolaTasto& regola, bool codicePagina = true);

// How a box takes a text that arrives in one piece.
struct Accoglienza {
  // A box of several lines: a line break (CR LF, LF or a lone CR) goes to the rule as key 13 and
  // comes back as CR LF. A one-line box refuses a text that holds one.
  bool righe = false;
  // A number: a text that does not fit whole is refused, where a text is cut at the limit.
  bool numero = false;
  // How many characters the box has room for, where the text goes (its limit less what stays of
  // its text); none for a box without limit.
  std::optional<qsizetype> spazio;
  // Characters outside the code page are refused (the rule sees each as '?' first).
  bool codicePagina = true;
};

// What the box takes in place of a text that arrives in one piece: every character through the rule
// (its conversions apply: a point to a comma, lower to upper case), cut at the room of a text box.
// None, with the rule's refusal shown once, when the rule drops a character (the rule is asked no
// further), the text holds a control character, a line break in a one-line box or a character
// outside the code page, or a number does not fit whole: the box then stays exactly as it was. A
// refusal the rule makes silently (Enter, a digit in a letters-only box) beeps, as the box's own do.
std::optional<QString> TestoIntero(const QString& arrivato, const RegolaTasto& regola, const Accoglienza& casella);

}  // namespace ui
