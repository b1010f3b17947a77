#pragma once
// Help topics: each window has a context number; its help button (and F1) shows that topic of the
// help file gFileHelp.
#include <cstdint>

class QWidget;

// Shows the topic `contesto` of the help file; "File di Aiuto non presente" when the file is missing.
void MostraAiuto(std::int16_t contesto);

// The window's own help context, shown by F1 anywhere inside it.
void ImpostaContestoAiuto(QWidget* finestra, std::int16_t contesto);
// The help context of the window holding `widget` (walking up to the first one that has one); 0 when none.
int ContestoAiuto(const QWidget* widget);
// Makes F1 show the help context of the active window (once per program run).
void AttivaTastoAiuto();
