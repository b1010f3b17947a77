#pragma once
// Helpers that work on a window or a text control.
#include <QString>

#include "platform/ui/regola_casella.h"

class QFocusEvent;
class QLineEdit;
class QWidget;

// Puts the text into the box whole: a box's length limits typing only, never a text the program
// writes, and such a text leaves the limit as it was (ui::ScriviCasella).
void ImpostaCasella(QLineEdit* casella, const QString& testo);
// Centres the window on its screen, at the size its layout gives it when the code set none.
void CentraForm(QWidget* finestra);
// False, with the message "Verifica dati" and the focus on the control, when its text is empty.
// Works on any control with a "text" property (plain text boxes and the program's own boxes).
bool ControllaCampoVuoto(QWidget* controllo, const QString& messaggio);
// Gives the box a key filter (KeyMaiuscolo, KeyNumerico...) for all the user puts into it: a typed
// key character by character, each judged alone; a paste, a drop or a composed text whole or not at
// all (so a refused character's message shows once). KeyNumerico and KeyIntero hold numbers.
void FiltraCasella(QLineEdit* casella, int (*filtro)(int));
// The same with a rule made afresh for each text from what it leaves in the box (one that looks at
// the box), for a box that holds a text.
void FiltraCasella(QLineEdit* casella, ui::RegolaInserimento regola);
// The same for a box that holds a number: blanks and line breaks around a text that arrives in one
// piece are not part of it, a number that makes the box's whole text is read by `lettura` where
// the box has one, and the text is judged as typing its characters is: one the box does not take
// is refused with "Carattere non numerico", however long the text; characters it takes that do not
// fit whole with "Numero troppo lungo".
void FiltraNumero(QLineEdit* casella, ui::RegolaInserimento regola, ui::LetturaNumero lettura = {});
// Whether a focus change is the user entering or leaving the box. A message box, another window or
// a menu that comes over the box and goes is neither: a box's entry and exit handlers (a format, a
// 0 for an empty box) leave the text being typed as it is, caret and selection included.
bool EntraOEsce(const QFocusEvent& evento);
