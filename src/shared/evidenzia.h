#pragma once
// The hover effect of the windows built from picture buttons: the label of the button (or the
// label) under the mouse is highlighted, every other label of the window returns to normal, in the
// ways the user chose in the options.
#include <QString>

class QAbstractButton;
class QWidget;

// The three options (per-user values OptCambia, OptAumenta, OptSottolinea).
extern bool gOptCambia;      // colour: red when highlighted, blue otherwise
extern bool gOptAumenta;     // bold when highlighted
extern bool gOptSottolinea;  // underlined when highlighted

// Reads the three options from the per-user values: a number, on when not 0; defaults
// OptSottolinea 0, OptAumenta 0, OptCambia 1. A value that is not a number counts as 0.
void LeggiOpzioniEvidenzia();

// Highlights the label `nomeEtichetta` of `finestra` and resets every other label whose name
// begins with "lbl" (any case); grey labels (functions not available) are left alone. `pulsante`
// is the picture button under the mouse, or null.
void EvidenziaEtichetta(const QString& nomeEtichetta, QWidget* finestra, QAbstractButton* pulsante);

// Wires the effect into a window: the mouse over a picture button highlights its twin label, over
// a "lbl" label that label, over the window itself nothing (every label is reset).
void AttivaEvidenzia(QWidget* finestra);
