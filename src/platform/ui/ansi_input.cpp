/*
 * Beeps and reports true for text that does not fit Windows-1252.
 */
#include "platform/ui/ansi_input.h"

#include "platform/text/cp1252.h"
#include "platform/ui/interaction.h"

namespace ui {

bool refusesInput(const QString& text) {
  if (txt::fits1252(text)) return false;
  Beep();
  return true;
}

}  // namespace ui
