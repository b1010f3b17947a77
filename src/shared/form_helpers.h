#pragma once
// Helpers that work on a window or a text control.
#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Centres the window on its screen.
void CentraForm(QWidget* finestra);
// False, with the message "Verifica dati" and the focus on the control, when its text is empty.
// Works on any control with a "text" property (plain text boxes and the program's own boxes).
bool ControllaCampoVuoto(QWidget* controllo, const QString& messaggio);
// A key pressed in a text box, passed through a key filter (KeyMaiuscolo, KeyNumerico...): true
// when the filter dropped the key or typed another character in its place, false when the box
// takes the key as it is. Keys that type no character (arrows, backspace) pass unfiltered.
bool FiltraTasto(QLineEdit* casella, const QKeyEvent* tasto, int (*filtro)(int));
