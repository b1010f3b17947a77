#pragma once
// Helpers that work on a window or a text control.
#include <QString>

class QWidget;

// Centres the window on its screen.
void CentraForm(QWidget* finestra);
// False, with the message "Verifica dati" and the focus on the control, when its text is empty.
// Works on any control with a "text" property (plain text boxes and the program's own boxes).
bool ControllaCampoVuoto(QWidget* controllo, const QString& messaggio);
