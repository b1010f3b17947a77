/*
 * Replaces "#" in a text and checks the length of the result.
 */
#include "courses/testo_sharp.h"

#include "platform/ui/interaction.h"
#include "shared/text_helpers.h"

std::optional<QString> SostituisciSharp(const QString& testo, int massimo, bool avvisa) {
  const QString sostituito = SostituisciTesto(testo, QStringLiteral("#"), QStringLiteral("SHARP"));
  // Each "#" adds four characters: with a limit of 10, "ABCDEF#" becomes 11 and is refused. An
  // overlong text without "#" passes unchanged.
  if (sostituito.size() > massimo && sostituito != testo) {
    if (avvisa)
      ui::MsgBox(QStringLiteral("Il testo supera la lunghezza massima consentita dopo la sostituzione di '#' con 'SHARP'."),
               ui::vbCritical, QStringLiteral("Verifica dati"));
    return std::nullopt;
  }
  return sostituito;
}
