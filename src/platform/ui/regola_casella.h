#pragma once
// The input rule of a one-line box, for every route by which the user brings text into it: a key
// that types (AltGr and the other modifiers that type included), Ctrl+V and Shift+Insert, the
// context menu's Paste, the middle button's selection, a drop and an input-method commit. Each
// inserted text goes through the rule a character at a time (TestoDigitato), so the box ends as if
// the text had been typed key by key: the key and the paste have one reader. The context menu
// offers no entry that would insert past the rule. Undo and redo only walk back through texts the
// rule let in. Text the program writes into the box is left as it is.
#include <QString>
#include <functional>

#include "platform/ui/regola_tasti.h"

class QLineEdit;

namespace ui {

// The rule of one inserted text, made afresh for each: a rule that looks at the box (a second
// decimal comma) sees the box as the text finds it and counts what it has let in so far.
using RegolaInserimento = std::function<RegolaTasto()>;

// Gives the box the rule. One rule per box.
void RegolaCasella(QLineEdit* casella, RegolaInserimento regola);

// What a one-line box takes of an inserted text: the text through the rule, up to the first line
// break (a one-line box types none) and up to the first character outside the code page, which
// beeps as the boxes refuse such a key. `rifiutato` tells whether anything was left out.
QString TestoAmmesso(const QString& inserito, const RegolaTasto& regola, bool* rifiutato = nullptr);

}  // namespace ui
