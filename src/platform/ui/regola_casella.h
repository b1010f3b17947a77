#pragma once
// The guard of a one-line box, for every route by which the user brings text into it: a key that
// types (AltGr and the other modifiers that type included), Ctrl+V and Shift+Insert, the context
// menu's Paste, the middle button's selection, a drop and an input-method commit. A typed key goes
// through the box's rule character by character, each judged alone (TestoBattuto); any other text
// arrives in one piece and is taken whole or refused whole (TestoIntero), the box then as it was,
// caret and selection included; a pasted or dropped text is one undo step of its own, as the box's
// own paste makes it. No route puts a control character or a line break into the box, rule or no
// rule. A key the platform typed nothing for (Ctrl with a key, the Windows key, Delete) types
// nothing here either. Text the program writes into the box is left as it is, and the box's limit
// stays its own (ScriviCasella).
#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/regola_tasti.h"

class QAction;
class QLineEdit;
class QMenu;

namespace ui {

// The rule of one inserted text or typed key, made afresh for each from the text it leaves in the
// box around it (the box's text less what it replaces): a rule that looks at the box (a second
// decimal comma) sees the box as the text will find it, and counts what it has let in so far.
using RegolaInserimento = std::function<RegolaTasto(const QString& resto)>;

// Gives the box the guard, with no rule. Every one-line box a window makes has it (ui::named gives
// it); the calls below add to the same guard, one per box.
void GuardaCasella(QLineEdit* casella);
// The box takes no character outside the code page, by any route (a beep).
void SoloCodicePagina(QLineEdit* casella);
// Gives the box its rule; a box with a rule holds to the code page. A box that holds a number
// (`numero`) reads it whole, where a text is cut at the box's limit as typing stops there.
void RegolaCasella(QLineEdit* casella, RegolaInserimento regola, std::optional<Numero> numero = std::nullopt);

// The form a box shows its text in while the user is not editing it: the text leaving the box
// leaves for a given one (an amount with its thousands points).
using FormaMostrata = std::function<QString(const QString& testo)>;
// The box shows its text in that form while it is not being edited, and entering it selects its
// whole text. A text that comes in while it is not (a drop onto it, the middle button that enters
// it) is a paste into the box as entering it leaves it: it takes the place of the whole text, or is
// refused whole with the box's answer, and shows in that form where the box is still not being
// edited, so the box never shows a text that leaving it would not leave.
void MostraInForma(QLineEdit* casella, FormaMostrata forma);

// The program shows a text in the box: whole, whatever the box's limit, which stays the box's own
// for what the user types or brings in (a longer text shown never lets a longer one in).
void ScriviCasella(QLineEdit* casella, const QString& testo);
// Gives the box its own limit; a longer text it shows stays whole.
void LimitaCasella(QLineEdit* casella, int limite);
// The box's own limit.
int LimiteCasella(const QLineEdit* casella);

// Puts a text that arrived in one piece into the line box over its selection, at its caret, as the
// box's own paste does: one undo step of its own, apart from the typing before and after it.
void InserisciPezzo(QLineEdit& casella, const QString& testo);

// The Paste entry of a line box's standard context menu, found by what it calls (its text is
// translated and Qt gives it no name), taken off the box's own paste and named "edit-paste" as the
// text boxes name theirs; null when the menu has none.
QAction* VoceIncolla(QMenu* menu, QLineEdit* casella);

}  // namespace ui
