#pragma once
// The e-mail boxes of the prompts that send to the region: each time the box gets the focus it
// shows the stored address again (per-user value "E-Mail"), all selected.
class QLineEdit;

// Shows the stored address in the box, all selected.
void MostraEMailMemorizzata(QLineEdit* casella);
// From now on, every focus the box gets shows the stored address.
void EMailMemorizzataAlFocus(QLineEdit* casella);
