#pragma once
// The procedures that draw on the system's printer object instead of a page: empty lines, the
// font, a rule below the current position. They act on the run's printer
// (SessioneStampa::OggettoStampante) or on any canvas given.
#include "platform/doc/canvas.h"

// Prints `righe` empty lines (none when it is not above 0).
void StampaRigheVuote(doc::Canvas& stampante, int righe);
// Size in points, bold, italic and underline of what is printed next; a size not above 0 keeps
// the size the printer has.
void ImpostaCarattereStampante(doc::Canvas& stampante, double dimensione, bool grassetto, bool corsivo,
                               bool sottolineato);
// A horizontal rule across the page just below the current print position.
void TracciaLineaStampante(doc::Canvas& stampante);
