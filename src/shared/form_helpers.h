#pragma once
// Helpers that work on a window or a text control.
#include <QString>

#include "platform/ui/regola_casella.h"

class QFocusEvent;
class QLineEdit;
class QWidget;

// Puts the text into the box whole: a box's length limits typing only, never a text the program
// writes.
void ImpostaCasella(QLineEdit* casella, const QString& testo);
// Centres the window on its screen, at the size its layout gives it when the code set none.
void CentraForm(QWidget* finestra);
// False, with the message "Verifica dati" and the focus on the control, when its text is empty.
// Works on any control with a "text" property (plain text boxes and the program's own boxes).
bool ControllaCampoVuoto(QWidget* controllo, const QString& messaggio);
// Gives the box a key filter (KeyMaiuscolo, KeyNumerico...) for all the user puts into it: a typed
// key, a paste, a drop or a composed text goes through the filter a character at a time, up to the
// first character it drops (so its message, where it has one, shows once), as if typed.
void FiltraCasella(QLineEdit* casella, int (*filtro)(int));
// The same with a rule made afresh for each inserted text (one that looks at the box).
void FiltraCasella(QLineEdit* casella, ui::RegolaInserimento regola);
// Whether a focus change is the user entering or leaving the box. A message box, another window or
// a menu that comes over the box and goes is neither: a box's entry and exit handlers (a format, a
// 0 for an empty box) leave the text being typed as it is, caret and selection included.
bool EntraOEsce(const QFocusEvent& evento);
