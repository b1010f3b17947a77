/*
 * Draws directly on a canvas: blank lines, font changes and a rule.
 */
#include "printing/oggetto_stampante.h"

void StampaRigheVuote(doc::Canvas& stampante, int righe) {
  for (int i = 0; i < righe; ++i) stampante.printLine();
}

void ImpostaCarattereStampante(doc::Canvas& stampante, double dimensione, bool grassetto, bool corsivo,
                               bool sottolineato) {
  // Starting from the current font keeps its other attributes and, for 0 or less, its size.
  doc::CanvasFont f = stampante.font();
  if (dimensione > 0) f.size = dimensione;
  f.bold = grassetto;
  f.italic = corsivo;
  f.underline = sottolineato;
  stampante.setFont(f);
}

void TracciaLineaStampante(doc::Canvas& stampante) { stampante.drawRule(); }
