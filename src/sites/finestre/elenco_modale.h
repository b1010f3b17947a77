#pragma once
// The look of the sites section's small list windows: light grey, a bold caption, a white list with
// its dark shadow, and the picture buttons Conferma and Annulla under it. The two buttons are the
// ways out (the frame's close button, and Esc, press Annulla), and a double click on a row presses
// Conferma.
#include <QString>

class QDialog;
class QFont;
class QLabel;
class QListWidget;
namespace ui {
class PictureButton;
}

struct ElencoModale {
  QLabel* Label1;
  QListWidget* lista;
  ui::PictureButton* cmdSele2;
  ui::PictureButton* cmdEsci2;
};

// Lays the window out in `larghezza` twips (its height is 5100): the caption, the list named
// `nomeLista` in `carattere`, its shadow Shape1, and the two buttons.
ElencoModale CostruisciElenco(QDialog* finestra, int larghezza, const QString& didascalia, const QString& nomeLista,
                              const QFont& carattere);
