#pragma once
// What the course window and the descriptive-text editor (FrmTesto) pass each other: the caller
// writes them before the editor opens and reads the text and caret back after it closes.
#include <QString>

// In: the text to edit (line breaks CR LF); out: the confirmed text.
extern QString gTestoEditor;
// In: the caret, counted in the CR LF text; out: 0 after Conferma.
extern int gPosizioneTesto;
// The caption shown under the text.
extern QString gTitoloTesto;
// At most this many lines of 70 characters.
extern int gMaxRigheTesto;
// "READWRITE" (editable) or "READ" (view only).
extern QString gModoTesto;
// Raised by a key pressed in either delegation box of the course window, lowered when the editor loads.
extern bool gTastoPremuto;

inline const QString kModoLettura = QStringLiteral("READ");
inline const QString kModoScrittura = QStringLiteral("READWRITE");
constexpr int kCaratteriRiga = 70;
