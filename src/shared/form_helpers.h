#pragma once
// Helpers that work on a window or a text control.
#include <QString>

class QKeyEvent;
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
// A key pressed in a text box, passed through a key filter (KeyMaiuscolo, KeyNumerico...): true
// when the filter dropped the key or typed another character in its place, false when the box
// takes the key as it is. Keys that type no character (arrows, backspace, shortcuts) pass
// unfiltered.
bool FiltraTasto(QLineEdit* casella, const QKeyEvent* tasto, int (*filtro)(int));
// Passes all the user puts into the box through the key filter: each typed key (FiltraTasto), and
// pasted or dropped text one character at a time, up to the first character the filter drops (so
// its message, where it has one, shows once). Text the program sets is left as it is.
void FiltraCasella(QLineEdit* casella, int (*filtro)(int));
