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
// Whether a key types the character (one code unit or a pair of surrogates): a printable one or an
// input method's private one; no control or format character (a soft hyphen) is typed.
bool Scrivibile(QStringView carattere);

// The characters a key types: none for a key held with Ctrl (Ctrl with Alt is AltGr and types) or
// with the Windows key; of the others, each character a key types (Scrivibile), so none for a key
// that makes no printable character (Delete, the arrows, Tab, Enter, Esc, Backspace: keys the box
// handles as keys).
QString TestoDelTasto(const QKeyEvent& e);
// For a key that carries a text but types nothing: the same key without its text, which the box
// handles as a key (a shortcut still works, nothing goes in). Null for a key that types, or that
// carries no text.
std::unique_ptr<QKeyEvent> SenzaTesto(const QKeyEvent& e);
// For a key whose text is not all it types: the same key carrying only what it types (nothing, or
// its characters a key types), for a box with no rule of its own to type. Null for a key that
// types its text as it is.
std::unique_ptr<QKeyEvent> ComeScrive(const QKeyEvent& e);

// What a typed key puts into a box: each of its characters through the rule as a key of its own.
// One the rule drops is left out, with whatever the rule shows, and the others go in. With
// `codicePagina`, a character outside the code page that the rule lets through is left out with a
// beep (the rule sees it as '?', and a numeric rule answers it with its message).
QString TestoBattuto(const QString& tasto, const RegolaTasto& regola, bool codicePagina = true);

// How a number box reads a number that arrives as its whole text (blanks and line breaks around it
// already gone): the characters typing it into the entered box would bring (the thousands points
// of an amount are none of them, and nothing is added), which the box then judges as typed ones,
// through its rule and against its room; none for a text that is no number of the box.
using LetturaNumero = std::function<std::optional<QString>(const QString& numero)>;

// A box that holds a number.
struct Numero {
  // Its reading of a number that makes its whole text; without one, or beside text that stays in
  // the box, the characters go through the rule as typed.
  LetturaNumero lettura;
  // Its answer to a text that is no number of it (its message); without one, a beep.
  std::function<void()> rifiuto;
  // Its answer to characters it takes that do not fit whole (a message that says so); without one,
  // a beep, as a numbers-only box answers a key at its limit. A text with a character it does not
  // take has its `rifiuto`, however long.
  std::function<void()> troppoLungo;
};

// How a box takes a text that arrives in one piece.
struct Accoglienza {
  // A box of several lines: a line break (CR LF, LF or a lone CR) goes to the rule as key 13 and
  // comes back as CR LF. A one-line box refuses a text that holds one, but the line end that ends
  // a copied cell ("...\n", "...\r\n") is not part of the text.
  bool righe = false;
  // A number: blanks and line breaks around it are not part of it, and a text that is no number of
  // the box or does not fit whole is refused, where a text is cut at the limit.
  std::optional<Numero> numero;
  // How many characters the box has room for, where the text goes (its limit less what stays of
  // its text); none for a box without limit.
  std::optional<qsizetype> spazio;
  // Some of the box's text stays beside where the text goes: a number then joins it as typed.
  bool resto = false;
  // Characters outside the code page are refused.
  bool codicePagina = true;
};

// What the box takes in place of a text that arrives in one piece: every character through the rule
// (its conversions apply: a point to a comma, lower to upper case), a text first cut at the room of
// the box as typing stops there, a number read whole. None, with the refusal shown once, when the
// rule drops a character (the rule is asked no further), the text holds a character no key types (a
// control or format character), a line break in a one-line box or a character outside the code
// page, or a number does not read or fit: the box then stays exactly as it was. A number fits as
// typing the same characters where it goes fits: counted as they come (or as its reading brings
// them), against the room its limit leaves beside what stays. The refusal is the rule's own, else
// the number box's (for characters it takes that do not fit, its answer to that), else a beep. None
// without a sign for nothing to take (an empty text, or a full text box): the box stays as it was.
std::optional<QString> TestoIntero(const QString& arrivato, const RegolaTasto& regola, const Accoglienza& casella);

}  // namespace ui
