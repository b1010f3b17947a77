/*
 * Shows a developers' note in an information box, and does nothing outside debug mode.
 */
#include "shared/debug_message.h"

#include "platform/ui/interaction.h"
#include "shared/command_line.h"

void MsgDebug(const QString& messaggio) {
  if (!ModalitaDebug()) return;
  ui::MsgBox(messaggio, ui::vbInformation, QStringLiteral("Messaggio visibile solo in modalità DEBUG."));
}
