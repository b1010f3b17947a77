#pragma once
// Checks of an e-mail address.
#include <QString>

class QWidget;

// Set by ControllaEMail to what it returns.
extern bool gEMailValida;

// Checks the text of the box (any control with a "text" property): true only when the address
// passed every rule; on refusal shows the one message and puts the focus back into the box.
bool ControllaEMail(QWidget* casella);
// The same rules on a text, with no message: what ControllaEMail decides.
bool EMailAccettabile(const QString& indirizzo);
// The message of the first rule the address breaks, or "".
QString ControllaIndirizzoEMail(const QString& indirizzo);
